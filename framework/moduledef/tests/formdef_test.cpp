/*
 * Exercises form definition lists from stored bytes to name orders. Hand-built or saved records
 * are loaded into a list, the entries are asked for their values, and the list is saved again to
 * compare bytes. The same records are read in three ways, as a whole with copied texts, as views
 * into a module's resource, and into one block with the help of a stored index, and the ways must
 * agree. Further tests cover the text class, template settings, page streams, and the refusal of
 * damaged input, where the entries or orders left behind are checked too.
 */
#include "framework/moduledef/formdef.h"
#include "platform/testing/temphome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/meminifile.h"
#include "base/regini.h"
#include "base/registryclass.h"
#include "framework/moduledef/definitiontext.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/storedform.h"
#include "framework/moduledef/tests/ownmoduleresource.h"
#include "framework/moduledef/tests/storedbytes.h"
#include "framework/moduledef/tutorialsection.h"

namespace fs = std::filesystem;

namespace {

// The fixed part of a stored form definition after its number and kind.
StoredBytes& FormHead(StoredBytes& b, const std::string& caption, const std::string& shortName) {
  // The values are read back as DataCategories, HelpContext 123, RSINumber 7, caption and short
  // name. The builder itself is returned, so a caller can chain the list counts that must follow
  // directly.
  return b.I32(0x7FF3FFFF).I32(123).I16(7).Str(caption).Str(shortName);
}

// An attribute block whose byte i is 0x10 + i, so every value read at a
// wrong offset shows.
std::vector<uint8_t> CountingAttributes() {
  std::vector<uint8_t> block(42);
  // Stored numbers have their low byte first, so two bytes from offset 1 give 0x1211 and four
  // bytes from offset 37 give 0x38373635. A read shifted by one byte would change every digit
  // pair.
  for (int i = 0; i < 42; ++i) block[i] = static_cast<uint8_t>(0x10 + i);
  return block;
}

// Two forms in ascending number order: form 11 with no lists and no side
// bar, form 66 with every part filled.
StoredBytes TwoFormsFixture() {
  StoredBytes b;
  b.I32(2);
  b.I32(11).U8(0);
  FormHead(b, "Tax return", "SA100");
  b.U8(0);                              // no QRefs: the group-id count follows at once
  b.U8(0);                              // no group ids
  b.I16(-1).U8(0).I16(0).I16(0).U8(0);  // FirstQReference: none
  b.Raw(std::vector<uint8_t>(42, 0));
  b.U8(0);  // no side bar
  for (int i = 0; i < 8; ++i) b.Str("");

  b.I32(66).U8(4);
  FormHead(b, "Employment", "SA101");
  // Each list has a one-byte count in front: two 32-bit references here, then one 16-bit group id.
  b.U8(2).I32(0x40420003).I32(-1);
  b.U8(1).I16(47);
  // The reference is stored as 16, 8, 16, 16 and 8 bits, in the order in which MakeQReference
  // takes its arguments in the test below.
  b.I16(66).U8(2).I16(5).I16(3).U8(1);
  b.Raw(CountingAttributes());
  // The leading 1 says that a side bar follows. Its value 9 comes first, then one more byte, then
  // a 32-bit item count of 1, and the item's two texts and its value 5.
  b.U8(1).I32(9).U8(2).I32(1).Str("Tip").Str("Hint").I32(5);
  // Eight texts close every form, empty ones included. After this empty one they are read back as
  // condition, title, default print condition, template name, use expression, user file and
  // sections.
  b.Str("");
  b.Str("SA100.N[1]>0");
  b.Str("'Employment'");
  b.Str("1");
  b.Str("SA101");
  b.Str("use");
  b.Str("my.pdf");
  // The length is given because the text holds zero bytes: 1 control byte, 6 characters and 2
  // zeros make 9. Built from the bare literal the string would end before the zeros.
  b.Str(std::string("\x01Page 1\0\0", 9));
  return b;
}

TEST(FormInformationTest, ReadsEveryFieldAtItsPlaceAndWritesTheSameBytes) {
  StoredBytes fixture = TwoFormsFixture();
  TFormInformationList list;
  list.Load(*fixture.Reader());
  ASSERT_EQ(list.Count(), 2);

  auto* plain = dynamic_cast<TFormInformation*>(list.Find(11));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Caption(), "Tax return");
  EXPECT_EQ(plain->GetSideBar(), nullptr);
  EXPECT_EQ(plain->GetFirstQReference(), NoQReference());

  auto* form = dynamic_cast<TFormInformation*>(list.Find(66));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Kind, 4);
  EXPECT_EQ(form->DataCategories, 0x7FF3FFFF);
  EXPECT_EQ(form->HelpContext, 123);
  EXPECT_EQ(form->RSINumber, 7);
  EXPECT_EQ(form->ShortName(), "SA101");
  TFormQRefs refs;
  form->GetQRefs(refs);
  EXPECT_EQ(refs, (TFormQRefs{0x40420003, -1}));
  TGroupIDList groups;
  form->GetGroupIds(groups);
  EXPECT_EQ(groups, (TGroupIDList{47}));
  EXPECT_EQ(form->GetFirstQReference(), MakeQReference(66, 2, 5, 3, 1));

  EXPECT_TRUE(form->IsMultiCopy());
  // Each expected value names its own offset: 0x1211 comes from bytes 1 and 2, 0x1413 from bytes 3
  // and 4. Single-byte attributes such as 0x17 show one value of the block.
  EXPECT_EQ(form->GetGroupId(), 0x1211);
  EXPECT_EQ(form->GetCategory(), 0x1413);
  EXPECT_EQ(form->GetOrderKey(), 0x1615);
  EXPECT_EQ(form->GetFlags(), 0x17);
  EXPECT_EQ(form->GetAttribute8(), 0x1918);
  EXPECT_EQ(form->GetCategoryBits(), 0x1B1A);
  EXPECT_EQ(form->GetFormKind(), 0x1C);
  EXPECT_EQ(form->GetAttribute13(), 0x1D);
  EXPECT_EQ(form->GetAttribute14(), 0x1F1E);
  EXPECT_EQ(form->GetAttribute16(), 0x2120);
  EXPECT_EQ(form->GetAttribute18(), 0x2322);
  EXPECT_EQ(form->GetAttribute20(), 0x24);
  EXPECT_EQ(form->GetAttribute21(), 0x2625);
  EXPECT_EQ(form->GetAttribute23(), 0x2827);
  EXPECT_EQ(form->GetAttribute25(), 0x2A29);
  EXPECT_EQ(form->GetAttribute27(), 0x2C2B);
  EXPECT_EQ(form->GetAttribute29(), 0x2E2D);
  EXPECT_EQ(form->GetAttribute31(), 0x3231302F);
  EXPECT_EQ(form->GetAttribute35(), 0x3433);
  EXPECT_EQ(form->GetAttribute37(), 0x38373635);
  EXPECT_TRUE(form->GetUseEmbedded());
  // The named attributes read their own places of the stored block.
  EXPECT_EQ(form->GetFormBits(), 0x1918);
  EXPECT_EQ(form->GetFormFlags(), 0x1D);
  EXPECT_EQ(form->GetOrientation(), 0x24);
  EXPECT_EQ(form->GetPaperSize(), 0x2625);
  EXPECT_EQ(form->GetPaperWidth(), 0x2827);
  EXPECT_EQ(form->GetPaperLength(), 0x2A29);
  EXPECT_EQ(form->GetPrinterCategory(), 0x2C2B);
  EXPECT_EQ(form->GetRSIPrinterCategory(), 0x2E2D);
  EXPECT_EQ(form->GetRSIPage(), 0x3231302F);
  EXPECT_EQ(form->GetInterviewSection(), 0x38373635);
  EXPECT_FALSE(form->IsInEveryNewReturn());  // multi-copy, though Attribute18 is above 0

  auto* sideBar = dynamic_cast<TSideBar*>(form->GetSideBar());
  ASSERT_NE(sideBar, nullptr);
  EXPECT_EQ(sideBar->Value, 9);
  ASSERT_EQ(sideBar->Count(), 1);
  EXPECT_EQ(sideBar->Items(0)->Text1, "Tip");
  EXPECT_EQ(sideBar->Items(0)->Text2, "Hint");
  EXPECT_EQ(sideBar->Items(0)->Value, 5);

  EXPECT_EQ(form->GetConditionExpression(), "SA100.N[1]>0");
  EXPECT_EQ(form->GetTitleExpression(), "'Employment'");
  EXPECT_EQ(form->GetDefaultPrintCondition(), "1");
  // Only one print condition is stored. The current one starts out equal to the default and parts
  // from it when a setting or a setter changes it.
  EXPECT_EQ(form->GetPrintCondition(), "1");
  EXPECT_EQ(form->GetTemplateName(), "SA101");
  EXPECT_EQ(form->GetUseExpression(), "use");
  EXPECT_EQ(form->GetSections(), std::string("\x01Page 1\0\0", 9));
  // Kind 0x1C is no template kind: the user-file text is taken as stored.
  EXPECT_EQ(form->GetDefaultUserFile(), "my.pdf");
  EXPECT_EQ(form->GetUserFile(), "my.pdf");

  // Saving must give back the input byte for byte, so values that the reader has no use for may
  // not be dropped or normalised.
  auto writer = NewWriter();
  list.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), fixture.Bytes());
}

