#include "tools/lib/pagegen/pagegen.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include "framework/filer.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/stream.h"
#include "tools/lib/pagegen/pagefields.h"

namespace pagegen {

namespace {

// Layout measures, page units.
constexpr int16_t kBoxNumberWidth = 150;
constexpr int16_t kEntryWidth = 450;
constexpr int16_t kCellPadding = 10;
constexpr int16_t kHeadingSpace = 40;
constexpr int16_t kLinkSpace = 10;
// The space between a printed page's heading or footer and its body.
constexpr int16_t kRunningSpace = 40;
// The blanks between two links of the line of links.
const char* const kLinkGap = "    ";
// Text style bits.
constexpr uint16_t kStyleUnderline = 0x0004;

// Colours ($00BBGGRR).
constexpr int32_t kBlack = 0x00000000;
constexpr int32_t kInputYellow = 0x00E0FFFF;
constexpr int32_t kCalculatedGrey = 0x00E8E8E8;
constexpr int32_t kRuleGrey = 0x00808080;  // own fact: the grey of a generated rule
constexpr int32_t kHeadingBlue = 0x00804000;

// The page's fonts, by their position in Fonts.
enum PageFont : uint8_t { kFontHeading = 0, kFontNormal = 1, kFontStrong = 2 };
constexpr uint8_t FontIndex(PageFont font) { return static_cast<uint8_t>(kTitleFontIndex + font); }
static_assert(FontIndex(kFontNormal) == kTextFontIndex && FontIndex(kFontStrong) == kStrongFontIndex);

// A colour painted on screen and in print, or on screen only.
TColorEntry Colour(int32_t screen, bool printed = true) {
  TColorEntry entry;
  for (int32_t& colour : entry.Colors) colour = printed ? screen : kNoColor;
  entry.Colors[0] = entry.Colors[1] = entry.Colors[2] = screen;
  return entry;
}

// Builds the objects of one page in order, keeping the indexes that frames
// and header rows point at right.
class PageBuilder {
 public:
  PageBuilder(THTMLData& page, const PageSpec& fieldSpec) : page_(page), spec_(fieldSpec) {}

  // Printed, a form page carries the print run's heading above each page
  // and its page number below.
  void Build(bool running) {
    SetUpPage();
    // A new page already holds its one paragraph format (object 0).
    if (running) {
      RunningFrame(kFrameRoleHeader, kSystemTextHeading, 0);
      RunningFrame(kFrameRoleFooter, kSystemTextFooter, 2);
    }
    if (!spec_.Title.empty()) Paragraph(spec_.Title, kFontHeading, heading_, kHeadingSpace);
    if (!spec_.Intro.empty()) Paragraph(spec_.Intro, kFontNormal, text_, 0);
    LinkLine();
    std::vector<const PageBox*> boxes;
    for (const PageItem& item : spec_.Items) {
      if (auto* box = std::get_if<PageBox>(&item)) {
        boxes.push_back(box);
        continue;
      }
      BoxTable(boxes);
      boxes.clear();
      if (auto* table = std::get_if<PageTable>(&item)) DataTable(*table);
      if (auto* heading = std::get_if<PageHeading>(&item))
        Paragraph(heading->Text, kFontStrong, heading_, kHeadingSpace);
    }
    BoxTable(boxes);
  }

 private:
  void SetUpPage() {
    AddFont("Arial", kFontBold, 12);
    AddFont("Arial", 0, 9);
    AddFont("Arial", kFontBold, 9);
    page_.BackColor = page_.AddColor(Colour(kColorWhite, false));
    text_ = page_.AddColor(Colour(kBlack));
    heading_ = page_.AddColor(Colour(kHeadingBlue));
    look_.InputBack = page_.AddColor(Colour(kInputYellow, false));
    look_.CalculatedBack = page_.AddColor(Colour(kCalculatedGrey, false));
    look_.Lines = page_.AddColor(Colour(kRuleGrey));
    look_.Text = text_;
    look_.Font = FontIndex(kFontNormal);
    page_.Interactive = true;
    page_.PageWidth = kPageWidth;
    page_.HelpText = spec_.HelpText;
  }

