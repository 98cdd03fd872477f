// Posting a field frame's entry into the return: the frame's Text and
// ChoiceIndex are converted for the field's type and written, with the
// override and format-override bits of the flag word given, into the
// field's group. Every write passes the viewer's write gate; a group (or a
// table row) is created only for a value that is not empty.
#pragma once

#include <cstdint>

class TFieldFrame;
class THTMLViewer;

// Whether the field's flag word afterwards shows an entered value. Nothing
// is written while field codes are shown or when the gate refuses.
bool PostFieldEntry(THTMLViewer& viewer, TFieldFrame& frame, uint32_t flags);
// Whether the entry would store a value that is not empty (then posting
// may create the group); an override or format override counts as one.
bool EntryHasValue(const THTMLViewer& viewer, const TFieldFrame& frame, uint32_t flags);
// Gives the field back to the calculation: the override bit goes and the
// figure the user typed with it is cleared (0, empty or no choice), so the
// field holds only what the calculation then writes, and a result of 0,
// which the calculation writes only into a field it filled itself, leaves
// 0 rather than the user's figure. True when the gate let it through.
bool GiveFieldBack(THTMLViewer& viewer, TFieldFrame& frame);
