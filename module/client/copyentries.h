// Whether a group of the return holds anything the user put there: the
// module's one rule for a copy of a multi-copy form that was only looked at
// (the guide drops a copy it made that the user walked past by it).
#pragma once

class ISingleGroup;
class TPrimativeGroup;

// True when a field holds a value the calculation did not write (its
// calculated bit clear), or the user overrode it, attached a memo or tape
// to it or marked it for review.
bool HoldsUserEntries(ISingleGroup& group);
// The same for a page or a table (any of its rows); a group linked to
// another (a disposal's working sheet) belongs to what links it and counts
// as held.
bool GroupHoldsUserEntries(TPrimativeGroup& group);