  void AddFont(const char* name, uint8_t style, int32_t size) {
    auto* font = new THTMLFont;
    font->SetName(name);
    font->SetStyle(style);
    font->SetNominalSize(size);
    page_.Fonts.Insert(ObjectItem(font));
  }

  int32_t Next() const { return page_.Count(); }

  template <class T>
  T* Add(T* object) {
    page_.AddFormat(object, TPageObjectRecord{});
    return object;
  }

  THTMLText* Text(const std::string& text, PageFont font, uint8_t colour, int16_t labels) {
    auto* run = new THTMLText;
    run->Text = text;
    run->Number = labels;
    run->Attr = TTextAttr{0, colour, 0, FontIndex(font)};
    return Add(run);
  }

  void Paragraph(const std::string& text, PageFont font, uint8_t colour, int16_t spaceBefore) {
    Text(text, font, colour, 0);
    EndParagraph(spaceBefore);
  }

  void EndParagraph(int16_t spaceBefore) {
    auto* end = new THTMLBreak;
    end->SpaceBefore = spaceBefore;
    end->SpaceAfter = kCellPadding;
    Add(end);
  }

  // A running header or footer: a text frame of the page's width holding a
  // data frame whose text the print run gives each printed page. On screen
  // the data frame takes no room, so neither does the running frame.
  void RunningFrame(uint8_t role, uint8_t systemText, uint8_t align) {
    auto* frame = Add(new THTMLTextFrame);
    frame->FrameOption = role;
    frame->OuterWidth = kPageWidth;
    frame->BackColor = page_.BackColor;
    Add(new THTMLFormat);
    auto* text = Add(new THTMLDataFrame);
    text->SystemText = systemText;
    text->TextAlign = align;
    text->OuterWidth = kPageWidth;
    text->BackColor = page_.BackColor;
    text->Attr = TTextAttr{page_.BackColor, text_, 0, FontIndex(kFontNormal)};
    if (role == kFrameRoleHeader) text->Margin[3] = kRunningSpace;
    else text->Margin[1] = kRunningSpace;
    frame->EndIndex = static_cast<int16_t>(Next());
  }

  // The links to other forms' pages, one underlined run each, on one line.
  void LinkLine() {
    if (spec_.Links.empty()) return;
    for (std::size_t i = 0; i < spec_.Links.size(); ++i) {
      const PageFormLink& link = spec_.Links[i];
      if (link.Text.empty()) Fail(Where("link to form " + std::to_string(link.Form)), "a link without text");
      if (link.Form < 0) Fail(Where("link " + link.Text), "a link to a negative form number");
      if (i > 0) Text(kLinkGap, kFontNormal, text_, 0);
      THTMLText* run = Text(link.Text, kFontNormal, heading_, 0);
      run->Attr.Style = kStyleUnderline;
      // The target opens at the copy the page shows, in the interview's
      // pop-up when the link says so.
      const uint16_t flags = link.Popup ? kLinkPageCopy | kLinkPopup : kLinkPageCopy;
      run->Links.push_back(TPageLink{kLinkForm, link.Form, flags, -1});
    }
    EndParagraph(kLinkSpace);
  }

  THTMLTable* Table(int16_t columnCount, const std::vector<int16_t>& widths) {
    auto* table = new THTMLTable;
    table->ColumnCount = columnCount;
    for (int16_t width : widths) table->ColumnWidths.Values().push_back(width);
    table->BevelWidth = 1;  // a flat table draws its grid lines this wide
    table->HighlightColor = look_.Lines;
    table->BorderColor = look_.Lines;
    table->Border = {1, 1, 1, 1};
    table->Margin = {0, kCellPadding, 0, kCellPadding};
    return Add(table);
  }

  // A text cell: a text frame holding a paragraph format and one run.
  void TextCell(uint8_t column, const std::string& text, PageFont font, int16_t labels) {
    auto* cell = Add(new THTMLTextFrame);
    cell->Column = column;
    cell->ColumnSpan = 1;
    cell->RowSpan = 1;
    cell->InnerSpacing = {kCellPadding, kCellPadding / 2, kCellPadding, kCellPadding / 2};
    cell->VAlign = 2;
    Add(new THTMLFormat);  // a text frame's content starts with its format
    Text(text, font, text_, labels);
    cell->EndIndex = static_cast<int16_t>(Next());
  }

