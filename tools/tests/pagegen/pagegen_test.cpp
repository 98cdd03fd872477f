// Generated pages read back with the page model, keep their field
// definitions, and are laid out as the viewer expects.
#include "tools/lib/pagegen/pagegen.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#include "base/strutil.h"
#include "framework/filer.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "framework/stream.h"

using namespace pagegen;

namespace {

// The two groups differ so that the tests can tell a table's fields from the boxes by the group in
// their reference.
constexpr int16_t kGroup = 28;
constexpr int16_t kRowGroup = 31;

// Puts the field in the boxes' group and leaves the other members at their defaults. A table
// column has to replace the group afterwards.
PageFieldDef FieldOf(PageFieldType type, uint8_t kind, int16_t index) {
  PageFieldDef field;
  field.Group = kGroup;
  field.InputType = type;
  field.ValueKind = kind;
  field.FieldIndex = index;
  return field;
}

// A small form: an amount that recalculates, a text, a choice, a date, a
// calculated total that may be overridden, a plain calculated figure, and a
// table of two columns over a row group.
PageSpec SampleForm() {
  PageSpec fieldSpec;
  // The refusal test looks for "form 39" in the error messages, so this number and that text
  // change together.
  fieldSpec.FormNumber = 39;
  fieldSpec.Title = "Self-employment";
  fieldSpec.Intro = "Fill in these boxes.";
  fieldSpec.HelpText = "Page help";

  PageFieldDef turnover = FieldOf(PageFieldType::Amount, kQRefNumber, 4);
  turnover.Recalculate = true;
  // A minimum of 0 is still a limit: FieldsCarryTheirDefinitions expects the minimum flag to be
  // set for it, not just a value of 0.
  turnover.Minimum = 0;
  // The product is about 10^15, beyond 32 bits, so reading it back also shows that the limits keep
  // their full 64-bit width in the stream.
  turnover.Maximum = int64_t{99999999999} * 10000;
  turnover.HelpContext = 3;
  PageFieldDef name = FieldOf(PageFieldType::Text, kQRefText, 0);
  PageFieldDef basis = FieldOf(PageFieldType::List, kQRefChoice, 1);
  basis.Choices = {{1, "Cash"}, {2, "Accruals"}};
  PageFieldDef started = FieldOf(PageFieldType::Date, kQRefNumber, 2);
  PageFieldDef total = FieldOf(PageFieldType::Amount, kQRefNumber, 5);
  total.Calculated = true;
  total.Overridable = true;
  PageFieldDef rate = FieldOf(PageFieldType::Percentage, kQRefNumber, 6);
  rate.Calculated = true;
  rate.Decimals = 2;

  // Tests depend on this order. Fields are numbered from 1 as they come, and headings take no
  // number: name 1, basis 2, turnover 3, start date 4, total 5, rate 6, then the table's columns 7
  // and 8. The heading does count as an item, which makes turnover Items[3], where boxOf looks for
  // it.
  fieldSpec.Items.push_back(PageBox{"3.1", "Business name", name});
  fieldSpec.Items.push_back(PageBox{"3.2", "Accounting basis", basis});
  fieldSpec.Items.push_back(PageHeading{"Income"});
  fieldSpec.Items.push_back(PageBox{"3.29", "Turnover", turnover});
  fieldSpec.Items.push_back(PageBox{"3.30", "Start date", started});
  fieldSpec.Items.push_back(PageBox{"3.31A", "Total", total});
  fieldSpec.Items.push_back(PageBox{"3.32", "Rate", rate});

  PageTable table;
  table.Caption = "Capital allowances";
  table.Group = kRowGroup;
  PageFieldDef item = FieldOf(PageFieldType::Text, kQRefText, 0);
  item.Group = kRowGroup;
  PageFieldDef cost = FieldOf(PageFieldType::Amount, kQRefNumber, 0);
  cost.Group = kRowGroup;
  // A width of 0 takes what the other columns leave: "Item" gets kPageWidth - 400 beside the 400
  // of "Cost".
  table.Columns = {PageTableColumn{"Item", 0, item}, PageTableColumn{"Cost", 400, cost}};
  // The table stays the last item: several tests reach it with Items.back(), and one expects its
  // end to be the end of the page.
  fieldSpec.Items.push_back(table);
  return fieldSpec;
}

// Loads a page of the given class from its stream. Bytes left over after the load mean that the
// writer and the reader disagree about the layout, even if the objects read so far look right, so
// every test that reads a page checks this too.
template <class Page>
std::unique_ptr<Page> ReadBack(const std::vector<uint8_t>& bytes) {
  auto page = std::make_unique<Page>();
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  page->Load(filer);
  EXPECT_EQ(filer.Remaining(), 0);
  return page;
}

// The field objects by field number.
std::map<int16_t, const THTMLField*> Fields(const THTMLData& page) {
  // The map holds pointers into the page, so the page must outlive it. Callers keep the page in a
  // variable of their own for that reason.
  std::map<int16_t, const THTMLField*> fields;
  for (int32_t i = 0; i < page.Count(); ++i) {
    if (auto* field = dynamic_cast<const THTMLField*>(page.Object(i))) {
      // emplace keeps the first field when a number comes again, so the repeat is reported here
      // and would otherwise show only as a smaller map.
      EXPECT_TRUE(fields.emplace(field->Number, field).second) << "field number used twice: " << field->Number;
    }
  }
  return fields;
}

int32_t IndexOfField(const THTMLData& page, int16_t number) {
  for (int32_t i = 0; i < page.Count(); ++i) {
    auto* field = dynamic_cast<const THTMLField*>(page.Object(i));
    if (field != nullptr && field->Number == number) return i;
  }
  // Callers must check for -1 before they pass the index to Object.
  return -1;
}

// The turnover box (3.29) of the sample form.
PageFieldDef& boxOf(PageSpec& fieldSpec) { return std::get<PageBox>(fieldSpec.Items[3]).Field; }

}  // namespace