TEST(FormInformationTest, AnswersTheSectionOperationsWithNothing) {
  TFormInformation form;
  EXPECT_EQ(form.GetChildSections(), nullptr);
  EXPECT_EQ(form.GetSectionText1(), "");
  EXPECT_EQ(form.FindSectionText1(), nullptr);
  EXPECT_EQ(form.GetSectionValue(), -1);
  EXPECT_EQ(form.FindSectionText2(), nullptr);
  EXPECT_EQ(form.GetParent(), nullptr);
  TFormInformation other;
  // Setting a parent or adding a child to a plain form is accepted and has no effect; the getters
  // go on answering null.
  form.SetParent(&other);
  form.AddChildSection(&other);
  EXPECT_EQ(form.GetParent(), nullptr);
  EXPECT_EQ(form.GetChildSections(), nullptr);
}

// ---- the texts ----

TEST(DefinitionTextTest, AViewStaysAViewAndAnAssignedTextIsItsOwnCopy) {
  // A stored text is a 16-bit length followed by its characters, so the 12 characters start at
  // offset 2. The view points straight there, and this vector must outlive it.
  std::vector<uint8_t> stored = StoredBytes().Str("SA100.N[1]>0").Bytes();
  const TDefinitionText view = TDefinitionText::ViewingStored(stored.data());
  EXPECT_TRUE(view.IsView());
  EXPECT_EQ(view, "SA100.N[1]>0");
  EXPECT_EQ(view.size(), 12u);
  EXPECT_EQ(view.View().data(), reinterpret_cast<const char*>(stored.data()) + 2);
  // The bytes are a temporary that lives to the end of this expression. That is long enough only
  // because the view is asked at once and not kept.
  EXPECT_TRUE(TDefinitionText::ViewingStored(StoredBytes().I16(0).Bytes().data()).empty());

  // Copies of a view view the same bytes; copies of an owned text own theirs.
  const TDefinitionText viewCopy = view;
  EXPECT_EQ(viewCopy.View().data(), view.View().data());
  TDefinitionText owned(std::string_view("expression"));
  EXPECT_FALSE(owned.IsView());
  const TDefinitionText ownedCopy = owned;
  EXPECT_NE(ownedCopy.View().data(), owned.View().data());
  owned = "changed";
  EXPECT_EQ(ownedCopy, "expression");

  // Assigning over a view copies: the stored bytes may change or go.
  TDefinitionText text = view;
  text = std::string("SA101");
  // The length in the first two bytes is left alone. The view therefore still has 12 characters
  // and now shows twelve x's, while the assigned text keeps its own SA101.
  std::fill(stored.begin() + 2, stored.end(), 'x');
  EXPECT_EQ(text, "SA101");
  EXPECT_EQ(view, std::string(12, 'x'));

  // A text assigned from its own bytes keeps them until the copy is made.
  TDefinitionText self(std::string_view("abcdef"));
  // The right-hand side points into the buffer that the assignment replaces. Releasing the old
  // buffer before copying would read freed memory instead of the last four characters.
  self = self.View().substr(2);
  EXPECT_EQ(self, "cdef");
  const TDefinitionText& same = self;
  self = same;  // assigned from itself
  EXPECT_EQ(self, "cdef");

  TDefinitionText moved = std::move(self);
  EXPECT_EQ(moved, "cdef");
  EXPECT_TRUE(self.empty());  // NOLINT: a moved-from text is empty
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_FALSE(moved.IsView());

  std::ostringstream out;
  out << ownedCopy;
  EXPECT_EQ(out.str(), "expression");
  EXPECT_EQ(std::string(ownedCopy), "expression");
}

TEST(DefinitionTextTest, ReadingViewsTheBytesTheFilerReadsAndRefusesShortOnes) {
  StoredBytes b;
  // The layout is 7 bytes for the first text, 2 for the empty one, 2 for the length -3 and 6 for
  // the last, 17 in all.
  b.Str("first").Str("").I16(-3).Str("last");
  const std::vector<uint8_t> bytes = b.Bytes();
  const std::span<const uint8_t> viewed(bytes);

  struct Case {
    const char* name;
    std::span<const uint8_t> viewed;
    bool view;
  };
  // With the bytes given, the result must be a view into them; with an empty span there is nothing
  // to point into and the text is copied. The values and the final position must be the same
  // either way.
  for (const Case& c : {Case{"viewed", viewed, true}, Case{"copied", {}, false}}) {
    SCOPED_TRACE(c.name);
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    const TDefinitionText first = ReadDefinitionText(filer, c.viewed);
    EXPECT_EQ(first, "first");
    EXPECT_EQ(first.IsView(), c.view);
    if (c.view) {
      EXPECT_EQ(first.View().data(), reinterpret_cast<const char*>(bytes.data()) + 2);
    }
    EXPECT_TRUE(ReadDefinitionText(filer, c.viewed).empty());
    EXPECT_TRUE(ReadDefinitionText(filer, c.viewed).empty());  // a negative length reads as empty
    // Reading the last text correctly shows that the negative length used up just its own two
    // bytes and did not move the position by -3.
    EXPECT_EQ(ReadDefinitionText(filer, c.viewed), "last");
    EXPECT_EQ(filer.Remaining(), 0);
  }

  // A length beyond the bytes left, or beyond the viewed bytes.
  std::vector<uint8_t> cut = bytes;
  cut.resize(cut.size() - 1);
  for (std::span<const uint8_t> shortView : {std::span<const uint8_t>(cut), std::span<const uint8_t>()}) {
    TKBFiler filer(std::make_unique<TMemoryStream>(cut));
    // Position 11 is where the last text starts. Its length still says 4, but the cut leaves only
    // 3 characters.
    filer.SetPosition(static_cast<int32_t>(bytes.size() - 6));
    EXPECT_THROW(ReadDefinitionText(filer, shortView), EReadError);
  }
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  // The filer has all 17 bytes here. The span of 4 covers the length and two of the five
  // characters, so the limit of the viewed bytes must be checked apart from the filer's.
  EXPECT_THROW(ReadDefinitionText(filer, viewed.first(4)), EReadError);
  // Viewed bytes that are not the ones the filer reads.
  std::vector<uint8_t> other = bytes;
  // The first length becomes 9 instead of 5. Nine characters would still fit in the 17 bytes, so a
  // check of bounds alone would let this pass; the two lengths have to be compared.
  other[0] = 9;
  TKBFiler misplaced(std::make_unique<TMemoryStream>(bytes));
  EXPECT_THROW(ReadDefinitionText(misplaced, other), EReadError);
}

// ---- the list ----

std::unique_ptr<TFormInformation> MakeForm(int32_t number, const std::string& shortName) {
  // The short name and the template name get the same text. The caller owns the form until it
  // passes the released pointer to Add, which takes it over.
  auto form = std::make_unique<TFormInformation>();
  form->Number = number;
  form->SetShortName(shortName);
  form->TemplateName = shortName;
  return form;
}

