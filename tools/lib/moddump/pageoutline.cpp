/*
 * Loads a page stream and flattens its object list into outline items, then formats them as lines.
 * The walk over a page treats top-level texts one by one and hands each table's range of objects
 * to one of two readers, chosen by whether the table has a row group. Bytes are tried first as a
 * form page and then as a tutorial page, and each attempt must use the whole stream. The later
 * steps keep page order, so the lines follow the objects as they are stored.
 */
#include "tools/lib/moddump/pageoutline.h"

#include <memory>

#include "framework/filer.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/stream.h"
#include "tools/lib/modc/lexer.h"
#include "tools/lib/pagegen/pagegen.h"

namespace moddump {

namespace {

constexpr uint8_t kRecalculateFlag = 0x02;

// Fills what boxes and columns have in common; the caller adds the number, caption or heading from
// the texts around the field.
OutlineItem FieldItem(OutlineItem::Kind what, const THTMLField& field) {
  OutlineItem item;
  item.What = what;
  item.Field = field.FieldRef;
  item.Entry = field.Definition.DisplayOption;
  item.FieldNumber = static_cast<int16_t>(field.Number);
  item.HelpContext = GetLinkHelpContext(field);
  item.Recalculate = (field.Definition.Flags & kRecalculateFlag) != 0;
  return item;
}

std::string PlainText(const std::string& formatted) {
  std::string text;
  for (const TFormattedSegment& segment : ParseFormattedText(formatted)) text += segment.Text;
  return text;
}

// A table of boxes: each row's texts (number, caption) and its field.
void ReadBoxTable(const THTMLData& page, int32_t begin, int32_t end, std::vector<OutlineItem>& outline) {
  // Holds the texts seen since the last row began. A row with "1", "Wages" and a field gives box
  // number "1" and caption "Wages"; a second field in that row gets the same pair. Texts after a
  // field do not reach it.
  std::vector<std::string> cells;
  for (int32_t i = begin; i < end; ++i) {
    THTMLObject* object = page.Object(i);
    if (dynamic_cast<THTMLNewRow*>(object)) cells.clear();
    if (auto* text = dynamic_cast<THTMLText*>(object)) cells.push_back(text->Text);
    if (auto* field = dynamic_cast<THTMLField*>(object)) {
      OutlineItem box = FieldItem(OutlineItem::kBox, *field);
      if (!cells.empty()) box.Number = cells[0];
      if (cells.size() > 1) box.Text = cells[1];
      outline.push_back(box);
    }
  }
}

// A table over a row group: its caption, then each column's heading and field.
void ReadGroupTable(const THTMLData& page, const THTMLTable& table, int32_t begin, int32_t end,
                    std::vector<OutlineItem>& outline) {
  OutlineItem head;
  head.What = OutlineItem::kTable;
  head.Text = PlainText(table.Caption);
  head.Group = table.Group;
  outline.push_back(head);
  std::vector<std::string> headings;
  bool inHeader = false;
  for (int32_t i = begin; i < end; ++i) {
    THTMLObject* object = page.Object(i);
    // The state lasts until the next row object, so texts of body rows are not taken for headings.
    if (auto* row = dynamic_cast<THTMLNewRow*>(object)) inHeader = row->IsHeader != 0;
    if (auto* text = dynamic_cast<THTMLText*>(object); text && inHeader) headings.push_back(text->Text);
    if (auto* field = dynamic_cast<THTMLField*>(object)) {
      OutlineItem column = FieldItem(OutlineItem::kColumn, *field);
      // The column number indexes the header texts from 0, so column 2 takes the third heading. A
      // field beyond the headings keeps an empty text.
      if (field->Column < headings.size()) column.Text = headings[field->Column];
      outline.push_back(column);
    }
  }
}

// The link test comes before the font tests, so a linked text in the title font is still a link.
// Only the first link is looked at, and a text that matches nothing stays a plain paragraph, the
// item's default kind.
OutlineItem TopLevelText(const THTMLText& text) {
  OutlineItem item;
  item.Text = text.Text;
  if (!text.Links.empty() && text.Links.front().Kind == kLinkForm) {
    item.What = OutlineItem::kLink;
    item.Target = text.Links.front().Target;
  } else if (text.Attr.Font == pagegen::kTitleFontIndex) {
    item.What = OutlineItem::kTitle;
  } else if (text.Attr.Font == pagegen::kStrongFontIndex) {
    item.What = OutlineItem::kHeading;
  }
  return item;
}

template <class Page>
std::unique_ptr<Page> LoadWhole(const std::vector<uint8_t>& bytes) {
  auto page = std::make_unique<Page>();
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    page->Load(filer);
    // Bytes left over mean the stream is of another sort that merely began like this page type, so
    // the load counts as failed, just as a framework exception does.
    if (filer.Remaining() != 0) return nullptr;
  } catch (const Exception&) {
    return nullptr;
  }
  return page;
}

// The low two bits of the kind pick the suffix: 0 none, 1 ".S", 2 ".B", 3 ".?". With group name
// SA100, kind 1 and field 8 the result is "SA100.S[8]".
std::string FieldText(const TQReference& ref, const std::function<std::string(int16_t)>& groupName) {
  static const char* const kinds[] = {"", ".S", ".B"};
  const uint8_t kind = ref.Kind & 0x03;
  return groupName(ref.Form) + (kind < 3 ? kinds[kind] : ".?") + "[" + std::to_string(ref.Field) + "]";
}

std::string EntryText(const OutlineItem& item) {
  std::string text = item.Entry == 2 ? " calc" : item.Entry == 1 ? " calc override" : "";
  return text + (item.Recalculate ? " recalc" : "");
}

}  // namespace