TEST(PageGenerator, FormPageReadsBackAndWritesBackIdentically) {
  const std::vector<uint8_t> bytes = GenerateFormPage(SampleForm());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 1);  // every page stream of the module begins with it
  auto page = ReadBack<THTMLData>(bytes);
  // Writing the loaded page again must give the same bytes. This finds members that the load skips
  // or changes, which the checks of single values below would not notice.
  EXPECT_EQ(PageStreamBytes(*page), bytes);
  EXPECT_TRUE(page->Interactive);
  EXPECT_EQ(page->HelpText, "Page help");
  EXPECT_EQ(page->Fonts.Count(), 3);
  // Six boxes and the table's two columns.
  EXPECT_EQ(Fields(*page).size(), 8u);
}

TEST(PageGenerator, FieldsCarryTheirDefinitions) {
  auto page = ReadBack<THTMLData>(GenerateFormPage(SampleForm()));
  auto fields = Fields(*page);
  ASSERT_EQ(fields.size(), 8u);
  const THTMLField& name = *fields.at(1);
  const THTMLField& basis = *fields.at(2);
  const THTMLField& turnover = *fields.at(3);
  const THTMLField& started = *fields.at(4);
  const THTMLField& total = *fields.at(5);
  const THTMLField& rate = *fields.at(6);

  EXPECT_EQ(name.Definition.FieldType, 1);
  // The reference is made of the group, the field index and the value kind. Name and basis share
  // the group and differ in index and kind, so a mix-up of the two would show.
  EXPECT_EQ(name.FieldRef, MakeQReference(kGroup, 0, 0, 0, kQRefText));
  EXPECT_GT(name.Definition.MaxLength, 0);

  EXPECT_EQ(basis.Definition.FieldType, 7);
  EXPECT_EQ(basis.FieldRef, MakeQReference(kGroup, 0, 0, 1, kQRefChoice));
  // Strings and PackedItemID go by position from 0, LookupPackedText goes by the choice's code.
  // Position 1 is therefore "Accruals" with code 2, while code 1 is "Cash".
  auto choices = PackedListToStrings(basis.ChoiceList, false);
  ASSERT_TRUE(choices);
  ASSERT_EQ(choices->Count(), 2);
  EXPECT_EQ(choices->Strings(1), "Accruals");
  EXPECT_EQ(PackedItemID(*choices, 1), 2);
  EXPECT_EQ(LookupPackedText(basis.ChoiceList, 1), "Cash");
  // The length of "Accruals", the longest choice text.
  EXPECT_EQ(basis.Definition.MaxLength, 8);

  EXPECT_EQ(turnover.Definition.FieldType, 2);
  EXPECT_EQ(turnover.Definition.LimitFlags & (kLimitMinimum | kLimitMaximum), kLimitMinimum | kLimitMaximum);
  EXPECT_EQ(turnover.Minimum, 0);
  EXPECT_EQ(turnover.Maximum, int64_t{99999999999} * 10000);
  EXPECT_EQ(GetLinkHelpContext(turnover), 3);

  EXPECT_EQ(started.Definition.FieldType, 5);
  EXPECT_EQ(started.Picture, "DD/MM/YYYY");
  // The length of the picture DD/MM/YYYY, separators included.
  EXPECT_EQ(started.Definition.MaxLength, 10);
  // The sample sets no minimum or maximum for the date, so neither limit flag may appear.
  EXPECT_EQ(started.Definition.LimitFlags, 0);

  // Entry kinds: input, calculated but overridable, calculated.
  EXPECT_EQ(name.Definition.DisplayOption, 0);
  EXPECT_EQ(total.Definition.DisplayOption, 1);
  EXPECT_EQ(rate.Definition.DisplayOption, 2);
  EXPECT_EQ(rate.Definition.Decimals, 2);
  EXPECT_NE(total.BackColor, name.BackColor);  // calculated boxes look different
}