TEST(FormInformationListTest, EntriesComeBackAsTheirOwnClassesAndSplitByResource) {
  TFormInformationList list;
  list.Add(MakeForm(66, "SA101").release());
  auto section = std::make_unique<TTutorialSection>();
  section->Number = 113;
  section->Name = "__tutorial__tlSAGuidepost";
  list.Add(section.release());
  auto field = std::make_unique<TFieldInformation>();
  // Field 3 of form 66 gets the number 3 * 65536 + 66 = 196674. The upper sixteen bits are what
  // separates it from the plain form number 66.
  field->Number = TFieldInformation::MakeNumber(3, 66);
  field->SetCaption("Pay");
  field->Kind = 2;
  list.Add(field.release());

  auto forms = NewWriter();
  list.Save(*forms, TFormInformationList::Entries::Forms);
  auto fields = NewWriter();
  list.Save(*fields, TFormInformationList::Entries::FieldDefinitions);
  auto all = NewWriter();
  list.Save(*all);

  // The language index and the dictionary each add their part to one list.
  TFormInformationList loaded;
  loaded.Load(*StoredBytes().Raw(WrittenBytes(*forms)).Reader());
  EXPECT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.FieldDefinitionCount(), 0);
  // A second load adds to the list and does not replace it. Count stays 2 because field
  // definitions are counted apart from forms and sections.
  loaded.Load(*StoredBytes().Raw(WrittenBytes(*fields)).Reader());
  EXPECT_EQ(loaded.Count(), 2);
  ASSERT_EQ(loaded.FieldDefinitionCount(), 1);
  EXPECT_NE(dynamic_cast<TFormInformation*>(loaded.Find(66)), nullptr);
  EXPECT_EQ(dynamic_cast<TFormInformation*>(loaded.Find(66))->List, &loaded);
  EXPECT_NE(dynamic_cast<TTutorialSection*>(loaded.Find(113)), nullptr);
  // The test never set this kind: a section carries it from its construction, and it is the value
  // the reader uses to tell a section from a form.
  EXPECT_EQ(loaded.Find(113)->Kind, kFormKindInterviewSection);
  auto* loadedField = dynamic_cast<TFieldInformation*>(loaded.Find(3 * 65536 + 66));
  ASSERT_NE(loadedField, nullptr);
  EXPECT_EQ(loadedField->Caption(), "Pay");
  EXPECT_EQ(loadedField->Kind, 2);
  EXPECT_EQ(loaded.Find(67), nullptr);

  auto again = NewWriter();
  loaded.Save(*again);
  // Two partial saves loaded one after the other must give the same bytes as one full save, so
  // neither part may lose or repeat an entry.
  EXPECT_EQ(WrittenBytes(*again), WrittenBytes(*all));
}

// The two forms of the fixture and a repeating section with every text set.
void LoadFormsAndASection(TFormInformationList& list) {
  // Adds section 113 to forms 11 and 66. Entries are kept in ascending number order, so the
  // section is the last entry of the saved record, on which the truncation test relies.
  list.Load(*TwoFormsFixture().Reader());
  auto section = std::make_unique<TTutorialSection>();
  section->Number = 113;
  section->GroupIndex = 4;
  section->RowNoun = "row";
  section->CopyNoun = "employment";
  section->Condition = "SAInfo.B[5]=1";
  section->Title = "'Employment details'";
  section->Name = "tlSAEmploymentStep1";
  section->UseExpression = "use";
  list.Add(section.release());
}

TEST(FormInformationListTest, EntriesReadFromAModuleKeepTheirTextsThereAndAnswerAsAWholeRead) {
  TFormInformationList source;
  LoadFormsAndASection(source);
  const std::vector<uint8_t> record = RecordWithMarker(source);
  TFormInformationList whole;
  whole.Load(*StoredBytes().Raw(record).Reader());
  // The module goes once it is read: only the list keeps its bytes.
  TFormInformationList viewed;
  int32_t next = 0;
  LoadFromOwnModule(viewed, record, &next);
  // The record ends with a four-byte marker. Reading its value next shows that the load stopped
  // exactly at the end of the list and consumed neither too little nor too much.
  EXPECT_EQ(next, kAfterRecord);
  ASSERT_EQ(viewed.Count(), 3);

  // Each getter is wrapped in a lambda without captures, which converts to a plain function
  // pointer, so one loop can compare every text for a plain form, a full form and a section.
  const std::vector<std::pair<const char*, std::string (*)(TFormInformationAbstract&)>> texts = {
      {"Text1", [](TFormInformationAbstract& e) { return e.GetText1(); }},
      {"Condition", [](TFormInformationAbstract& e) { return e.GetConditionExpression(); }},
      {"Title", [](TFormInformationAbstract& e) { return e.GetTitleExpression(); }},
      {"DefaultPrintCondition", [](TFormInformationAbstract& e) { return e.GetDefaultPrintCondition(); }},
      {"PrintCondition", [](TFormInformationAbstract& e) { return e.GetPrintCondition(); }},
      {"TemplateName", [](TFormInformationAbstract& e) { return e.GetTemplateName(); }},
      {"UseExpression", [](TFormInformationAbstract& e) { return e.GetUseExpression(); }},
      {"Sections", [](TFormInformationAbstract& e) { return e.GetSections(); }},
      {"UserFile", [](TFormInformationAbstract& e) { return e.GetUserFile(); }},
      {"DefaultUserFile", [](TFormInformationAbstract& e) { return e.GetDefaultUserFile(); }},
      {"SectionText1", [](TFormInformationAbstract& e) { return e.GetSectionText1(); }},
      {"SectionText2", [](TFormInformationAbstract& e) { return e.GetSectionText2(); }},
      {"Caption", [](TFormInformationAbstract& e) { return e.Caption(); }},
      {"ShortName", [](TFormInformationAbstract& e) { return e.ShortName(); }},
  };
  for (int32_t number : {11, 66, 113}) {
    for (const auto& [name, text] : texts) {
      SCOPED_TRACE(std::string(name) + " of " + std::to_string(number));
      EXPECT_EQ(text(*viewed.Find(number)), text(*whole.Find(number)));
    }
  }
  // Short names answer alike before the names are made, and sort alike.
  TFormInformationList fresh;
  // A new list is needed because the loop above has already called Caption and ShortName on the
  // entries of the first one.
  LoadFromOwnModule(fresh, record);
  TShortNameList wholeOrder;
  TShortNameList viewedOrder;
  for (int32_t number : {113, 66, 11}) {
    EXPECT_EQ(fresh.Find(number)->ShortNameView(), whole.Find(number)->ShortName());
    // Both lists get the entries in the same sequence, 113, 66, 11, so a different result can come
    // only from how the names compare.
    wholeOrder.Insert(whole.Find(number));
    viewedOrder.Insert(fresh.Find(number));
  }
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(viewedOrder.Entry(i)->Number, wholeOrder.Entry(i)->Number);

  auto* form = dynamic_cast<TFormInformation*>(viewed.Find(66));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->TemplateName.IsView());
  EXPECT_TRUE(form->PrintCondition.IsView());
  // The whole load was given no module bytes to point into, so its texts are owned copies. This is
  // the counterpart of the views checked just before.
  EXPECT_FALSE(dynamic_cast<TFormInformation*>(whole.Find(66))->TemplateName.IsView());
  auto* section = dynamic_cast<TTutorialSection*>(viewed.Find(113));
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->Condition.IsView());
  EXPECT_EQ(section->Name, "tlSAEmploymentStep1");

  auto written = NewWriter();
  viewed.Save(*written);
  auto expected = NewWriter();
  source.Save(*expected);
  EXPECT_EQ(WrittenBytes(*written), WrittenBytes(*expected));

  // A changed setting is the entry's own; the stored default stays.
  form->SetPrintCondition("0");
  EXPECT_FALSE(form->PrintCondition.IsView());
  EXPECT_EQ(form->GetPrintCondition(), "0");
  EXPECT_EQ(form->GetDefaultPrintCondition(), "1");

  // A second module's entries are copied: the list keeps one module.
  TFormInformationList other;
  other.Add(MakeForm(12, "SA102").release());
  // Views already handed out point into the first module, so that one has to stay with the list.
  // Entries from any later module own their texts and do not need their module afterwards.
  LoadFromOwnModule(viewed, RecordWithMarker(other));
  auto* second = dynamic_cast<TFormInformation*>(viewed.Find(12));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTemplateName(), "SA102");
  EXPECT_FALSE(second->TemplateName.IsView());
}

