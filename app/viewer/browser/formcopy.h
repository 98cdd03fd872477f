// A whole form's values on the clipboard ("KB Form" data). The stream is
// little-endian:
//
// | offset | bytes | field                                                   |
// |--------|-------|---------------------------------------------------------|
// | 0      | 2     | version (1)                                             |
// | 2      | 2     | the form number of the page copied                      |
// | 4      | 4     | CRC-32 of the page's kind bytes, in order               |
// | 8      | 4     | count of field references that follow                   |
// | 12     | ...   | per distinct field reference of the page (row 0, group  |
// |        |       | 0 or more): kind byte (bits 0-1 the value kind, bit 7 a |
// |        |       | table), Int16 row count for a table, then per row the   |
// |        |       | value (Int64 amount, Int16-length text, or choice byte) |
// |        |       | and a UInt32 flag word masked with 0x4001               |
//
// Pasting reads and checks the whole stream against the page before it
// writes anything; a stream of another form, or a damaged one, writes
// nothing.
#pragma once

#include <string>
#include <vector>

#include "app/viewer/browser/formstream.h"
#include "app/viewer/view/formclipboard.h"
#include "framework/fieldref.h"

class THTMLViewer;

// The page's distinct field references (row 0, group 0 or more) in the order
// their frames are met.
std::vector<TQReference> PageFieldRefs(THTMLViewer& viewer);
// The form's values as a stream; empty without a client.
std::string CopyForm(THTMLViewer& viewer);
// Writes the stream's values into the page's form through the write gate,
// then recalculates the return. Raises Exception(kFormMismatchText) for data
// of another form or damaged data; false (nothing written) when the gate
// refuses the form.
bool PasteForm(THTMLViewer& viewer, const std::string& stream);