TEST(PageGenerator, OnlyTheRecalculatingFieldCarriesTheRecalculateFlag) {
  auto page = ReadBack<THTMLData>(GenerateFormPage(SampleForm()));
  for (const auto& [number, field] : Fields(*page)) {
    // Field 3 is turnover, the one field of the sample with Recalculate set. Comparing two truth
    // values catches both a missing flag there and a stray one on another field.
    EXPECT_EQ((field->Definition.Flags & 0x02) != 0, number == 3) << "field " << number;
  }
}

TEST(PageGenerator, BoxesAreRowsOfNumberCaptionAndEntry) {
  auto page = ReadBack<THTMLData>(GenerateFormPage(SampleForm()));
  const int32_t at = IndexOfField(*page, 5);  // box "3.31A": too long for a box code
  // Stops at -1, when the field is not found, before the index is used.
  ASSERT_GT(at, 0);
  auto* field = dynamic_cast<const THTMLField*>(page->Object(at));
  // Columns count from 0: the box number stands in 0, the caption in 1 and the entry in 2.
  EXPECT_EQ(field->Column, 2);
  std::vector<std::string> labels;
  for (int32_t i = 0; i < at; ++i) {
    auto* text = dynamic_cast<const THTMLText*>(page->Object(i));
    // The texts of a row carry the number of the row's field, which is how the number and caption
    // of this box are told from those of the rows before it.
    if (text != nullptr && text->Number == 5) labels.push_back(text->Text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"3.31A", "Total"}));
  // The row's table holds the field.
  const THTMLTable* table = nullptr;
  int32_t tableIndex = -1;
  // Walks back from the field to the nearest table before it. The loop ends as soon as the cast
  // succeeds, so tableIndex is then the index of that table.
  for (int32_t i = at; i >= 0 && table == nullptr; --i) {
    table = dynamic_cast<const THTMLTable*>(page->Object(i));
    tableIndex = i;
  }
  ASSERT_NE(table, nullptr);
  // EndIndex is one past the table's last object. Being the nearest table before the field is not
  // enough: it must also end after the field to hold it.
  EXPECT_GT(table->EndIndex, at);
  EXPECT_EQ(table->ColumnCount, 3);
  int32_t width = 0;
  // The three columns together must fill the page width exactly.
  for (int32_t w : table->ColumnWidths.Values()) width += w;
  EXPECT_EQ(width, kPageWidth);
  EXPECT_LT(tableIndex, at);
}