// A stored text cut short inside a module's resource raises the read error
// and the entries before it stay.
TEST(FormInformationListTest, ATextBeyondTheModulesBytesRaisesTheReadError) {
  TFormInformationList source;
  LoadFormsAndASection(source);
  std::vector<uint8_t> record = RecordWithMarker(source);
  // Four bytes are the marker and six belong to section 113, the last entry. It cannot be
  // completed, while forms 11 and 66 were already in the list, which gives the count of 2.
  record.resize(record.size() - 4 - 6);  // no marker, the section's last texts cut
  TFormInformationList viewed;
  EXPECT_THROW(LoadFromOwnModule(viewed, record), EReadError);
  EXPECT_EQ(viewed.Count(), 2);
}

TEST(FormInformationListTest, AnEntryWhoseNumberIsPresentIsDroppedAndTheFirstKept) {
  StoredBytes b;
  b.I32(2);
  for (const char* caption : {"First", "Second"}) {
    b.I32(9).U8(0);
    FormHead(b, caption, "SAInfo");
    // This is the shortest valid body: both list counts zero, a reference with -1 as its form, 42
    // zero attribute bytes and no side bar. Only the caption tells the two entries apart.
    b.U8(0).U8(0).I16(-1).U8(0).I16(0).I16(0).U8(0).Raw(std::vector<uint8_t>(42, 0)).U8(0);
    for (int i = 0; i < 8; ++i) b.Str("");
  }
  TFormInformationList list;
  list.Load(*b.Reader());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Entry(0)->Caption(), "First");

  // Add takes the entry over either way and answers the one in the list.
  auto* kept = list.Add(MakeForm(9, "Other").release());
  // Callers must go on with the returned pointer. The form passed in was given up by release and
  // is not the entry the list holds.
  EXPECT_EQ(kept->Caption(), "First");
  EXPECT_EQ(list.Count(), 1);
}

TEST(FormInformationListTest, ShortOrDamagedListsRaiseTheReadError) {
  StoredBytes fixture = TwoFormsFixture();
  std::vector<uint8_t> bytes = fixture.Bytes();

  // A count the bytes left cannot hold is refused before anything is made.
  StoredBytes huge;
  // The real count in the first four bytes is replaced by 2147483647 while the entries behind it
  // stay as they were. Reserving room for such a count before checking it could exhaust memory.
  huge.I32(0x7FFFFFFF).Raw(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
  TFormInformationList first;
  EXPECT_THROW(first.Load(*huge.Reader()), EReadError);
  EXPECT_EQ(first.Count(), 0);

  // Cut inside the second entry: the first stays.
  bytes.resize(bytes.size() - 5);
  TFormInformationList second;
  EXPECT_THROW(second.Load(*StoredBytes().Raw(bytes).Reader()), EReadError);
  ASSERT_EQ(second.Count(), 1);
  EXPECT_EQ(second.Entry(0)->Number, 11);

  // A side-bar count beyond the bytes left.
  StoredBytes sideBar;
  sideBar.I32(1).I32(12).U8(0);
  FormHead(sideBar, "", "");
  sideBar.U8(0).U8(0).I16(-1).U8(0).I16(0).I16(0).U8(0).Raw(std::vector<uint8_t>(42, 0));
  // One million items are announced, but only the 3 bytes of a one-letter text follow. The count
  // is checked inside the entry, so the unfinished form never reaches the list.
  sideBar.U8(1).I32(0).U8(2).I32(1000000).Str("x");
  TFormInformationList third;
  EXPECT_THROW(third.Load(*sideBar.Reader()), EReadError);
  EXPECT_EQ(third.Count(), 0);

  // A section stores its number again; a second copy that differs would
  // sort it elsewhere and could not be written back.
  TFormInformationList source;
  auto section = std::make_unique<TTutorialSection>();
  section->Number = 20;
  source.Add(section.release());
  std::vector<uint8_t> renumbered = RecordWithMarker(source);
  // Offset 9 is the low byte of the section's own copy of its number. It turns 20 into 255, while
  // the list's copy at offset 4 still says 20.
  renumbered[4 + 4 + 1] = 0xFF;  // after the count, the list's number and the kind byte
  TFormInformationList fourth;
  EXPECT_THROW(fourth.Load(*StoredBytes().Raw(renumbered).Reader()), EReadError);
  EXPECT_EQ(fourth.Count(), 0);
}

TEST(FormInformationListTest, WritingRefusesWhatWouldReadBackAsAnotherClass) {
  auto sectionKindForm = MakeForm(20, "SA102");
  // The kind byte decides the class on reading. A form written with this kind would come back as a
  // section, and the section with kind 0 below would come back as a form.
  sectionKindForm->Kind = kFormKindInterviewSection;
  auto plainKindSection = std::make_unique<TTutorialSection>();
  plainKindSection->Number = 200;
  plainKindSection->Kind = 0;
  // A section whose stored second copy of its number was damaged.
  auto renumberedSection = std::make_unique<TTutorialSection>();
  // The upper sixteen bits are 0xFF and not zero, as in the numbers MakeNumber gives to field
  // definitions.
  renumberedSection->Number = 0x00FFFC00;
  std::vector<std::unique_ptr<TFormInformationAbstract>> wrong;
  wrong.push_back(std::move(sectionKindForm));
  wrong.push_back(std::move(plainKindSection));
  wrong.push_back(std::move(renumberedSection));
  for (auto& entry : wrong) {
    SCOPED_TRACE(entry->Number);
    TFormInformationList list;
    list.Add(entry.release());
    auto writer = NewWriter();
    EXPECT_THROW(list.Save(*writer), EWriteError);
  }

  TFormInformationList tooMany;
  auto big = MakeForm(21, "SA103");
  // The list count is stored in one byte, so 255 is the largest number of references that can be
  // written. With 256 the byte would wrap to 0 and the reader would take the references for the
  // next fields.
  big->QRefs.assign(256, 1);
  tooMany.Add(big.release());
  auto second = NewWriter();
  EXPECT_THROW(tooMany.Save(*second), EWriteError);
}

// ---- user files and template settings ----

// A temporary home folder with the settings store inside it; the variables
// are restored afterwards.
class TempHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The home is made for each test and dropped in TearDown, so files and settings of one test
    // are never seen by the next.
    home_.emplace("formdef");
    root_ = home_->Root();
  }

  void TearDown() override { home_.reset(); }

  std::optional<platform::testing::TempHome> home_;
  fs::path root_;
};

TEST_F(TempHomeTest, TemplateKindsFindTheirUserFileInTheTemplatesFolder) {
  const std::string templates = (home_->Home() / "Documents" / "My Caprisa Data" / "Templates").string();
  // Both template kinds put the templates folder in front of the stored name. The page kind below
  // keeps the name as it is, and an empty name stays empty for the notes kind.
  EXPECT_EQ(TFormInformation::MakeDefaultUserFile(kFormKindTemplate4, "letter.rtf"), templates + "/letter.rtf");
  EXPECT_EQ(TFormInformation::MakeDefaultUserFile(kFormKindTemplate5, "memo.rtf"), templates + "/memo.rtf");
  EXPECT_EQ(TFormInformation::MakeDefaultUserFile(kFormKindPage, "letter.rtf"), "letter.rtf");
  EXPECT_EQ(TFormInformation::MakeDefaultUserFile(kFormKindNotes, ""), "");
}

std::unique_ptr<TFormInformation> TemplateForm(uint8_t kind, bool useEmbedded) {
  // Both names of the form are Letter, which is also the last part of its settings section. The
  // current print condition and user file start equal to their defaults, so a later difference
  // must come from the settings.
  auto form = MakeForm(454, "Letter");
  form->Attributes.FormKind = kind;
  form->Attributes.UseEmbedded = useEmbedded ? 1 : 0;
  form->DefaultPrintCondition = "1";
  form->PrintCondition = "1";
  form->DefaultUserFile = "/default/letter.rtf";
  form->UserFile = form->DefaultUserFile;
  return form;
}