  THTMLNewRow* Row(int16_t repeatCount) {
    auto* row = new THTMLNewRow;
    row->RepeatCount = repeatCount;
    return Add(row);
  }

  THTMLField* FieldCell(uint8_t column, const PageFieldDef& fieldSpec, int16_t width, const std::string& where) {
    THTMLField* field = MakeField(fieldSpec, NextFieldNumber(where), width - 2 * kCellPadding, look_, where);
    field->Column = column;
    field->ColumnSpan = 1;
    field->RowSpan = 1;
    return Add(field);
  }

  // The user's own rows: the table shows the group's rows and takes an
  // entry in some column. A table the calculation fills keeps its rows to
  // the calculation, and a fixed-row table has no rows to add or delete.
  // The first frame over a group decides for the frames that continue it
  // (which repeat its first column).
  bool RowsKeptByTheUser(const PageTable& fieldSpec) {
    const bool entered = std::any_of(fieldSpec.Columns.begin(), fieldSpec.Columns.end(),
                                     [](const PageTableColumn& c) { return !c.Field.Calculated; });
    return userRows_.try_emplace(fieldSpec.Group, fieldSpec.FixedRows == 0 && entered).first->second;
  }

  int16_t NextFieldNumber(const std::string& where) {
    if (fieldCount_ == INT16_MAX) Fail(where, "too many fields on one page");
    return ++fieldCount_;
  }

  // One row per box: box number, caption, entry.
  void BoxTable(const std::vector<const PageBox*>& boxes) {
    if (boxes.empty()) return;
    const int16_t captionWidth = kPageWidth - kBoxNumberWidth - kEntryWidth;
    THTMLTable* table = Table(3, {kBoxNumberWidth, captionWidth, kEntryWidth});
    for (const PageBox* box : boxes) {
      const std::string where = Where("box " + box->BoxNumber);
      Row(-1);
      const int16_t number = static_cast<int16_t>(fieldCount_ + 1);
      TextCell(0, box->BoxNumber, kFontStrong, number);
      TextCell(1, box->Caption, kFontNormal, number);
      FieldCell(2, box->Field, kEntryWidth, where);
    }
    table->EndIndex = static_cast<int16_t>(Next());
  }

  // Column widths: the given ones, the width left shared by the columns of width 0.
  std::vector<int16_t> ColumnWidths(const PageTable& fieldSpec, const std::string& where) const {
    int fixed = 0;
    int sharing = 0;
    for (const PageTableColumn& column : fieldSpec.Columns) {
      if (column.Width < 0) Fail(where, "a negative column width");
      fixed += column.Width;
      sharing += column.Width == 0 ? 1 : 0;
    }
    const int left = kPageWidth - fixed;
    if (left < 0 || (sharing > 0 && left / sharing < 2 * kCellPadding + 1)) Fail(where, "columns wider than the page");
    std::vector<int16_t> widths;
    for (const PageTableColumn& column : fieldSpec.Columns) {
      widths.push_back(column.Width != 0 ? column.Width : static_cast<int16_t>(left / sharing));
    }
    return widths;
  }