TEST(PageGenerator, TextFramesBeginWithAParagraphFormatAndEndInsideThePage) {
  auto page = ReadBack<THTMLData>(GenerateFormPage(SampleForm()));
  ASSERT_NE(dynamic_cast<const THTMLFormat*>(page->Object(0)), nullptr);
  int frames = 0;
  for (int32_t i = 0; i < page->Count(); ++i) {
    auto* frame = dynamic_cast<const THTMLTextFrame*>(page->Object(i));
    // A table is a kind of text frame and passes the first cast, so it has to be left out by a
    // second one.
    if (frame == nullptr || dynamic_cast<const THTMLTable*>(frame) != nullptr) continue;
    ++frames;
    ASSERT_LT(i + 1, page->Count());
    EXPECT_NE(dynamic_cast<const THTMLFormat*>(page->Object(i + 1)), nullptr) << "frame at " << i;
    // With EndIndex one past the last object, a frame at 4 needs an end of at least 6 to hold the
    // format at 5.
    EXPECT_GT(frame->EndIndex, i + 1);
  }
  // Without this the test would pass on a page that has no text frames at all.
  EXPECT_GT(frames, 0);
}

// The system texts of the running frames of a page: (role, system text).
std::vector<std::pair<int, int>> RunningTexts(const THTMLData& page) {
  std::vector<std::pair<int, int>> running;
  for (int32_t i = 0; i < page.Count(); ++i) {
    auto* frame = dynamic_cast<const THTMLTextFrame*>(page.Object(i));
    // Body frames hold the page's own content. Frames with another role are the running ones.
    if (frame == nullptr || frame->Role() == kFrameRoleBody) continue;
    for (int32_t j = i + 1; j < frame->EndIndex; ++j)
      if (auto* text = dynamic_cast<const THTMLDataFrame*>(page.Object(j)))
        running.emplace_back(frame->Role(), text->SystemText);
  }
  return running;
}

// A form page carries the print run's heading and page footer for its
// printed pages, before anything else of the page; an interview page,
// shown beside the interview and not a form of the return, does not.
TEST(PageGenerator, AFormPageHasARunningHeadingAndFooter) {
  auto page = ReadBack<THTMLData>(GenerateFormPage(SampleForm()));
  EXPECT_EQ(RunningTexts(*page), (std::vector<std::pair<int, int>>{{kFrameRoleHeader, kSystemTextHeading},
                                                                   {kFrameRoleFooter, kSystemTextFooter}}));
  // Object 0 is the paragraph format that the page begins with, so index 1 is the earliest place
  // for the heading.
  auto* header = dynamic_cast<const THTMLTextFrame*>(page->Object(1));
  ASSERT_NE(header, nullptr) << "the heading comes first, so it heads the first page too";
  EXPECT_EQ(header->Role(), kFrameRoleHeader);

  InterviewSpec interview;
  interview.Page = SampleForm();
  // The loaded page is a temporary that lives until the end of this statement. That is long
  // enough, as RunningTexts returns plain numbers and no pointers into the page.
  EXPECT_TRUE(RunningTexts(*ReadBack<TTutorialData>(GenerateInterviewPage(interview))).empty());
}

TEST(PageGenerator, TableHasAHeaderRowAndOneRepeatingRowOverItsGroup) {
  auto page = ReadBack<THTMLData>(GenerateFormPage(SampleForm()));
  int32_t tableIndex = -1;
  for (int32_t i = 0; i < page->Count(); ++i) {
    auto* table = dynamic_cast<const THTMLTable*>(page->Object(i));
    // The boxes stand in tables as well, so the table wanted here is found by its row group.
    if (table != nullptr && table->Group == kRowGroup) tableIndex = i;
  }
  ASSERT_GE(tableIndex, 0);
  auto* table = dynamic_cast<const THTMLTable*>(page->Object(tableIndex));
  EXPECT_EQ(table->ColumnCount, 2);
  EXPECT_EQ(table->ColumnWidths.Values(), (std::vector<int32_t>{kPageWidth - 400, 400}));
  EXPECT_EQ(table->TableFlags & 0x02, 0x02);  // an empty row to enter into
  EXPECT_EQ(table->FixedRows, 0);
  EXPECT_FALSE(table->Caption.empty());

  std::vector<const THTMLNewRow*> rows;
  std::vector<const THTMLField*> fields;
  std::vector<int32_t> rowIndexes;
  for (int32_t i = tableIndex + 1; i < table->EndIndex; ++i) {
    if (auto* row = dynamic_cast<const THTMLNewRow*>(page->Object(i))) {
      rows.push_back(row);
      rowIndexes.push_back(i);
    }
    if (auto* field = dynamic_cast<const THTMLField*>(page->Object(i))) fields.push_back(field);
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->IsHeader, 1);
  // HeaderEnd is the index of the header's last object, the one just before the second row, and
  // not one past it like EndIndex.
  EXPECT_EQ(rows[0]->HeaderEnd, rowIndexes[1] - 1);
  EXPECT_EQ(rows[1]->IsHeader, 0);
  // A count of 0 leaves the number of rows to the group. FixedRowTableRepeatsItsRowCount shows the
  // other case, where the count is 4.
  EXPECT_EQ(rows[1]->RepeatCount, 0);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->Column, 0);
  EXPECT_EQ(fields[1]->Column, 1);
  // Both columns have field index 0 and differ only in value kind, text for "Item" and number for
  // "Cost", so the kind must reach the reference.
  EXPECT_EQ(fields[1]->FieldRef, MakeQReference(kRowGroup, 0, 0, 0, kQRefNumber));
  EXPECT_EQ(table->EndIndex, page->Count());
}

