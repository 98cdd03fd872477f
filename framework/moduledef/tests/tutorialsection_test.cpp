/*
 * Checks how interview sections are stored and how they behave once linked into a tree. The layout
 * tests write a section through a filer on a memory stream and compare the bytes with a sequence
 * spelled out by hand, or wrap a definition as a list of one entry and load it. The tree tests
 * fill a list with sections that know only their parent's number, then link them in a second pass
 * that looks each parent up in the list. With the links in place they check child order, answers
 * taken from ancestors, and parents that are missing, repeated or would form a loop.
 */
#include "framework/moduledef/tutorialsection.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/filer.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/tests/fakeformset.h"
#include "framework/stream.h"

namespace {

// Returns the bytes by value because the filer, and the stream it holds, end with this function.
// The cast holds since the stream was created as a TMemoryStream just above.
ListBytes WrittenDefinition(TTutorialSection& section) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  section.WriteDefinition(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// A list of one entry: count, Number, kind byte, then the definition.
ListBytes ListOf(std::int32_t number, const ListBytes& definition) {
  // The number ends up in the bytes twice, once for the list entry and once at the head of the
  // definition, so callers pass the number the definition was written with.
  return ByteWriter().I32(1).I32(number).U8(kFormKindInterviewSection).Bytes(definition).Get();
}

// Returns null when the list has no such number or the entry is of another class. A failed load is
// only recorded and does not stop the test, so callers assert the pointer before using it.
TTutorialSection* LoadedSection(TFormInformationList& list, const ListBytes& bytes, std::int32_t number) {
  EXPECT_EQ(LoadFrom(list, bytes), 0);
  return dynamic_cast<TTutorialSection*>(list.Find(number));
}

TEST(InterviewSectionTest, StoredLayoutOfARepeatingAndAPlainSection) {
  TTutorialSection repeating;
  repeating.Number = 134;
  repeating.SetCaption("Employment details");
  repeating.FirstField = MakeQReference(66, 0, 0, 1, kQRefText);
  repeating.GroupId = 47;
  repeating.Order = 3;
  // A group index other than -1 marks the section as repeating, which puts both nouns into the
  // stored form.
  repeating.GroupIndex = 66;
  repeating.RowNoun = "row";
  repeating.CopyNoun = "employment";
  repeating.Condition = "SAInfo.B[5]=1";
  repeating.Title = "'Employment details'";
  repeating.Name = "tlSAEmploymentStep1";
  repeating.ParentNumber = 133;

  // The first field takes eight bytes: two for 66, one, two, two, and one for the kind. GroupId
  // follows in two bytes, while Order and GroupIndex take four each. ParentNumber closes the
  // definition.
  const ListBytes expected = ByteWriter()
                                 .I32(134)
                                 .I32(0)
                                 .Str("Employment details")
                                 .I16(66)
                                 .U8(0)
                                 .I16(0)
                                 .I16(1)
                                 .U8(kQRefText)
                                 .I16(47)
                                 .I32(3)
                                 .I32(66)
                                 .Str("row")
                                 .Str("employment")
                                 .Str("SAInfo.B[5]=1")
                                 .Str("'Employment details'")
                                 .Str("tlSAEmploymentStep1")
                                 .Str("")
                                 .I32(133)
                                 .Get();
  EXPECT_EQ(WrittenDefinition(repeating), expected);

  // Without a repeated group no nouns are stored: Condition follows GroupIndex.
  TTutorialSection plain;
  plain.Number = 112;
  // GroupIndex stays at -1, so this noun must not reach the bytes. Writing it would shift
  // Condition and everything after it.
  plain.RowNoun = "dropped";
  plain.Condition = "1";
  const ListBytes plainBytes = WrittenDefinition(plain);
  // Four strings follow GroupIndex here against six in the repeating section; the two nouns make
  // the difference. The -1 entries are the values of a section whose group and parent were never
  // set.
  const ListBytes plainExpected = ByteWriter()
                                      .I32(112)
                                      .I32(0)
                                      .Str("")
                                      .I16(-1)
                                      .U8(0)
                                      .I16(0)
                                      .I16(0)
                                      .U8(0)
                                      .I16(-1)
                                      .I32(0)
                                      .I32(-1)
                                      .Str("1")
                                      .Str("")
                                      .Str("")
                                      .Str("")
                                      .I32(-1)
                                      .Get();
  EXPECT_EQ(plainBytes, plainExpected);
}

TEST(InterviewSectionTest, FormListReadsSectionsAndWritesThemBackUnchanged) {
  TTutorialSection original;
  original.Number = 351;
  original.HelpContext = 7;
  original.GroupIndex = 120;
  original.RowNoun = "asset disposal";
  original.CopyNoun = "";
  original.Title = "'Disposals'";
  original.Name = "tlSACapitalGains";
  original.UseExpression = "kept as is";
  original.ParentNumber = 350;
  const ListBytes bytes = ListOf(351, WrittenDefinition(original));

  TFormInformationList list;
  TTutorialSection* section = LoadedSection(list, bytes, 351);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->GetFormKind(), kFormKindInterviewSection);
  EXPECT_EQ(section->HelpContext, 7);
  EXPECT_EQ(section->GetSectionText1(), "asset disposal");
  EXPECT_EQ(section->GetSectionValue(), 120);
  EXPECT_EQ(section->GetTitleExpression(), "'Disposals'");
  EXPECT_EQ(section->GetTemplateName(), "tlSACapitalGains");
  EXPECT_EQ(section->GetUseExpression(), "kept as is");
  EXPECT_EQ(section->ParentNumber, 350);
  // Saving the loaded list must give back the very bytes it was read from, which also covers
  // fields not checked one by one above.
  EXPECT_EQ(SavedBytes(list), bytes);
}

// The stored order is 0x00030005. Its low 16 bits are 5 and the 3 in the upper half is dropped, so
// the key read back is 5.
TEST(InterviewSectionTest, OnlyTheLowHalfOfTheStoredOrderIsKept) {
  ListBytes bytes = ByteWriter()
                        .I32(200)
                        .I32(0)
                        .Str("")
                        .I16(-1)
                        .U8(0)
                        .I16(0)
                        .I16(0)
                        .U8(0)
                        .I16(-1)
                        .I32(0x00030005)
                        .I32(-1)
                        .Str("")
                        .Str("")
                        .Str("")
                        .Str("")
                        .I32(-1)
                        .Get();
  TFormInformationList list;
  TTutorialSection* section = LoadedSection(list, ListOf(200, bytes), 200);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->GetOrderKey(), 5);
}

