// A generated form page read back as the outline of what it shows, in page
// order: its title, links, headings and paragraphs, each box with its
// number, caption, field and how it is entered, and each table with its
// caption, row group and columns. The dumper prints it beside a page
// stream's bytes so a reader sees the page in the return's words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/fieldref.h"
#include "framework/pageformat/pagedata.h"

namespace moddump {

struct OutlineItem {
  enum Kind { kTitle, kText, kLink, kHeading, kBox, kTable, kColumn };
  Kind What = kText;
  std::string Number;       // a box's number
  std::string Text;         // title, paragraph, link, heading, caption, column heading
  int32_t Target = 0;       // a link's form
  int16_t Group = -1;       // a table's row group
  TQReference Field;        // a box's or a column's field
  uint8_t Entry = 0;        // 0 entered, 1 calculated but overridable, 2 calculated
  int16_t FieldNumber = 0;  // a box's or a column's number on the page (1, 2, ...)
  int32_t HelpContext = 0;  // a box's or a column's help link; 0 none
  bool Recalculate = false;
};

// The outline of a page built by the page generator (tools/lib/pagegen).
std::vector<OutlineItem> ReadPageOutline(const THTMLData& page);

// The outline of a page stream; empty when the bytes are not a whole page
// (a picture, an icon, an audit) or a whole interview page.
std::vector<OutlineItem> OutlineOfStream(const std::vector<uint8_t>& bytes);

// One line an item: title "..." | text "..." | link "..." form=N |
// heading "..." | box "NUMBER" "CAPTION" FIELD [calc] [override] [recalc] |
// table "CAPTION" group=NAME | column "HEADING" FIELD ..., fields written
// as the module's expressions write them (SA100[2], SA100.S[8], SA100.B[25]).
std::string FormatOutline(const std::vector<OutlineItem>& outline,
                          const std::function<std::string(int16_t)>& groupName);

}  // namespace moddump