TEST(PageGenerator, FixedRowTableRepeatsItsRowCount) {
  PageSpec fieldSpec;
  fieldSpec.FormNumber = 40;
  PageTable table;
  table.Group = kRowGroup;
  table.FixedRows = 4;
  table.Columns = {PageTableColumn{"Amount", 0, FieldOf(PageFieldType::Amount, kQRefNumber, 0)}};
  fieldSpec.Items.push_back(table);
  auto page = ReadBack<THTMLData>(GenerateFormPage(fieldSpec));
  std::vector<int16_t> repeats;
  const THTMLTable* found = nullptr;
  for (int32_t i = 0; i < page->Count(); ++i) {
    // The page has no boxes, and so no other table that could be taken for this one.
    if (auto* t = dynamic_cast<const THTMLTable*>(page->Object(i))) found = t;
    if (auto* row = dynamic_cast<const THTMLNewRow*>(page->Object(i))) repeats.push_back(row->RepeatCount);
  }
  ASSERT_NE(found, nullptr);
  // On the page FixedRows only says that the count is fixed: 4 in the description becomes 1 here,
  // and the 4 itself goes to the repeating row's RepeatCount.
  EXPECT_EQ(found->FixedRows, 1);
  EXPECT_EQ(found->TableFlags & 0x02, 0);
  // The header row has -1 and the row below it repeats 4 times.
  EXPECT_EQ(repeats, (std::vector<int16_t>{-1, 4}));
}