TEST(InterviewSectionTest, TruncatedSectionRaisesTheReadError) {
  TTutorialSection original;
  original.Number = 140;
  original.Name = "tlSomething";
  ListBytes bytes = ListOf(140, WrittenDefinition(original));
  // The definition ends with the four-byte parent number, so cutting three bytes leaves one of
  // them and the data runs out in the last field.
  bytes.resize(bytes.size() - 3);
  TFormInformationList list;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  EXPECT_THROW(list.Load(filer), EReadError);
}

TEST(InterviewSectionTest, AnswersOfASectionToTheDefinitionOperations) {
  TTutorialSection section;
  EXPECT_EQ(section.GetFirstQReference(), NoQReference());
  EXPECT_FALSE(section.IsMultiCopy());
  EXPECT_EQ(section.GetFlags(), 1);
  EXPECT_EQ(section.GetCategoryBits(), -1);
  EXPECT_EQ(section.GetAttribute16(), -1);
  EXPECT_EQ(section.GetAttribute31(), -1);
  EXPECT_EQ(section.GetAttribute37(), -1);
  EXPECT_EQ(section.GetChildSections(), nullptr);
  EXPECT_EQ(section.GetSideBar(), nullptr);
  EXPECT_EQ(section.OpenPageStream(1, true), nullptr);
  // Filled beforehand to show that GetQRefs empties the list it is given rather than leaving old
  // entries in it.
  TFormQRefs refs{1, 2};
  section.GetQRefs(refs);
  EXPECT_TRUE(refs.empty());
  // Print and user-file settings do not apply to a section.
  section.SetPrintCondition("x");
  section.SetUserFile("y");
  EXPECT_EQ(section.GetPrintCondition(), "");
  EXPECT_EQ(section.GetUserFile(), "");
}

// The interview of the module in small: root 113 with children linked in
// ascending number order; 134 repeats over SA101 (group 66, copy family 47)
// with children 135 to 137; 350 holds 351 (rows of asset disposals) which
// holds 352; 360 names a parent that does not exist.
class InterviewTreeTest : public ::testing::Test {
 protected:
  // Links only after all sections are in the list, so a parent can be found wherever it stands.
  // Siblings are added in ascending number order, which the expected child lists rely on.
  void SetUp() override {
    Add(113, -1);
    for (std::int32_t number : {112, 114, 117, 133}) Add(number, 113);
    TTutorialSection* employment = Add(134, 133);
    employment->GroupId = 47;
    employment->GroupIndex = 66;
    employment->CopyNoun = "employment";
    for (std::int32_t number : {135, 136, 137}) Add(number, 134);
    Add(350, 113);
    Add(351, 350)->RowNoun = "asset disposal";
    Add(352, 351);
    Add(360, 999);
    // As the language set does after reading: every section with a parent
    // number gets the definition of that number, in list order.
    for (std::int32_t i = 0; i < list_.Count(); ++i) {
      TFormInformationAbstract* entry = list_.Entry(i);
      auto* section = dynamic_cast<TTutorialSection*>(entry);
      // A root has -1 and is skipped. For 360 the lookup of 999 finds nothing, so SetParent
      // receives null and must leave the section a root.
      if (section != nullptr && section->ParentNumber >= 0) section->SetParent(list_.Find(section->ParentNumber));
    }
  }