  void DataTable(const PageTable& fieldSpec) {
    const std::string where =
        Where("table " + (fieldSpec.Caption.empty() ? std::string("(untitled)") : fieldSpec.Caption));
    if (fieldSpec.Columns.empty()) Fail(where, "a table without columns");
    if (fieldSpec.Columns.size() > 255) Fail(where, "more than 255 columns");
    if (fieldSpec.Group < 0) Fail(where, "a table without its row group");
    if (fieldSpec.FixedRows < 0) Fail(where, "a negative row count");
    const std::vector<int16_t> widths = ColumnWidths(fieldSpec, where);

    THTMLTable* table = Table(static_cast<int16_t>(fieldSpec.Columns.size()), widths);
    table->Group = fieldSpec.Group;
    table->FixedRows = fieldSpec.FixedRows > 0 ? 1 : 0;
    table->TableFlags = fieldSpec.EntryRow && fieldSpec.FixedRows == 0 ? 0x02 : 0;
    if (!fieldSpec.Caption.empty()) {
      if (fieldSpec.Caption.find_first_of(std::string("\0\1", 2)) != std::string::npos) {
        Fail(where, "a caption holding a control byte");
      }
      AppendFormattedRun(table->Caption, TTextAttr{look_.InputBack, heading_, 0, FontIndex(kFontStrong)},
                         fieldSpec.Caption);
      table->CaptionBackColor = page_.BackColor;
      table->CaptionIndent = kCellPadding;
    }

    THTMLNewRow* header = Row(-1);
    header->IsHeader = 1;
    for (std::size_t i = 0; i < fieldSpec.Columns.size(); ++i) {
      TextCell(static_cast<uint8_t>(i), fieldSpec.Columns[i].Heading, kFontStrong, 0);
    }
    header->HeaderEnd = Next() - 1;

    Row(fieldSpec.FixedRows);  // 0: every row of the group
    const bool userRows = RowsKeptByTheUser(fieldSpec);
    for (std::size_t i = 0; i < fieldSpec.Columns.size(); ++i) {
      THTMLField* field =
          FieldCell(static_cast<uint8_t>(i), fieldSpec.Columns[i].Field, widths[i],
                    where + ", column " +
                        (fieldSpec.Columns[i].Heading.empty() ? std::to_string(i + 1) : fieldSpec.Columns[i].Heading));
      if (userRows) {
        field->Definition.Flags |= kFieldFlagTableRows;
        field->Definition.EntryFlags |= kEntryAddRow;
      }
    }
    table->EndIndex = static_cast<int16_t>(Next());
  }

  std::string Where(const std::string& item) const { return "form " + std::to_string(spec_.FormNumber) + ", " + item; }

  [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
    throw EPageSpecError(where + ": " + what);
  }

  THTMLData& page_;
  const PageSpec& spec_;
  FieldLook look_;
  uint8_t text_ = 0;
  uint8_t heading_ = 0;
  int16_t fieldCount_ = 0;
  // Per row group: whether its rows are the user's (RowsKeptByTheUser).
  std::map<int32_t, bool> userRows_;
};

void BuildInto(THTMLData& page, const PageSpec& fieldSpec, bool running) {
  PageBuilder(page, fieldSpec).Build(running);
  // Object indexes are stored as Int16.
  if (page.Count() > INT16_MAX) {
    throw EPageSpecError("form " + std::to_string(fieldSpec.FormNumber) + ": too many objects on one page");
  }
}

}  // namespace

std::vector<uint8_t> PageStreamBytes(THTMLData& page) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  page.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

std::unique_ptr<THTMLData> BuildFormPage(const PageSpec& fieldSpec) {
  auto page = std::make_unique<THTMLData>();
  BuildInto(*page, fieldSpec, true);
  return page;
}

std::vector<uint8_t> GenerateFormPage(const PageSpec& fieldSpec) { return PageStreamBytes(*BuildFormPage(fieldSpec)); }

std::unique_ptr<TTutorialData> BuildInterviewPage(const InterviewSpec& fieldSpec) {
  auto page = std::make_unique<TTutorialData>();
  BuildInto(*page, fieldSpec.Page, false);
  page->Title = fieldSpec.Page.Title;
  for (int32_t form : fieldSpec.LinkedForms) page->PageLinks.push_back(MakeFormRef(form, 0, 0));
  for (const TTutorialCaseItem& item : fieldSpec.Cases) page->Cases.Add(item);
  page->NextPage = fieldSpec.NextPage;
  page->Group = fieldSpec.Group;
  page->HelpContext = fieldSpec.HelpContext;
  page->OnEnter = fieldSpec.OnEnter;
  page->FormNumber = fieldSpec.FormNumber;
  page->TopicForm = fieldSpec.TopicForm;
  return page;
}

std::vector<uint8_t> GenerateInterviewPage(const InterviewSpec& fieldSpec) {
  return PageStreamBytes(*BuildInterviewPage(fieldSpec));
}

}  // namespace pagegen