// A table's fields carry the row bits (rows inserted and deleted, "Add
// row") where the user keeps the rows: over the group's rows, with a column
// the user fills in. A box outside a table carries neither.
TEST(PageGenerator, TableFieldsOfferRowCommandsWhereTheUserKeepsTheRows) {
  struct Case {
    const char* what;
    int16_t fixedRows;
    bool calculatedOnly;
    bool rowCommands;
  };
  const Case cases[] = {
      {"the group's rows, an entry column", 0, false, true},
      {"every column calculated", 0, true, false},
      {"a fixed row count", 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageSpec fieldSpec = SampleForm();
    // A reference into fieldSpec, so the changes below reach the description that is generated.
    PageTable& table = std::get<PageTable>(fieldSpec.Items.back());
    table.FixedRows = c.fixedRows;
    for (PageTableColumn& column : table.Columns) column.Field.Calculated = c.calculatedOnly;
    auto page = ReadBack<THTMLData>(GenerateFormPage(fieldSpec));
    int tableFields = 0;
    for (const auto& [number, field] : Fields(*page)) {
      const bool inTable = field->FieldRef.Form == kRowGroup;
      tableFields += inTable ? 1 : 0;
      // For a field outside the table this is false in every case, so the boxes are checked along
      // with the columns.
      const bool expected = inTable && c.rowCommands;
      EXPECT_EQ((field->Definition.Flags & kFieldFlagTableRows) != 0, expected) << number;
      EXPECT_EQ((field->Definition.EntryFlags & kEntryAddRow) != 0, expected) << number;
      EXPECT_EQ(field->Definition.Flags & kFieldFlagTableColumns, 0) << number;
    }
    // Makes sure the loop met both columns. With no table fields the checks above would hold for
    // the wrong reason.
    EXPECT_EQ(tableFields, 2);
  }
}

// A wide table split into frames: the frames that continue it repeat its
// first column, an entry column even where the calculation fills the rows;
// the first frame decides for them all.
TEST(PageGenerator, AContinuedTableOffersRowCommandsAsItsFirstFrame) {
  for (const bool calculatedRows : {true, false}) {
    SCOPED_TRACE(calculatedRows ? "rows the calculation fills" : "the user's rows");
    PageSpec fieldSpec = SampleForm();
    PageTable& first = std::get<PageTable>(fieldSpec.Items.back());
    for (PageTableColumn& column : first.Columns) column.Field.Calculated = calculatedRows;
    // The copy is made before push_back, which may move the items and leave the reference first
    // dangling. Do not use first after that call.
    PageTable continued = first;
    // Taken alone, this entry column would earn the continued table its row commands. When
    // calculatedRows is true they must still be absent, which shows that the first frame decides.
    continued.Columns[0].Field.Calculated = false;
    // The second frame goes on with another field of the row group instead of showing the cost
    // again.
    continued.Columns[1].Field.FieldIndex = 1;
    fieldSpec.Items.push_back(continued);
    auto page = ReadBack<THTMLData>(GenerateFormPage(fieldSpec));
    int tableFields = 0;
    for (const auto& [number, field] : Fields(*page)) {
      if (field->FieldRef.Form != kRowGroup) continue;
      ++tableFields;
      EXPECT_EQ((field->Definition.Flags & kFieldFlagTableRows) != 0, !calculatedRows) << number;
    }
    // Two frames of two columns each. The repeated first column is a field object of its own with
    // its own number.
    EXPECT_EQ(tableFields, 4);
  }
}

TEST(PageGenerator, LinksAreOneLineOfUnderlinedRunsThatOpenTheFormAtThePagesCopy) {
  PageSpec fieldSpec = SampleForm();
  fieldSpec.Links = {PageFormLink{"Working", 436}, PageFormLink{"Help sheet", 99}};
  auto page = ReadBack<THTMLData>(GenerateFormPage(fieldSpec));
  std::vector<std::pair<std::string, TPageLink>> links;
  int32_t firstTable = -1;
  for (int32_t i = 0; i < page->Count(); ++i) {
    // Stays -1 until the first table is met. As the boxes stand in tables, a link found while it
    // is still -1 lies above them.
    if (firstTable < 0 && dynamic_cast<const THTMLTable*>(page->Object(i)) != nullptr) firstTable = i;
    auto* text = dynamic_cast<const THTMLText*>(page->Object(i));
    if (text == nullptr || text->Links.empty()) continue;
    EXPECT_EQ(text->Attr.Style & 0x0004, 0x0004) << text->Text;  // underlined
    EXPECT_LT(firstTable, 0) << "links stand above the boxes";
    links.emplace_back(text->Text, text->Links.at(0));
  }
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].first, "Working");
  EXPECT_EQ(links[0].second, (TPageLink{kLinkForm, 436, 0x0004, -1}));
  EXPECT_EQ(links[1].second.Target, 99);
  // Links are text runs and add no fields to the eight of the sample.
  EXPECT_EQ(Fields(*page).size(), 8u);
}

TEST(PageGenerator, InterviewPageReadsBackWithItsOwnPart) {
  InterviewSpec fieldSpec;
  fieldSpec.Page = SampleForm();
  fieldSpec.Page.FormNumber = 200;
  fieldSpec.Page.Title = "Your business";
  // The interview's form number and that of its page differ, 39 and 200, so that reading back 39
  // shows which of the two is stored.
  fieldSpec.FormNumber = 39;
  fieldSpec.Group = kRowGroup;
  fieldSpec.NextPage = 201;
  fieldSpec.HelpContext = 0;
  fieldSpec.OnEnter = "SA103[01]";
  fieldSpec.TopicForm = 39;
  fieldSpec.LinkedForms = {39, 41};
  // One case without a condition and one with, in an order the page must keep: the second is read
  // back by its position.
  fieldSpec.Cases = {TTutorialCaseItem{1, "", 200}, TTutorialCaseItem{0, "SA100[3]=1", 210}};

  const std::vector<uint8_t> bytes = GenerateInterviewPage(fieldSpec);
  EXPECT_EQ(bytes[0], 1);
  auto page = ReadBack<TTutorialData>(bytes);
  EXPECT_EQ(PageStreamBytes(*page), bytes);
  EXPECT_EQ(page->GetTitle(), "Your business");
  EXPECT_EQ(page->FormNumber, 39);
  EXPECT_EQ(page->Group, kRowGroup);
  EXPECT_EQ(page->GetNextPage(), 201);
  EXPECT_EQ(page->HelpContext, 0);
  EXPECT_EQ(page->OnEnter, "SA103[01]");
  EXPECT_EQ(page->TopicForm, 39);
  ASSERT_EQ(page->PageLinks.size(), 2u);
  EXPECT_EQ(static_cast<int32_t>(page->PageLinks[1].FormNo), 41);  // packed record: no reference
  ASSERT_EQ(page->Cases.Count(), 2);
  EXPECT_EQ(page->Cases.Case(1).Condition, "SA100[3]=1");
  EXPECT_EQ(page->Cases.Case(1).Target, 210);
  EXPECT_EQ(Fields(*page).size(), 8u);
}

