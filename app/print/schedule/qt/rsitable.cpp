// The table layout: the rows of a table shown as columns, six to a slice,
// with a "Total" column after the last row. A slice that would run past the
// page bottom moves whole to the next page.
#include <algorithm>
#include <string>

#include "app/lib/entry/entrylayout.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/print/schedule/qt/rsitablecells.h"
#include "app/print/schedule/qt/rsivalues.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"

namespace {

constexpr std::int32_t kTableHeaderHeight = 170;
constexpr int kSliceColumns = 6;
constexpr char kTotalHeading[] = "Total";  // own fact: a column heading

// Cell columns: left edge and width in design units.
struct TTableColumn {
  std::int32_t Left;
  std::int32_t Width;
};
constexpr TTableColumn kCaptionColumn = {0, 575};
constexpr TTableColumn kCodeColumn = {600, 50};
// One entry for each column of a slice, 225 units apart; the last ends at 2000, the page width. A
// change of kSliceColumns needs this list changed too.
constexpr TTableColumn kValueColumns[kSliceColumns] = {{675, 200},  {900, 200},  {1125, 200},
                                                       {1350, 200}, {1575, 200}, {1800, 200}};

}  // namespace

// A block element owns the elements up to the next block; those before the first block are passed
// over. Each slice is laid out first and checked against the page bottom afterwards, by the next
// FitTableBlock call.
void TRSIRender::LayoutTable(const TRSIValues& values) {
  TableNewPage();
  const std::vector<TRSIElement>& elements = formData_->Elements;
  // Build has emptied the print list, so pointers kept from an earlier pass must not be used
  // again.
  sliceElements_.clear();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].ElementType != kRSITableBlock) continue;
    const TRSIElement& block = elements[i];
    // A block with a negative form number counts as one row.
    const std::int32_t rows = block.PN(1) < 0 ? 1 : values.UsedRows(block.PN(1), slip_);
    std::size_t end = i + 1;
    while (end < elements.size() && elements[end].ElementType != kRSITableBlock) ++end;
    if (rows <= 0) continue;  // a block without rows shows nothing
    // Index rows stands for the "Total" column, hence <=. Five rows fill one slice with the total
    // in the sixth column; six rows put the total alone in a second slice.
    for (int first = 0; first <= rows; first += kSliceColumns) {
      const int last = std::min(rows, first + kSliceColumns - 1);
      FitTableBlock();
      TableSliceHeader(block, first, last, rows);
      for (std::size_t k = i + 1; k < end; ++k)
        if (elements[k].ElementType == kRSITableRow) TableLine(values, elements[k], first, last, rows);
    }
  }
  // The last slice has no successor to check it, so it is fitted here.
  FitTableBlock();
}

void TRSIRender::TableNewPage() { AddNumberedPageHeader(kRSIKindTableHeader, kTableHeaderHeight); }

// When the slice made since the last fit has run past the page bottom, it
// moves whole below the next page's header; then a new slice begins.
void TRSIRender::FitTableBlock() {
  std::int32_t& position = schedule_.Position[0];
  if (!sliceElements_.empty() && position > PageBottom()) {
    const std::int32_t nextTop = PageBottom();
    // With the page bottom at 2900, a slice that began at 2600 and ran to 3100 moves by 2900 + 170
    // - 2600 = 470 at scale 1, so its top is 3070.
    const std::int32_t shift = nextTop + ScaleY(kTableHeaderHeight) - sliceTop_;
    std::int32_t lowest = nextTop + ScaleY(kTableHeaderHeight);
    for (TRSIPrintElement* element : sliceElements_) {
      element->Rect.Top += shift;
      element->Rect.Bottom += shift;
      lowest = std::max(lowest, element->Rect.Bottom);
    }
    // The rectangles were changed through pointers, without the list taking part, so its order has
    // to be renewed.
    printList_.Resort();
    total_ = nextTop;
    TableNewPage();
    // Comes after TableNewPage, which sets this same position to just below the header, where the
    // moved slice already stands.
    position = lowest;
  }
  sliceElements_.clear();
  sliceTop_ = position;
}