// For the template kinds a stored value replaces the current one and an absent value leaves it.
// The embedded flag has one more rule: a UserFile without an explicit choice turns it off, because
// a chosen file would otherwise be ignored in favour of the module's page.
TEST(FormSettingsTest, ReadSettingsFollowsTheStoredValuesAndDefaults) {
  struct Case {
    const char* name;
    uint8_t kind;
    bool embedded;
    std::vector<std::pair<std::string, std::string>> values;  // of "Module\Templates\Letter"
    std::string printCondition;
    std::string userFile;
    bool expectEmbedded;
  };
  const std::vector<Case> cases = {
      {"kind 0 ignores the settings",
       kFormKindPage,
       true,
       {{"PrintCondition", "0"}, {"UserFile", "/x.rtf"}, {"UserFileUseEmbedded", "0"}},
       "1",
       "/default/letter.rtf",
       true},
      {"no values keeps the defaults", kFormKindTemplate4, true, {}, "1", "/default/letter.rtf", true},
      {"no UserFile keeps UseEmbedded",
       kFormKindTemplate4,
       true,
       {{"PrintCondition", "SA100.N[2]>0"}},
       "SA100.N[2]>0",
       "/default/letter.rtf",
       true},
      {"a UserFile turns the embedded page off",
       kFormKindTemplate5,
       true,
       {{"UserFile", "/mine.rtf"}},
       "1",
       "/mine.rtf",
       false},
      {"an explicit choice wins",
       kFormKindTemplate5,
       false,
       {{"UserFile", "/mine.rtf"}, {"UserFileUseEmbedded", "1"}},
       "1",
       "/mine.rtf",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemIniFile ini("");
    for (const auto& [name, value] : c.values) ini.WriteString("Module\\Templates\\Letter", name, value);
    // Another form's section is always present, so a lookup that ignored the form's name would
    // show up as /other.rtf.
    ini.WriteString("Module\\Templates\\Other", "UserFile", "/other.rtf");
    TFormInformationList list;
    auto* form = static_cast<TFormInformation*>(list.Add(TemplateForm(c.kind, c.embedded).release()));
    list.ReadSettings(ini, "Module");
    EXPECT_EQ(form->GetPrintCondition(), c.printCondition);
    EXPECT_EQ(form->GetUserFile(), c.userFile);
    EXPECT_EQ(form->GetUseEmbedded(), c.expectEmbedded);
    EXPECT_EQ(form->GetDefaultUserFile(), "/default/letter.rtf");
  }
}

TEST(FormSettingsTest, WrittenSettingsReadBackAndAnEmptySectionUsesTemplatesAlone) {
  TMemIniFile ini("");
  TFormInformationList written;
  auto* form = static_cast<TFormInformation*>(written.Add(TemplateForm(kFormKindTemplate4, false).release()));
  form->SetPrintCondition("0");
  form->SetUserFile("/mine.rtf");
  form->SetUseEmbedded(true);
  written.Add(MakeForm(11, "SA100").release());  // kind 0: nothing written
  // An empty section name must not leave a leading backslash: the values are expected under
  // Templates\\Letter itself.
  written.WriteSettings(ini, "");
  EXPECT_EQ(ini.ReadString("Templates\\Letter", "PrintCondition", "?"), "0");
  EXPECT_EQ(ini.ReadString("Templates\\Letter", "UserFile", "?"), "/mine.rtf");
  EXPECT_TRUE(ini.ReadBool("Templates\\Letter", "UserFileUseEmbedded", false));
  EXPECT_FALSE(ini.SectionExists("Templates\\SA100"));

  TFormInformationList read;
  // The second form starts with the default values and the embedded flag off, so each of the three
  // values checked below can only have come from the settings.
  auto* copy = static_cast<TFormInformation*>(read.Add(TemplateForm(kFormKindTemplate4, false).release()));
  read.ReadSettings(ini, "");
  EXPECT_EQ(copy->GetPrintCondition(), "0");
  EXPECT_EQ(copy->GetUserFile(), "/mine.rtf");
  EXPECT_TRUE(copy->GetUseEmbedded());
}

TEST_F(TempHomeTest, SettingsSectionsAreSubkeysOfTheModuleKeyInTheRegistry) {
  const std::string moduleKey = "\\Software\\Orvane\\Fiscora2003\\Ret2003";
  {
    // This object is gone before the key is opened again, so the values checked afterwards come
    // from the settings store and not from its memory.
    TRegistryIniFile ini(moduleKey);
    TFormInformationList list;
    auto* form = static_cast<TFormInformation*>(list.Add(TemplateForm(kFormKindTemplate4, true).release()));
    form->SetUserFile("/mine.rtf");
    list.WriteSettings(ini, "Forms");
  }
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(moduleKey + "\\Forms\\Templates\\Letter"));
  EXPECT_EQ(registry.ReadString("UserFile"), "/mine.rtf");
  // The print condition was never changed, yet it is written. Saving stores the current values,
  // not just those that differ from their defaults.
  EXPECT_EQ(registry.ReadString("PrintCondition"), "1");
}

// ---- page streams ----

class PageStreamTest : public TempHomeTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because root_ is empty until then and the user file below
    // is placed under it.
    TempHomeTest::SetUp();
    ResourceBlobWriter writer;
    // A record is named by the container's name, an underscore and the form number, so form 66 is
    // found as Ret2003_66. The second record exists but is empty.
    writer.Add("Ret2003_66", {1, 2, 3});
    writer.Add("Ret2003_67", {});
    resources_ = std::make_unique<TResourceAttached>(ResourceModule::FromBytes(writer.Bytes()), "Ret2003");
    list_.Resources = resources_.get();
    userFile_ = (root_ / "user.page").string();
    std::ofstream(userFile_) << "user";
  }

  TFormInformation* Form(int32_t number, bool useEmbedded) {
    auto form = MakeForm(number, "F" + std::to_string(number));
    form->Attributes.UseEmbedded = useEmbedded ? 1 : 0;
    form->UserFile = userFile_;
    return static_cast<TFormInformation*>(list_.Add(form.release()));
  }

  static std::string Content(std::unique_ptr<TStream> stream) {
    // Null is turned into a visible text so that a comparison can tell no stream at all from a
    // stream of length zero.
    if (!stream) return "(none)";
    std::string text(static_cast<std::size_t>(stream->Size()), '\0');
    stream->ReadBuffer(text.data(), text.size());
    return text;
  }

  // Declared before list_ and therefore destroyed after it. The list holds a plain pointer to this
  // container and does not own it.
  std::unique_ptr<TResourceAttached> resources_;
  TFormInformationList list_;
  std::string userFile_;
};

TEST_F(PageStreamTest, SourcesPickTheModulePageOrTheUserFile) {
  TFormInformation* embedded = Form(66, true);
  TFormInformation* fromFile = Form(65, false);
  // With the default source the embedded flag decides: the module's page when it is on, the user
  // file when it is off. An explicit source ignores the flag, as the next line shows.
  EXPECT_EQ(Content(embedded->OpenPageStream(kPageSourceDefault, true)), "\x01\x02\x03");
  EXPECT_EQ(Content(embedded->OpenPageStream(kPageSourceUserFile, true)), "user");
  EXPECT_EQ(Content(fromFile->OpenPageStream(kPageSourceDefault, true)), "user");
  EXPECT_EQ(Content(fromFile->OpenPageStream(3, true)), "(none)");
  EXPECT_EQ(Content(Form(67, true)->OpenPageStream(kPageSourceModule, true)), "(none)");  // empty record
  // Every filer the form opened was given back to the container.
  EXPECT_EQ(resources_->OpenRecords().Count(), 0);

  TFormInformationList withoutResources;
  auto* lone = static_cast<TFormInformation*>(withoutResources.Add(MakeForm(66, "SA101").release()));
  // A list without a container answers null for a module page. That differs from a container that
  // has no such record, which raises EResNotFound in the last test of this group.
  EXPECT_EQ(lone->OpenPageStream(kPageSourceModule, true), nullptr);
}

TEST_F(PageStreamTest, AModulePageIsReadWhereTheModuleKeepsItAndOutlivesTheContainer) {
  std::unique_ptr<TStream> stream = Form(66, true)->OpenPageStream(kPageSourceModule, true);
  const auto* view = dynamic_cast<const TByteViewStream*>(stream.get());
  ASSERT_NE(view, nullptr);
  const auto* resource = dynamic_cast<const TResourceStream*>(view);
  ASSERT_NE(resource, nullptr);
  // The addresses are compared, not the contents, because a copy would have equal bytes. The
  // stream must refuse writes for the same reason: they would change the module's own data.
  EXPECT_EQ(view->Bytes().data(), resource->Module()->Find("Ret2003_66")->data());  // not a copy
  EXPECT_THROW(stream->WriteBuffer("x", 1), EStreamError);
  // The list's pointer is cleared before the container goes, or it would dangle. The stream can
  // still be read since it holds on to the module itself and needs neither the list nor the
  // container.
  list_.Resources = nullptr;
  resources_.reset();
  EXPECT_EQ(Content(std::move(stream)), "\x01\x02\x03");
}