TEST(PageGenerator, DescriptionsThatCannotBeShownAreRefusedWithTheirPlace) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*spoil)(PageSpec&);
  };
  const Case cases[] = {
      {"unknown input type", [](PageSpec& s) { boxOf(s).InputType = static_cast<PageFieldType>(99); }},
      {"unknown value kind", [](PageSpec& s) { boxOf(s).ValueKind = 3; }},
      {"negative field index", [](PageSpec& s) { boxOf(s).FieldIndex = -1; }},
      {"list without choices", [](PageSpec& s) { boxOf(s).InputType = PageFieldType::List; }},
      {"empty choice text",
       [](PageSpec& s) {
         boxOf(s).Choices = {{1, "A"}, {2, ""}};
       }},
      {"zero byte in a choice",
       [](PageSpec& s) {
         // The explicit length 3 is needed: built from the literal alone, the string would end
         // before the zero byte and hold a valid "A".
         boxOf(s).Choices = {{1, std::string("A\0B", 3)}};
       }},
      {"two choices, one code",
       [](PageSpec& s) {
         boxOf(s).Choices = {{1, "A"}, {1, "B"}};
       }},
      {"yes/no coded 2 and 1",
       [](PageSpec& s) {
         boxOf(s).InputType = PageFieldType::YesNo;
         boxOf(s).Choices = {{2, "Yes"}, {1, "No"}};
       }},
      {"five decimals", [](PageSpec& s) { boxOf(s).Decimals = 5; }},
      {"minimum above maximum",
       [](PageSpec& s) {
         boxOf(s).Minimum = 10;
         boxOf(s).Maximum = 5;
       }},
      {"overridable, not calculated", [](PageSpec& s) { boxOf(s).Overridable = true; }},
      {"table without columns", [](PageSpec& s) { std::get<PageTable>(s.Items.back()).Columns.clear(); }},
      {"table without group", [](PageSpec& s) { std::get<PageTable>(s.Items.back()).Group = -1; }},
      {"columns wider than the page",
       [](PageSpec& s) { std::get<PageTable>(s.Items.back()).Columns[1].Width = kPageWidth; }},
      {"control byte in a table caption", [](PageSpec& s) { std::get<PageTable>(s.Items.back()).Caption = "a\1b"; }},
      {"link without text",
       [](PageSpec& s) {
         s.Links = {PageFormLink{"", 436}};
       }},
      {"link to a negative form",
       [](PageSpec& s) {
         s.Links = {PageFormLink{"Working", -2}};
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh sample, so a refusal comes from that one change and not from
    // an earlier case.
    PageSpec fieldSpec = SampleForm();
    c.spoil(fieldSpec);
    try {
      GenerateFormPage(fieldSpec);
      // Reached only when nothing was thrown. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const EPageSpecError& e) {
      EXPECT_NE(e.Message().find("form 39"), std::string::npos) << c.name << ": " << e.Message();
    }
  }
  // The box is named so the source can be found.
  PageSpec fieldSpec = SampleForm();
  boxOf(fieldSpec).Decimals = 9;
  try {
    GenerateFormPage(fieldSpec);
    ADD_FAILURE() << "accepted";
  } catch (const EPageSpecError& e) {
    EXPECT_NE(e.Message().find("box 3.29"), std::string::npos) << e.Message();
  }
}