std::vector<OutlineItem> ReadPageOutline(const THTMLData& page) {
  std::vector<OutlineItem> outline;
  for (int32_t i = 0; i < page.Count(); ++i) {
    THTMLObject* object = page.Object(i);
    if (auto* table = dynamic_cast<THTMLTable*>(object)) {
      // Keeps the range inside the page and at least past the table itself, so the walk goes
      // forward whatever the stream holds. In a page of 10 objects, a table at 4 ending at 3 gets
      // end 5, an empty body; one ending at 50 gets end 10.
      const int32_t end = std::min<int32_t>(std::max<int32_t>(table->EndIndex, i + 1), page.Count());
      if (table->Group >= 0) {
        ReadGroupTable(page, *table, i + 1, end, outline);
      } else {
        ReadBoxTable(page, i + 1, end, outline);
      }
      // The loop's own increment then lands on end, so a table's texts are not listed again as
      // paragraphs.
      i = end - 1;
    } else if (auto* text = dynamic_cast<THTMLText*>(object)) {
      OutlineItem item = TopLevelText(*text);
      // Drops paragraphs that are empty or only spaces; titles, links and headings stay even when
      // blank.
      if (item.What != OutlineItem::kText || item.Text.find_first_not_of(' ') != std::string::npos)
        outline.push_back(item);
    }
  }
  return outline;
}

std::vector<OutlineItem> OutlineOfStream(const std::vector<uint8_t>& bytes) {
  if (auto page = LoadWhole<THTMLData>(bytes)) return ReadPageOutline(*page);
  if (auto page = LoadWhole<TTutorialData>(bytes)) return ReadPageOutline(*page);
  return {};
}

// Each item ends with a newline, which the dumper's comment lines depend on. groupName must be
// callable, since boxes, columns and tables all use it.
std::string FormatOutline(const std::vector<OutlineItem>& outline,
                          const std::function<std::string(int16_t)>& groupName) {
  using modc::Quote;
  std::string out;
  for (const OutlineItem& item : outline) {
    switch (item.What) {
      case OutlineItem::kTitle: out += "title " + Quote(item.Text); break;
      case OutlineItem::kText: out += "text " + Quote(item.Text); break;
      case OutlineItem::kLink: out += "link " + Quote(item.Text) + " form=" + std::to_string(item.Target); break;
      case OutlineItem::kHeading: out += "heading " + Quote(item.Text); break;
      case OutlineItem::kBox:
        out += "box " + Quote(item.Number) + " " + Quote(item.Text) + " " + FieldText(item.Field, groupName) +
               EntryText(item);
        break;
      case OutlineItem::kTable: out += "table " + Quote(item.Text) + " group=" + groupName(item.Group); break;
      case OutlineItem::kColumn:
        out += "column " + Quote(item.Text) + " " + FieldText(item.Field, groupName) + EntryText(item);
        break;
    }
    out += "\n";
  }
  return out;
}

}  // namespace moddump
