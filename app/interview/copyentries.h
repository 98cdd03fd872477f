// Whether a group of the return holds anything the user put there, as the
// guide decides whether a copy it made for a page walked past may go.
#pragma once

class ISingleGroup;

// True when a field holds a value the calculation did not write (its
// calculated bit clear), or the user overrode it, attached a memo or tape
// to it or marked it for review.
bool HoldsUserEntries(ISingleGroup& group);