TEST_F(PageStreamTest, AFilerSomeoneElseHoldsStaysOpenAndUsable) {
  TFormInformation* form = Form(66, true);
  std::unique_ptr<TKBFiler> held(resources_->GetFiler("66", 0));
  // Moves the filer to position 1. Reading the value 1 again at the end shows that opening the
  // page set the position back to 0, so a holder cannot rely on its position across such a call.
  held->ReadUInt8();
  EXPECT_EQ(Content(form->OpenPageStream(kPageSourceModule, true)), "\x01\x02\x03");
  EXPECT_TRUE(resources_->IsOpen("66"));
  EXPECT_EQ(held->ReadUInt8(), 1);  // rewound by the container, still alive
}

TEST_F(PageStreamTest, MissingFilesAndRecordsRaiseAndWritersExcludeOthers) {
  TFormInformation* form = Form(66, false);
  {
    // Opening for writing shuts out even readers. The inner scope ends that hold; without it the
    // shared reader below could not be opened.
    auto writable = form->OpenPageStream(kPageSourceUserFile, false);
    ASSERT_NE(writable, nullptr);
    EXPECT_THROW(form->OpenPageStream(kPageSourceUserFile, true), EFOpenError);
  }
  auto reader = form->OpenPageStream(kPageSourceUserFile, true);
  EXPECT_NE(form->OpenPageStream(kPageSourceUserFile, true), nullptr);  // readers share
  // The first reader is still alive, so a writer is refused although a second reader was let in.
  EXPECT_THROW(form->OpenPageStream(kPageSourceUserFile, false), EFOpenError);

  form->SetUserFile((root_ / "missing.page").string());
  EXPECT_THROW(form->OpenPageStream(kPageSourceUserFile, true), EFOpenError);
  EXPECT_THROW(Form(68, true)->OpenPageStream(kPageSourceModule, true), EResNotFound);
}

}  // namespace

// ---- One block and the stored name orders ----

namespace {

// Forms and sections whose names and report numbers repeat: form 7 has form
// 5's report number, form 12 form 9's unique name in other case, section 21
// form 5's unique name; form 7's short name is form 5's in other case.
TFormInformationList& NamedEntries(TFormInformationList& list) {
  struct Form {
    int32_t Number;
    const char* ShortName;
    const char* Unique;
    int16_t RSINumber;
  };
  for (const Form& f : {Form{5, "SA101", "SA101", 3}, Form{7, "sa101", "Emp2", 3}, Form{9, "Z", "Dup", 0},
                        Form{12, "A", "dup", 8}, Form{30, "M", "Last", -2}}) {
    auto form = MakeForm(f.Number, f.ShortName);
    form->TemplateName = f.Unique;
    form->RSINumber = f.RSINumber;
    list.Add(form.release());
  }
  for (const auto& [number, name] : {std::pair{20, "Guide"}, std::pair{21, "SA101"}}) {
    auto section = std::make_unique<TTutorialSection>();
    section->Number = number;
    section->Name = name;
    // Both sections have the same short name and still do not appear in the short-name order,
    // which lists forms alone.
    section->SetShortName("B");
    list.Add(section.release());
  }
  return list;
}

// Reads Record (a stored list, then the marker) from a module's resource
// into one block, as a language set does with a stored index.
void LoadInOneBlockFromOwnModule(TFormInformationList& list, std::vector<uint8_t> record, uint32_t forms,
                                 uint32_t sections) {
  ResourceBlobWriter blob;
  blob.Add("_RECORD", std::move(record));
  // The container is local and gone on return, while the entries are used long after. The list
  // therefore has to keep the module's bytes alive by itself.
  TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("RECORD", 0));
  list.LoadInOneBlock(*filer, forms, sections);
  // The marker follows the last entry directly, so this fails if the block load reads one byte too
  // many or stops early.
  EXPECT_EQ(filer->ReadInt32(), kAfterRecord);
}

template <class List>
std::vector<int32_t> NumbersOf(const List& list) {
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(list.Entry(i)->Number);
  return numbers;
}

struct NameLists {
  TShortNameList ShortNames;
  TUniqueNameList UniqueNames;
  TRSIFormList RSIForms;
  // The result refers to the members of this object, which is how the callee can fill them; the
  // object must outlive the call it is passed to.
  TFormNameLists Refs() { return {ShortNames, UniqueNames, RSIForms}; }
};

}  // namespace

TEST(FormListIndexTest, EntriesInOneBlockTakeTheStoredOrdersThatSortingGives) {
  TFormInformationList source;
  const std::vector<uint8_t> record = RecordWithMarker(NamedEntries(source));
  const std::vector<uint8_t> stored = WriteFormListIndex(0, source);
  const TFormListIndex index = TFormListIndex::Read(stored);
  EXPECT_EQ(index.Entries(), 7u);
  EXPECT_EQ(index.Forms(), 5u);
  NameLists sorted;
  BuildNameLists(source, sorted.Refs());

  TFormInformationList blocked;
  LoadInOneBlockFromOwnModule(blocked, record, index.Forms(), index.Sections());
  NameLists taken;
  TakeNameLists(index, blocked, taken.Refs());
  // Case is ignored: A, M, SA101, sa101, Z belong to forms 12, 30, 5, 7, 9. Forms 5 and 7 have
  // equal names and stand in ascending number order.
  EXPECT_EQ(NumbersOf(taken.ShortNames), (std::vector<int32_t>{12, 30, 5, 7, 9}));
  // Of a unique name or a report number held twice the first is kept.
  EXPECT_EQ(NumbersOf(taken.UniqueNames), (std::vector<int32_t>{9, 7, 20, 30, 5}));
  // Report number 3 is held by forms 5 and 7, so 5 stays; number 8 is held by form 12. Forms 9 and
  // 30, with 0 and -2, have no entry because only positive numbers count.
  EXPECT_EQ(NumbersOf(taken.RSIForms), (std::vector<int32_t>{5, 12}));
  EXPECT_EQ(NumbersOf(taken.ShortNames), NumbersOf(sorted.ShortNames));
  EXPECT_EQ(NumbersOf(taken.UniqueNames), NumbersOf(sorted.UniqueNames));
  EXPECT_EQ(NumbersOf(taken.RSIForms), NumbersOf(sorted.RSIForms));
  EXPECT_EQ(taken.UniqueNames.Find("DUP"), blocked.Find(9));

  // The entries answer as those read one by one, and lie in one block.
  auto written = NewWriter();
  blocked.Save(*written);
  auto expected = NewWriter();
  source.Save(*expected);
  EXPECT_EQ(WrittenBytes(*written), WrittenBytes(*expected));
  ASSERT_NE(dynamic_cast<TStoredForm*>(blocked.Find(7)), nullptr);
  EXPECT_EQ(dynamic_cast<TStoredForm*>(blocked.Find(7))->List, &blocked);
  // Form 5 has the lowest number and is taken as the start of the block. The range after it is
  // just large enough for five forms and two sections, so an entry allocated on its own would fall
  // outside.
  const auto* first = reinterpret_cast<const std::byte*>(blocked.Find(5));
  const std::size_t blockBytes = 5 * sizeof(TStoredForm) + 2 * sizeof(TTutorialSection);
  for (int32_t i = 0; i < blocked.Count(); ++i) {
    const auto* at = reinterpret_cast<const std::byte*>(blocked.Entry(i));
    EXPECT_TRUE(at >= first && at < first + blockBytes) << blocked.Entry(i)->Number;
  }
  // Freeing must also reset what the block load refuses, since a list that still holds entries is
  // not read into a block.
  blocked.FreeAll();
  EXPECT_EQ(blocked.Count(), 0);
  // Read again after the block is freed: a list loads anew.
  LoadInOneBlockFromOwnModule(blocked, record, index.Forms(), index.Sections());
  EXPECT_EQ(blocked.Count(), 7);
}