  TTutorialSection* Add(std::int32_t number, std::int32_t parent) {
    auto* section = new TTutorialSection();
    section->Number = number;
    section->ParentNumber = parent;
    section->Order = 77;  // replaced by the linking
    list_.Add(section);
    return section;
  }

  TTutorialSection* Section(std::int32_t number) { return dynamic_cast<TTutorialSection*>(list_.Find(number)); }

  // Gives an empty result for a section without a child collection. The number itself must be in
  // the list, as the section is used without a null check.
  std::vector<std::int32_t> ChildNumbers(std::int32_t number) {
    std::vector<std::int32_t> numbers;
    TKBCollection* children = Section(number)->GetChildSections();
    for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i) {
      numbers.push_back(ItemObject<TFormInformationAbstract>(children->At(i))->Number);
    }
    return numbers;
  }

  TFormInformationList list_;
};

TEST_F(InterviewTreeTest, ChildrenAreLinkedInNumberOrderAndNumberedByPosition) {
  EXPECT_EQ(ChildNumbers(113), (std::vector<std::int32_t>{112, 114, 117, 133, 350}));
  EXPECT_EQ(ChildNumbers(134), (std::vector<std::int32_t>{135, 136, 137}));
  EXPECT_EQ(Section(113)->GetParent(), nullptr);
  EXPECT_EQ(Section(134)->GetParent(), Section(133));
  // The order key must equal the position among the siblings, from 0 for 112 to 4 for 350, and no
  // longer the 77 set when the section was added.
  for (std::int32_t number : {112, 114, 117, 133, 350}) {
    EXPECT_EQ(Section(number)->GetOrderKey(), Section(113)->GetChildSections()->IndexOf(ObjectItem(Section(number))))
        << number;
  }
  EXPECT_EQ(Section(137)->GetOrderKey(), 2);
}

TEST_F(InterviewTreeTest, AncestorsAnswerForTheirDescendants) {
  EXPECT_EQ(Section(134)->GetGroupId(), 47);
  EXPECT_EQ(Section(136)->GetGroupId(), 47);  // -1 of its own
  EXPECT_EQ(Section(114)->GetGroupId(), -1);  // no ancestor repeats
  // The search starts at the section itself and goes upwards: 352 finds the row noun on its parent
  // and 351 finds its own. 350 gets null because the noun sits below it.
  EXPECT_EQ(Section(352)->FindSectionText1(), Section(351));
  EXPECT_EQ(Section(351)->FindSectionText1(), Section(351));
  EXPECT_EQ(Section(350)->FindSectionText1(), nullptr);
  EXPECT_EQ(Section(135)->FindSectionText2(), Section(134));
  EXPECT_EQ(Section(352)->FindSectionText2(), nullptr);
}

TEST_F(InterviewTreeTest, MissingParentLeavesTheSectionARootWithItsNumber) {
  EXPECT_EQ(Section(360)->GetParent(), nullptr);
  EXPECT_EQ(Section(360)->ParentNumber, 999);
}

TEST_F(InterviewTreeTest, ParentThatWouldCloseALoopIsRefused) {
  // 113 under its own grandchild: the walks up the tree would never end.
  Section(113)->SetParent(Section(134));
  EXPECT_EQ(Section(113)->GetParent(), nullptr);
  // A section as its own parent is the shortest loop. The refusal must also keep the existing link
  // to 113.
  Section(114)->SetParent(Section(114));
  EXPECT_EQ(Section(114)->GetParent(), Section(113));
  // Lookups through the tree still end and answer as before, and 113 was not left among the
  // children of 134 by the refused call.
  EXPECT_EQ(Section(135)->GetGroupId(), 47);
  EXPECT_EQ(ChildNumbers(134), (std::vector<std::int32_t>{135, 136, 137}));
}

TEST_F(InterviewTreeTest, SettingTheSameParentAgainAddsNoSecondChild) {
  // 136 was already linked to 134 in the set-up, so a repeated call must neither duplicate it nor
  // move it from the middle.
  Section(136)->SetParent(Section(134));
  EXPECT_EQ(ChildNumbers(134), (std::vector<std::int32_t>{135, 136, 137}));
}

}  // namespace