void TRSIRender::TableSliceHeader(const TRSIElement& block, int first, int last, int rows) {
  std::int32_t& position = schedule_.Position[0];
  const std::int32_t line = fonts_.LineHeight(kRSIFontTableTitle);
  // Leaves a line free above the title. It belongs to the slice, since sliceTop_ was taken before,
  // and is kept when the slice moves.
  position += line;
  TRSIPrintElement title;
  title.Kind = kRSIKindBlockTitle;
  title.Text = block.Text;
  title.Rect = {ScaleX(kCaptionColumn.Left), position, ScaleX(kCaptionColumn.Left + kCaptionColumn.Width),
                position + TableCellHeight(kRSIFontTableTitle, title.Text, ScaleX(kCaptionColumn.Width))};
  AddSliceElement(std::move(title));
  for (int c = first; c <= last; ++c) {
    const TTableColumn& column = kValueColumns[c - first];
    TRSIPrintElement heading;
    heading.Kind = kRSIKindColumnHeading;
    // Headings count from 1 and go on across slices: with eight rows the second slice shows 7, 8
    // and "Total" in its first three columns.
    heading.Text = c == rows ? kTotalHeading : std::to_string(c + 1);
    heading.Rect = {ScaleX(column.Left), position, ScaleX(column.Left + column.Width), position + line};
    AddSliceElement(std::move(heading));
  }
  position += line;
}

// Reads all cells of the slice before adding any element, so a line with nothing but defaults
// leaves no trace and takes no height. The test is made per slice: a line may show in one slice
// and be absent from the next.
void TRSIRender::TableLine(const TRSIValues& values, const TRSIElement& line, int first, int last, int rows) {
  IKBFormSet* formSet = values.FormSet();
  const TQReference ref = line.ParamsRef();
  IKBLanguageSet* language = formSet ? formSet->GetLanguageSet(LanguageId(), true) : nullptr;
  TFieldDictionaryItem* info = language ? language->FindFieldInfo(ref, true) : nullptr;
  TFieldDefaultCollection* defaults = formSet ? formSet->GetFieldDefaults() : nullptr;
  const TFieldDefault* fieldDefault = defaults ? defaults->Find(ref) : nullptr;

  const TTableCellFormat format = TableCellFormat(info, language, booleanCaptions_, LanguageId());
  std::vector<TTableCell> cells;
  bool allDefault = true;
  for (int c = first; c <= last; ++c) {
    // The total column reads the line's own field reference; the row columns use the parameter
    // reference with the row put in.
    TQReference at = c == rows ? line.FieldRef : ref;
    if (c != rows) at.Row = static_cast<std::int16_t>(c);
    at.Copy = static_cast<std::uint8_t>(slip_);
    const TTableCell cell = ReadTableCell(values, at, format);
    // The field's default applies to the row columns only; the total is tested without one.
    if (!CellIsDefault(cell, at, c == rows ? nullptr : fieldDefault)) allDefault = false;
    cells.push_back(cell);
  }
  if (allDefault) return;

  std::int32_t& position = schedule_.Position[0];
  // The height comes from the low flag bits as a number of text lines, with 0 taken as 1.
  const std::int32_t height =
      std::max<std::int32_t>(1, line.Flags & kRSIRowHeightMask) * fonts_.LineHeight(kRSIFontTableCell);
  auto cellAt = [&](const TTableColumn& column, std::uint8_t kind, std::string text) {
    TRSIPrintElement element;
    element.Kind = kind;
    element.Text = std::move(text);
    element.Flags = line.Flags;
    element.Rect = {ScaleX(column.Left), position, ScaleX(column.Left + column.Width), position + height};
    AddSliceElement(std::move(element));
  };
  // Without dictionary information the reference's own text serves as caption, and the code column
  // stays empty.
  const std::string caption = info ? info->Description : values.ReferenceText(ref);
  cellAt(kCaptionColumn, kRSIKindCellText, caption);
  if (info && info->HasBoxCode()) cellAt(kCodeColumn, kRSIKindLineCode, CodeWithoutLeadingZeros(info->LineKey));
  for (int c = first; c <= last; ++c) {
    const TTableCell& cell = cells[static_cast<std::size_t>(c - first)];
    cellAt(kValueColumns[c - first], cell.IsNumber ? kRSIKindCellNumber : kRSIKindCellText, cell.Shown);
  }
  position += height;
}

void TRSIRender::AddSliceElement(TRSIPrintElement element) {
  // FitTableBlock writes through these pointers later, so an element must keep its address while
  // the list grows.
  sliceElements_.push_back(&printList_.Add(std::move(element)));
}

// Counts the wrapped lines at the given width in device units; empty text still takes one line.
std::int32_t TRSIRender::TableCellHeight(int font, const std::string& text, std::int32_t width) {
  const TRSIFontMeasurer measurer(fonts_, font);
  const auto lines = static_cast<std::int32_t>(WrapTextLines(measurer, text, width).size());
  return std::max(1, lines) * fonts_.LineHeight(font);
}