// Every answer an entry gives of itself, as one text per answer.
std::vector<std::string> AnswersOf(TFormInformationAbstract& entry) {
  std::vector<std::string> answers;
  // Each value is turned into text behind its name, so a failed comparison shows which answer
  // differs. Bytes are widened to int by the callers, as a stream would print them as characters.
  const auto add = [&answers](const char* name, const auto& value) {
    std::ostringstream text;
    text << name << " " << value;
    answers.push_back(text.str());
  };
  add("number", entry.Number);
  add("kind", int{entry.Kind});
  add("categories", entry.DataCategories);
  add("help", entry.HelpContext);
  add("rsi", entry.RSINumber);
  // Asked ahead of Caption and ShortName, so the view is answered before either of them is called
  // here.
  add("short view", entry.ShortNameView());
  add("caption", entry.Caption());
  add("short", entry.ShortName());
  const TQReference first = entry.GetFirstQReference();
  add("first", std::to_string(first.Form) + "," + std::to_string(first.Copy) + "," + std::to_string(first.Row) + "," +
                   std::to_string(first.Field) + "," + std::to_string(first.Kind));
  TFormQRefs refs;
  entry.GetQRefs(refs);
  for (const int32_t ref : refs) add("ref", ref);
  TGroupIDList groups;
  entry.GetGroupIds(groups);
  for (const int16_t group : groups) add("group", group);
  add("multi", entry.IsMultiCopy());
  add("group id", entry.GetGroupId());
  add("category", entry.GetCategory());
  add("order", entry.GetOrderKey());
  add("a8", entry.GetAttribute8());
  add("flags", int{entry.GetFlags()});
  add("category bits", entry.GetCategoryBits());
  add("form kind", int{entry.GetFormKind()});
  add("a13", int{entry.GetAttribute13()});
  add("a14", entry.GetAttribute14());
  add("a16", entry.GetAttribute16());
  add("a18", entry.GetAttribute18());
  add("a20", int{entry.GetAttribute20()});
  add("a21", entry.GetAttribute21());
  add("a23", entry.GetAttribute23());
  add("a25", entry.GetAttribute25());
  add("a27", entry.GetAttribute27());
  add("a29", entry.GetAttribute29());
  add("a31", entry.GetAttribute31());
  add("a35", entry.GetAttribute35());
  add("a37", entry.GetAttribute37());
  add("language", entry.GetLanguage());
  if (auto* sideBar = dynamic_cast<TSideBar*>(entry.GetSideBar())) {
    add("side bar", sideBar->Value);
    for (int32_t i = 0; i < sideBar->Count(); ++i)
      add("side item",
          sideBar->Items(i)->Text1 + "/" + sideBar->Items(i)->Text2 + "/" + std::to_string(sideBar->Items(i)->Value));
  }
  add("text1", entry.GetText1());
  add("condition", entry.GetConditionExpression());
  add("title", entry.GetTitleExpression());
  add("default print", entry.GetDefaultPrintCondition());
  add("print", entry.GetPrintCondition());
  add("template", entry.GetTemplateName());
  add("use", entry.GetUseExpression());
  add("default user file", entry.GetDefaultUserFile());
  add("user file", entry.GetUserFile());
  add("embedded", entry.GetUseEmbedded());
  add("sections", entry.GetSections());
  // Pointers of two lists differ even when the entries are alike, so only whether there is one is
  // compared.
  add("children", entry.GetChildSections() != nullptr);
  add("parent", entry.GetParent() != nullptr);
  add("section value", entry.GetSectionValue());
  add("section texts", entry.GetSectionText1() + "/" + entry.GetSectionText2());
  return answers;
}

// Forms with every part stored: a different value in each attribute, lists,
// a side bar, texts (empty ones too), and the template kinds.
TFormInformationList& FullForms(TFormInformationList& list) {
  for (int32_t number = 1; number <= 4; ++number) {
    auto form = MakeForm(number * 10, "F" + std::to_string(number));
    form->DataCategories = number * 3;
    form->HelpContext = 1000 + number;
    form->RSINumber = static_cast<int16_t>(-number);
    form->SetCaption(number == 2 ? "" : "Caption " + std::to_string(number));
    std::array<uint8_t, TFormAttributes::kStoredSize> block{};
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<uint8_t>(i * 7 + static_cast<std::size_t>(number));
    // Unpacking fills the whole attribute set from the block, so the kind and the embedded flag
    // can be chosen only after it; set earlier, they would be overwritten.
    form->Attributes.Unpack(block);
    form->Attributes.FormKind =
        std::array<uint8_t, 4>{kFormKindPage, kFormKindTemplate4, kFormKindNotes, kFormKindTemplate5}[number - 1];
    // Any byte but 0 means embedded, and is written back as it is stored.
    form->Attributes.UseEmbedded = number == 3 ? 0x10 : number % 2;
    form->FirstQReference = {static_cast<int16_t>(number), 2, -3, 4, 1};
    // Form 40 gets 4, -1, 140004 and 210004, which mixes a negative reference with values that
    // need more than 16 bits. Form 10 gets just 1.
    for (int32_t ref = 0; ref < number; ++ref) form->QRefs.push_back(ref == 1 ? -1 : ref * 70000 + number);
    // The number of groups falls as the form number rises: form 10 has -1, 2 and 5, and form 40
    // has none, so an empty list is covered too.
    for (int16_t group = 0; group < 4 - number; ++group) form->GroupIds.push_back(static_cast<int16_t>(group * 3 - 1));
    if (number == 3) {
      form->SideBar = std::make_unique<TSideBar>();
      form->SideBar->Value = 9;
      auto* item = NewRecord<TSideBarItem>();
      item->Text1 = "Side";
      item->Text2 = "Bar";
      item->Value = -4;
      form->SideBar->Add(item);
    }
    // The literal is split because A is a hexadecimal digit and would otherwise be read as part of
    // the escape. The length 5 counts the control byte, three letters and the explicit zero.
    form->Text1 = number == 1 ? ""
                              : std::string(
                                    "\x01"
                                    "Alt\0",
                                    5);
    form->ConditionExpression = "SA100.N[1]>" + std::to_string(number);
    form->TitleExpression = number == 4 ? "" : "Title";
    form->DefaultPrintCondition = "P" + std::to_string(number);
    form->UseExpression = "U";
    form->StoredUserFile = "letter" + std::to_string(number) + ".rtf";
    form->Sections = number == 2 ? "" : "S";
    list.Add(form.release());
  }
  auto section = std::make_unique<TTutorialSection>();
  // The number 25 lies between forms 20 and 30, so the section sits between forms in the stored
  // record and the block load has to switch class and back.
  section->Number = 25;
  section->Name = "Guide";
  list.Add(section.release());
  return list;
}

TEST(StoredFormTest, AFormReadWhereItLiesAnswersAndWritesAsOneReadWhole) {
  // Forms 20 and 40 are template kinds, and their default user file is resolved under the home
  // folder. One temporary home gives both lists the same paths.
  platform::testing::TempHome home;
  TFormInformationList source;
  const std::vector<uint8_t> record = RecordWithMarker(FullForms(source));
  const TFormListIndex index = TFormListIndex::Read(WriteFormListIndex(0, source));
  TFormInformationList whole;
  whole.Load(*StoredBytes().Raw(record).Reader());
  TFormInformationList blocked;
  LoadInOneBlockFromOwnModule(blocked, record, index.Forms(), index.Sections());
  ASSERT_EQ(blocked.Count(), 5);
  ASSERT_EQ(whole.Count(), 5);
  const auto saved = [](TFormInformationList& list) {
    auto writer = NewWriter();
    list.Save(*writer);
    return WrittenBytes(*writer);
  };
  // Run after the load, after the settings and after the direct changes. It compares the answers
  // entry by entry and then the saved bytes, so a changed setting that leaked into only one saved
  // form would show.
  const auto expectSameAnswers = [&] {
    for (int32_t i = 0; i < whole.Count(); ++i) {
      SCOPED_TRACE(whole.Entry(i)->Number);
      EXPECT_EQ(AnswersOf(*blocked.Entry(i)), AnswersOf(*whole.Entry(i)));
    }
    EXPECT_EQ(saved(blocked), saved(whole));
  };
  EXPECT_NE(dynamic_cast<TStoredForm*>(blocked.Find(30)), nullptr);
  EXPECT_NE(dynamic_cast<TStoredForm*>(blocked.Find(30))->GetSideBar(), nullptr);
  expectSameAnswers();

  // Template settings read and changed alike; the names once set.
  TMemIniFile ini("");
  ini.WriteString("Module\\Templates\\F2", "UserFile", "/mine.rtf");
  ini.WriteString("Module\\Templates\\F4", "PrintCondition", "0");
  ini.WriteString("Module\\Templates\\F1", "PrintCondition", "0");  // kind 0: ignored
  whole.ReadSettings(ini, "Module");
  blocked.ReadSettings(ini, "Module");
  expectSameAnswers();
  // Both lists get the same changes. The stored form must keep its own value for each one, since
  // the module's bytes it reads from stay as they are.
  for (TFormInformationList* list : {&whole, &blocked}) {
    list->Find(40)->SetUserFile("/other.rtf");
    list->Find(40)->SetUseEmbedded(true);
    list->Find(10)->SetPrintCondition("1");
    list->Find(20)->SetCaption("Renamed");
  }
  expectSameAnswers();
  TMemIniFile wholeWritten("");
  TMemIniFile blockedWritten("");
  whole.WriteSettings(wholeWritten, "");
  blocked.WriteSettings(blockedWritten, "");
  for (const char* form : {"F1", "F2", "F3", "F4"}) {
    for (const char* value : {"PrintCondition", "UserFile", "UserFileUseEmbedded"}) {
      const std::string section = std::string("Templates\\") + form;
      // The fallback text makes an absent value visible, so a value written for one list and left
      // out for the other is a difference as well.
      EXPECT_EQ(blockedWritten.ReadString(section, value, "none"), wholeWritten.ReadString(section, value, "none"))
          << section << " " << value;
    }
  }
  // Two empty stores would also pass the loop above. This line proves that a value was really
  // written.
  EXPECT_EQ(blockedWritten.ReadString("Templates\\F4", "UserFile", ""), "/other.rtf");
}

TEST(FormListIndexTest, AListThatIsNotWhatTheIndexCountsIsRefusedAndTheEntriesBeforeStay) {
  TFormInformationList source;
  const std::vector<uint8_t> record = RecordWithMarker(NamedEntries(source));
  // Stored entries: 5 7 9 12 20 21 30 (20 and 21 sections).
  const std::vector<uint8_t> descending = [&] {
    StoredBytes b;
    b.I32(2);
    for (int32_t number : {12, 9}) {
      b.I32(number).U8(0);
      // The 43 zero bytes are the 42 attribute bytes and the 0 that says there is no side bar.
      FormHead(b, "F", "F").U8(0).U8(0).I16(-1).U8(0).I16(0).I16(0).U8(0).Raw(std::vector<uint8_t>(43, 0));
      for (int i = 0; i < 8; ++i) b.Str("");
    }
    return b.Bytes();
  }();
  // The number is 65541, field 1 of page 5. The record ends after the kind byte; such an entry has
  // no place in a block of forms and sections.
  const std::vector<uint8_t> fieldDefinition =
      StoredBytes().I32(1).I32(TFieldInformation::MakeNumber(1, 5)).U8(0).Bytes();
  struct Case {
    const char* Name;
    const std::vector<uint8_t>* Record;
    uint32_t Forms;
    uint32_t Sections;
    // The entries read before the refusal. With 4 forms and 3 sections the total of 7 agrees, so
    // the fault shows only at form 30, the fifth form, after six entries. With 6 and 1 it shows at
    // section 21, after five. Five and three make 8, which is refused at once.
    int32_t Kept;
  };
  for (const Case& c : {Case{"more entries than stored", &record, 5, 3, 0}, Case{"fewer forms", &record, 4, 3, 6},
                        Case{"fewer sections", &record, 6, 1, 5}, Case{"numbers not ascending", &descending, 2, 0, 1},
                        Case{"a field definition", &fieldDefinition, 1, 0, 0}}) {
    SCOPED_TRACE(c.Name);
    TFormInformationList list;
    ResourceBlobWriter blob;
    blob.Add("_RECORD", *c.Record);
    TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
    std::unique_ptr<TKBFiler> filer(container.GetFiler("RECORD", 0));
    EXPECT_THROW(list.LoadInOneBlock(*filer, c.Forms, c.Sections), EReadError);
    EXPECT_EQ(list.Count(), c.Kept);
  }
  // A list that holds entries already is not read into a block.
  TFormInformationList holding;
  holding.Add(MakeForm(1, "X").release());
  // The counts 5 and 2 are right for this record, so the entry already held is the only reason for
  // the refusal.
  EXPECT_THROW(holding.LoadInOneBlock(*StoredBytes().Raw(record).Reader(), 5, 2), EReadError);
}

TEST(FormListIndexTest, ADamagedIndexIsRefusedWithTheReadErrorByTheCheckAndTheTakeAndTheListsStayEmpty) {
  TFormInformationList list;
  NamedEntries(list);
  const std::vector<uint8_t> good = WriteFormListIndex(0, list);
  // Positions: short names 12 30 5 7 9 -> 3 6 0 1 2; unique 9 7 20 30 5 ->
  // 2 1 4 6 0; report numbers 5 12 -> 0 3.
  constexpr std::size_t kShort = TFormListIndex::kHeaderBytes;
  // A position takes two bytes and indexes the entries in number order, so each of the first two
  // orders fills 10 bytes. The report-number order follows with its two positions.
  constexpr std::size_t kUnique = kShort + 5 * 2;
  constexpr std::size_t kRSI = kUnique + 5 * 2;
  using Damage = void (*)(std::vector<uint8_t>&);
  // Each function changes low bytes of the little-endian numbers. Byte 0 starts the entry count,
  // byte 8 the form count, byte 12 an order's length and byte 20 the length of the report-number
  // order. Setting byte 2 to 1 adds 65536 to the entries. In the orders, 4 is section 20, 3 is
  // form 12, the later holder of the name Dup, and 6 is form 30, whose report number is -2.
  const std::vector<std::pair<const char*, Damage>> damages = {
      {"a byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"a byte over", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"more than 65,535 entries", [](std::vector<uint8_t>& b) { b[2] = 1; }},
      {"more forms than entries", [](std::vector<uint8_t>& b) { b[8] = 8; }},
      {"an order longer than the bytes", [](std::vector<uint8_t>& b) { b[12] = 6; }},
      {"an order longer than the list",
       [](std::vector<uint8_t>& b) {
         // The length grows from 2 to 8 positions and the 12 added bytes match it. The size is
         // therefore consistent, and only the comparison with the 7 entries can refuse it.
         b[20] = 8;
         b.resize(b.size() + 12);
       }},
      {"entries other than the list's", [](std::vector<uint8_t>& b) { b[0] = 6; }},
      {"a position beyond the list", [](std::vector<uint8_t>& b) { b[kShort] = 7; }},
      {"a position twice", [](std::vector<uint8_t>& b) { b[kShort + 2] = b[kShort]; }},
      {"neighbours out of order", [](std::vector<uint8_t>& b) { std::swap(b[kShort], b[kShort + 2]); }},
      {"a section by short name", [](std::vector<uint8_t>& b) { b[kShort] = 4; }},
      {"a later twin in place of the first", [](std::vector<uint8_t>& b) { b[kUnique] = 3; }},
      {"an entry left out",
       [](std::vector<uint8_t>& b) {
         // One position and its two bytes are taken away together, so the size agrees again. Form
         // 12 has a report number and is no longer listed, which only a check against the entries
         // can find.
         b[20] = 1;
         b.pop_back();
         b.pop_back();
       }},
      {"an entry without a report number", [](std::vector<uint8_t>& b) { b[kRSI] = 6; }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = good;
    damage(bytes);
    NameLists lists;
    // Reading and taking share one expectation, because some damage shows in the bytes alone and
    // some only against the list.
    EXPECT_THROW(TakeNameLists(TFormListIndex::Read(bytes), list, lists.Refs()), EReadError);
    // Counts cannot be negative, so a sum of 0 means that all three are empty. An order found bad
    // late must not leave the earlier ones filled.
    EXPECT_EQ(lists.ShortNames.Count() + lists.UniqueNames.Count() + lists.RSIForms.Count(), 0);
    // The check a load makes, before the lists are wanted, refuses the same.
    EXPECT_THROW(CheckNameLists(TFormListIndex::Read(bytes), list), EReadError);
  }
  // The undamaged bytes pass the same check, so the refusals above come from the damage and not
  // from the list.
  CheckNameLists(TFormListIndex::Read(good), list);
  NameLists lists;
  TakeNameLists(TFormListIndex::Read(good), list, lists.Refs());
  // Seven entries give five names, because form 12 and section 21 repeat names already held by
  // forms 9 and 5.
  EXPECT_EQ(lists.UniqueNames.Count(), 5);
}
