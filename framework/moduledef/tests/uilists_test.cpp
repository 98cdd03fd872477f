// The module definition's small lists: their stored forms, their lookups and
// the settings-store layouts of the ones the user changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/meminifile.h"
#include "base/registryclass.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/monitorlist.h"
#include "framework/moduledef/pluginregistry.h"
#include "framework/moduledef/registrystringlist.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/tests/fakeformset.h"
#include "framework/moduledef/toolbarlist.h"
#include "platform/testing/temphome.h"

namespace {

// ---- stored forms ----

TEST(ModuleListsStoredFormTest, ShortcutLayoutIsCaptionThenSevenBytes) {
  // The shortcut record is built with a different value in each field, so a swap of Option, FormNo
  // and ShortCut would change the bytes.
  TShortCutList list;
  list.Add(NewRecord<TShortCutRecord>("Core return (SA100)", std::uint8_t{3}, std::int16_t{11}, 0x404A));
  // The expected bytes are put together by hand, so saving and loading are each held to the same
  // layout and cannot merely agree with each other. After the caption come one byte, a two-byte
  // form number and a four-byte key code, which makes the seven bytes.
  const ListBytes expected =
      ByteWriter().U8(kOwnsRecords).I32(1).Str("Core return (SA100)").U8(3).I16(11).I32(0x404A).Get();
  ASSERT_EQ(SavedBytes(list), expected);

  // The load starts from the hand-made bytes and not from the saved ones, so each field below is
  // proved to come from its place in the layout.
  TShortCutList read;
  EXPECT_EQ(LoadFrom(read, expected), 0);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Items(0)->Caption, "Core return (SA100)");
  EXPECT_EQ(read.Items(0)->Option, 3);
  EXPECT_EQ(read.Items(0)->FormNo, 11);
  EXPECT_EQ(read.Items(0)->ShortCut, 0x404A);
}

TEST(ModuleListsStoredFormTest, InterviewTitlesKeepTheirNumbers) {
  // Each title is stored as two strings followed by two numbers, and the second string is the
  // caption. The first string has no check of its own below. It is covered by saving the list
  // again and comparing all the bytes.
  const ListBytes stored = ByteWriter()
                               .U8(kOwnsRecords)
                               .I32(1)
                               .Str("__tutorial__tlSAGuidepost")
                               .Str("&1. Guidepost")
                               .I32(112)
                               .I32(113)
                               .Get();
  TTutorialTitles titles;
  EXPECT_EQ(LoadFrom(titles, stored), 0);
  ASSERT_EQ(titles.Count(), 1);
  EXPECT_EQ(titles.Items(0)->Caption, "&1. Guidepost");
  EXPECT_EQ(titles.Items(0)->StartSection, 112);
  EXPECT_EQ(titles.Items(0)->RootSection, 113);
  EXPECT_EQ(SavedBytes(titles), stored);
}

// A sorted list begins with one byte more than a plain one: its duplicates rule comes before the
// ownership byte. The entries of each sample are already in name order, because a list that sorts
// them could otherwise not give back the same bytes.
TEST(ModuleListsStoredFormTest, SortedListsCarryTheirDuplicatesByteAndRoundTrip) {
  const ListBytes graphs =
      ByteWriter().U8(kDuplicatesError).U8(kOwnsRecords).I32(2).Str("Income").Str("A+B").Str("Tax").Str("C").Get();
  TGraphInfoCollection graphList;
  EXPECT_EQ(LoadFrom(graphList, graphs), 0);
  // The rule must come from the stored byte. The graphs carry the error rule and the prices below
  // the ignore rule, and both have to survive the round trip.
  EXPECT_EQ(graphList.Duplicates(), kDuplicatesError);
  EXPECT_EQ(graphList.Items(1)->Definition, "C");
  EXPECT_EQ(SavedBytes(graphList), graphs);

  // A price is a name and three separate bytes. The middle one is 0xFF so that a signed or widened
  // reading would show up as a different value.
  const ListBytes prices =
      ByteWriter().U8(kDuplicatesIgnore).U8(kOwnsRecords).I32(1).Str("Fee").U8(1).U8(0xFF).U8(7).Get();
  TPriceInformationList priceList;
  EXPECT_EQ(LoadFrom(priceList, prices), 0);
  EXPECT_EQ(priceList.Items(0)->Data, (std::array<std::uint8_t, 3>{1, 0xFF, 7}));
  EXPECT_EQ(SavedBytes(priceList), prices);

  // A context is a name followed by a four-byte number, here IDD_ACCOUNTING_PERIOD with 3 and
  // IDD_BANK with 9.
  const ListBytes contexts = ByteWriter()
                                 .U8(kDuplicatesIgnore)
                                 .U8(kOwnsRecords)
                                 .I32(2)
                                 .Str("IDD_ACCOUNTING_PERIOD")
                                 .I32(3)
                                 .Str("IDD_BANK")
                                 .I32(9)
                                 .Get();
  TContextIDMapper contextList;
  EXPECT_EQ(LoadFrom(contextList, contexts), 0);
  EXPECT_EQ(SavedBytes(contextList), contexts);
}

TEST(ModuleListsStoredFormTest, MonitorTypeIsNotStored) {
  TMonitorList monitors;
  // The type is set to 5 so that its loss can be seen. The expected bytes end after the
  // description and the formula, and the list read back from them has the type 0. The type is kept
  // only by the settings-store form, which is tested further down.
  monitors.Add(NewRecord<TMonitorItem>("Total income", "SASummary[00]", std::uint8_t{5}));
  const ListBytes expected = ByteWriter().U8(kOwnsRecords).I32(1).Str("Total income").Str("SASummary[00]").Get();
  ASSERT_EQ(SavedBytes(monitors), expected);
  TMonitorList read;
  EXPECT_EQ(LoadFrom(read, expected), 0);
  EXPECT_EQ(read.Items(0)->Formula, "SASummary[00]");
  EXPECT_EQ(read.Items(0)->MonitorType, 0);
}

TEST(ModuleListsStoredFormTest, ToolbarButtonsAreFourByteBlocks) {
  // Each block is a form number and then a copy, two bytes each. The second block, 11 and 2, has
  // two different nonzero values, so reading them in the wrong order would fail.
  const ListBytes stored = ByteWriter().U8(kOwnsRecords).I32(2).I16(9).I16(0).I16(11).I16(2).Get();
  TToolBarList toolbar;
  EXPECT_EQ(LoadFrom(toolbar, stored), 0);
  ASSERT_EQ(toolbar.Count(), 2);
  EXPECT_EQ(toolbar.Items(1)->FormNo, 11);
  EXPECT_EQ(toolbar.Items(1)->Copy, 2);
  EXPECT_EQ(SavedBytes(toolbar), stored);
}

TEST(ModuleListsStoredFormTest, AnOwnershipByteOtherThanRecordsIsRefused) {
  // Everything after the first byte is a valid monitor entry, so the ownership byte alone can be
  // the cause of the refusal. The list must still be empty after the exception, which means that
  // no entry may be added before the byte is checked.
  for (std::uint8_t ownership : {std::uint8_t{kOwnsObjects}, std::uint8_t{kOwnsNothing}, std::uint8_t{0xFF}}) {
    const ListBytes stored = ByteWriter().U8(ownership).I32(1).Str("Taxable income").Str("SASummary[02]").Get();
    TMonitorList monitors;
    EXPECT_THROW(LoadFrom(monitors, stored), EReadError) << int(ownership);
    EXPECT_EQ(monitors.Count(), 0);
  }
}

TEST(ModuleListsStoredFormTest, ShortOrOverCountedResourcesRaiseTheReadError) {
  const ListBytes whole =
      ByteWriter().U8(kOwnsRecords).I32(1).Str("Core return (SA100)").U8(0).I16(11).I32(0x404A).Get();
  TShortCutList cut;
  // Dropping the last byte leaves three of the four bytes of the key code. The caption and the
  // other fields are whole, so the error has to come from the very last read.
  EXPECT_THROW(LoadFrom(cut, ListBytes(whole.begin(), whole.end() - 1)), EReadError);
  // The count promises a million entries, but the data holds one. The load has to fail with the
  // read error and may not return a shorter list.
  const ListBytes overCounted = ByteWriter().U8(kOwnsRecords).I32(1000000).Str("x").U8(0).I16(1).I32(0).Get();
  TShortCutList huge;
  EXPECT_THROW(LoadFrom(huge, overCounted), EReadError);
}

// ---- lookups ----

TEST(ContextMapperTest, LooksUpNamesAndNumbers) {
  TContextIDMapper contexts;
  // The names go in out of order: IDD_BANK is inserted before IDD_ADDRESS. The sorted list is
  // IDD_ACCOUNTING_PERIOD, IDD_ADDRESS, IDD_BANK, so the answer for 9 below depends on the sorted
  // position and not on which entry was added last.
  contexts.Insert(NewRecord<TContextIDMapItem>("IDD_ACCOUNTING_PERIOD", 3));
  contexts.Insert(NewRecord<TContextIDMapItem>("IDD_BANK", 9));
  contexts.Insert(NewRecord<TContextIDMapItem>("IDD_ADDRESS", 9));
  // Names are matched without regard to case. An unknown name gives -1 and an unknown number gives
  // an empty name, so neither lookup throws.
  EXPECT_EQ(contexts.GetContextId("idd_accounting_period"), 3);
  EXPECT_EQ(contexts.GetContextId("IDD_NOWHERE"), -1);
  // Two names share 9: the later one in the list (sorted by name) answers.
  EXPECT_EQ(contexts.GetContextName(9), "IDD_BANK");
  EXPECT_EQ(contexts.GetContextName(4), "");
}

TEST(KeyWordListTest, KeywordsAreSortedWithoutCaseAndDuplicatesDropped) {
  // The text has four lines, but "Alpha" and "alpha" are one keyword, so only three lists of forms
  // follow it. These lists are in the order of the sorted keywords, not of the text: 11 and 12 go
  // to Alpha although beta is the first line. Matching them to the text lines would give beta the
  // forms of Alpha.
  const std::string text = "beta\r\nAlpha\r\nalpha\r\ngamma\r\n";
  const ListBytes stored = ByteWriter()
                               .I32(static_cast<std::int32_t>(text.size()))
                               .Bytes(ListBytes(text.begin(), text.end()))
                               .I32(2)
                               .I32(11)
                               .I32(12)  // Alpha
                               .I32(1)
                               .I32(20)  // beta
                               .I32(0)   // gamma
                               .Get();
  TKeyWordList keywords;
  EXPECT_EQ(LoadFrom(keywords, stored), 0);
  ASSERT_EQ(keywords.Count(), 3);
  // Of two spellings that differ only in case, the first one in the text is kept.
  EXPECT_EQ(keywords.Strings(0), "Alpha");
  EXPECT_EQ(keywords.Strings(1), "beta");
  EXPECT_EQ(keywords.Strings(2), "gamma");
  // A keyword without forms has an empty list and not a null one, as the count of 0 for gamma
  // below shows.
  ASSERT_NE(keywords.Forms(0), nullptr);
  EXPECT_EQ(keywords.Forms(0)->Count(), 2);
  EXPECT_EQ(keywords.Forms(0)->Value(1), 12);
  EXPECT_EQ(keywords.Forms(1)->Value(0), 20);
  EXPECT_EQ(keywords.Forms(2)->Count(), 0);
  EXPECT_EQ(keywords.IndexOf("GAMMA"), 2);
  EXPECT_EQ(keywords.IndexOf("delta"), -1);

  // Written back: the sorted keywords, each ended by CR LF, then their forms.
  const std::string sorted = "Alpha\r\nbeta\r\ngamma\r\n";
  // The length in front is that of the text as written now. The stored text had 27 bytes, and
  // without the second spelling of alpha it has 20, so the old length cannot be reused.
  EXPECT_EQ(SavedBytes(keywords), ByteWriter()
                                      .I32(static_cast<std::int32_t>(sorted.size()))
                                      .Bytes(ListBytes(sorted.begin(), sorted.end()))
                                      .I32(2)
                                      .I32(11)
                                      .I32(12)
                                      .I32(1)
                                      .I32(20)
                                      .I32(0)
                                      .Get());
  // The first load changed the order and dropped a line. Loading the saved bytes again shows that
  // the written form is stable: a second save gives the same bytes.
  TKeyWordList again;
  EXPECT_EQ(LoadFrom(again, SavedBytes(keywords)), 0);
  ASSERT_EQ(again.Count(), 3);
  EXPECT_EQ(again.Forms(0)->Value(0), 11);
  EXPECT_EQ(SavedBytes(again), SavedBytes(keywords));
}

TEST(KeyWordListTest, LengthBeyondTheResourceRaisesTheReadError) {
  TKeyWordList keywords;
  // The text length says 100, but only four bytes follow it.
  EXPECT_THROW(LoadFrom(keywords, ByteWriter().I32(100).I32(0).Get()), EReadError);
  TKeyWordList missingForms;
  // Here the text is complete with its single letter, and the data ends where the number of forms
  // for that keyword should be.
  EXPECT_THROW(LoadFrom(missingForms, ByteWriter().I32(1).U8('a').Get()), EReadError);
}

TEST(PlugInRegistryTest, InstanceIsMadeOnceOnFirstUse) {
  // A static counter can be used in the factory without a capture. It keeps its value between runs
  // in one process, so it is set to zero again before use.
  static int made = 0;
  made = 0;
  TPlugInRegistry registry;
  registry.Register("TEmploymentList", [] {
    ++made;
    return std::make_unique<TFieldPlugIn>();
  });
  // A name may be registered without a factory. Asking for its instance then gives null, the same
  // answer as for a name that was never registered.
  registry.Register("TSA100Worksheets", nullptr);
  ASSERT_NE(registry.Find("temploymentlist"), nullptr);
  // Finding an entry must not create its plug-in. The order matters here: this check has to come
  // before the first GetInstance call, which fills Instance.
  EXPECT_EQ(registry.Find("temploymentlist")->Instance, nullptr);
  TFieldPlugIn* first = registry.GetInstance("TEmploymentList");
  ASSERT_NE(first, nullptr);
  // The same pointer for another spelling and a count of 1 show that the instance is kept in the
  // entry and that the name is matched without case.
  EXPECT_EQ(registry.GetInstance("TEMPLOYMENTLIST"), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(registry.GetInstance("TSA100Worksheets"), nullptr);
  EXPECT_EQ(registry.GetInstance("TUnknown"), nullptr);
  EXPECT_EQ(registry.Find(""), nullptr);
}

// ---- settings store ----

class ModuleListsSettingsTest : public ::testing::Test {
 protected:
  // These names stand for the forms in both directions: writing a tool bar turns 11 into "SA100",
  // and reading turns a stored name back into its number.
  void SetUp() override { formSet_.templateNames = {{9, "SAInfo"}, {11, "SA100"}, {66, "SA101"}}; }

  // Members are constructed in the order of their declaration and destroyed in reverse, so the
  // temporary home exists before the other members and outlasts them.
  platform::testing::TempHome home_;  // the settings store lands there
  FakeFormSet formSet_;
  TMemIniFile ini_{""};
};

TEST_F(ModuleListsSettingsTest, MonitorsRoundTripThroughTheRegistry) {
  TMonitorList monitors;
  monitors.Add(NewRecord<TMonitorItem>("Total income", "SASummary[00]", std::uint8_t{2}));
  monitors.Add(NewRecord<TMonitorItem>("Tax owing (overpaid)", "SASummary[28]", std::uint8_t{0}));
  TRegistry registry;
  monitors.WriteRegistry(registry, "\\Software\\Orvane\\Fiscora2003\\Monitors");

  TRegistry check;
  // Items are numbered from 0, so the second monitor is under Item1. Each path starts with a
  // backslash and is complete, and the false argument means that a missing key is not created, so
  // the check cannot produce what it looks for.
  ASSERT_TRUE(check.OpenKey("\\Software\\Orvane\\Fiscora2003\\Monitors\\Item1", false));
  EXPECT_EQ(check.ReadString("Formula"), "SASummary[28]");
  ASSERT_TRUE(check.OpenKey("\\Software\\Orvane\\Fiscora2003\\Monitors", false));
  EXPECT_EQ(check.GetDataType("Count"), TRegDataType::rdInteger);

  TMonitorList read;
  // An entry is already in the list before reading. The count of 2 afterwards, not 3, shows that
  // reading replaces the content and does not append to it.
  read.Add(NewRecord<TMonitorItem>("old", "x", std::uint8_t{0}));
  TRegistry reader;
  read.ReadRegistry(reader, "\\Software\\Orvane\\Fiscora2003\\Monitors");
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(0)->Description, "Total income");
  // The type 2 comes back here, unlike in the stored form of the module definition, which leaves
  // it out.
  EXPECT_EQ(read.Items(0)->MonitorType, 2);
  EXPECT_EQ(read.Items(1)->Formula, "SASummary[28]");
}

TEST_F(ModuleListsSettingsTest, MonitorKeysThatAreMissingOrIncomplete) {
  TMonitorList monitors;
  monitors.Add(NewRecord<TMonitorItem>("kept", "x", std::uint8_t{0}));
  TRegistry registry;
  monitors.ReadRegistry(registry, "\\Software\\Orvane\\Nowhere");
  EXPECT_EQ(monitors.Count(), 1);  // no key: nothing changes

  // "Count" 2 with only one item key, and that one without a Type.
  ASSERT_TRUE(registry.OpenKey("\\Software\\Orvane\\M\\Item0", true));
  registry.WriteString("Description", "Only");
  ASSERT_TRUE(registry.OpenKey("\\Software\\Orvane\\M", false));
  registry.WriteInteger("Count", 2);
  monitors.ReadRegistry(registry, "\\Software\\Orvane\\M");
  // The count is 2 although "kept" was in the list before, so the old entry is gone. Item0 takes
  // the type 0 for its missing value, and the missing Item1 becomes an entry with empty text.
  ASSERT_EQ(monitors.Count(), 2);
  EXPECT_EQ(monitors.Items(0)->Description, "Only");
  EXPECT_EQ(monitors.Items(0)->MonitorType, 0);
  EXPECT_EQ(monitors.Items(1)->Description, "");

  // A key without "Count" is damaged: the registry error reaches the caller.
  ASSERT_TRUE(registry.OpenKey("\\Software\\Orvane\\NoCount", true));
  EXPECT_THROW(monitors.ReadRegistry(registry, "\\Software\\Orvane\\NoCount"), ERegistryException);
  // The list still has its two entries, so the count must be read before the list is emptied.
  EXPECT_EQ(monitors.Count(), 2);
}

// A list whose count is far beyond what its settings hold ("Count" of
// 2147483647, damaged or made by hand) reads as many entries as they hold:
// before, the monitors were read, and their keys made, item by item up to
// the count, and the start never ended.
TEST_F(ModuleListsSettingsTest, ACountBeyondTheEntriesHeldReadsNoMoreThanThoseEntries) {
  constexpr std::int32_t kHuge = 0x7FFFFFFF;
  TRegistry registry;
  // One real item is stored beside the largest Int32 as the count.
  ASSERT_TRUE(registry.OpenKey("\\Software\\Orvane\\Huge\\Item0", true));
  registry.WriteString("Description", "Only");
  ASSERT_TRUE(registry.OpenKey("\\Software\\Orvane\\Huge", false));
  registry.WriteInteger("Count", kHuge);
  TMonitorList monitors;
  monitors.ReadRegistry(registry, "\\Software\\Orvane\\Huge");
  // The limit is at most 2 and not exactly 1, because a bound may be taken from the number of
  // names present. In the tool bar section below these are "Count" and "Button0", two names for
  // one button.
  EXPECT_LE(monitors.Count(), 2);
  EXPECT_EQ(monitors.Items(0)->Description, "Only");
  TRegistry check;
  // Reading must leave the store as it was. A reader that opened item keys with permission to
  // create them would leave an Item1 here.
  EXPECT_FALSE(check.KeyExists("\\Software\\Orvane\\Huge\\Item1"));

  ini_.WriteInteger("ToolBar\\", "Count", kHuge);
  ini_.WriteString("ToolBar\\", "Button0", "sa101");
  TToolBarList toolbar(&formSet_);
  toolbar.ReadRegistry(ini_);
  EXPECT_LE(toolbar.Count(), 2);
  EXPECT_EQ(toolbar.Items(0)->FormNo, 66);

  // The list of strings has the same limit, with "Count" and "Item0" in its section.
  ini_.WriteInteger("Templates", "Count", kHuge);
  ini_.WriteString("Templates", "Item0", "Dear %s");
  TRegistryStringList templates;
  templates.ReadRegistry(ini_, "Templates");
  EXPECT_LE(templates.Count(), 2);
  EXPECT_EQ(templates.Strings(0), "Dear %s");
}

TEST_F(ModuleListsSettingsTest, ToolbarIsStoredByFormName) {
  TToolBarList toolbar(&formSet_);
  toolbar.Add(NewRecord<TToolBarButton>(std::int16_t{9}, std::int16_t{0}));
  toolbar.Add(NewRecord<TToolBarButton>(std::int16_t{11}, std::int16_t{0}));
  toolbar.WriteRegistry(ini_);
  // The default of -1 cannot be a real count, so a missing value would not pass for a stored one.
  EXPECT_EQ(ini_.ReadInteger("ToolBar\\", "Count", -1), 2);
  EXPECT_EQ(ini_.ReadString("ToolBar\\", "Button1", ""), "SA100");

  // The stored names are replaced by one in another case and one that no form has. The first must
  // give 66, the number of SA101. The second keeps its place in the list as a button with form
  // number -1, so the count stays 2.
  ini_.WriteString("ToolBar\\", "Button0", "sa101");
  ini_.WriteString("ToolBar\\", "Button1", "NoSuchForm");
  TToolBarList read(&formSet_);
  read.ReadRegistry(ini_);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(0)->FormNo, 66);
  EXPECT_EQ(read.Items(1)->FormNo, -1);  // what FindUniqueName answers for an unknown name
  EXPECT_EQ(read.Items(1)->Copy, 0);
}

TEST_F(ModuleListsSettingsTest, ToolbarCountMissingKeepsButtonsAndZeroEmpties) {
  TToolBarList toolbar(&formSet_);
  toolbar.Add(NewRecord<TToolBarButton>(std::int16_t{9}, std::int16_t{0}));
  // Nothing has been written to the section yet, so the count is missing and the button stays.
  // This call has to come before the zero is written, since a stored zero is a valid count and
  // empties the list.
  toolbar.ReadRegistry(ini_);
  EXPECT_EQ(toolbar.Count(), 1);
  ini_.WriteInteger("ToolBar\\", "Count", 0);
  toolbar.ReadRegistry(ini_);
  EXPECT_EQ(toolbar.Count(), 0);
}

TEST_F(ModuleListsSettingsTest, StringListRoundTripAndMissingItems) {
  TRegistryStringList list;
  list.Add("Dear %s");
  list.Add("Regards");
  list.WriteRegistry(ini_, "EmailTemplateList");
  EXPECT_EQ(ini_.ReadString("EmailTemplateList", "Item1", ""), "Regards");

  // The count is raised to 3 while only Item0 and Item1 exist. The missing third string is read as
  // empty and is not skipped, so the positions of the strings do not shift.
  ini_.WriteInteger("EmailTemplateList", "Count", 3);
  TRegistryStringList read;
  read.Add("stale");
  read.ReadRegistry(ini_, "EmailTemplateList");
  ASSERT_EQ(read.Count(), 3);
  EXPECT_EQ(read.Strings(0), "Dear %s");
  EXPECT_EQ(read.Strings(2), "");

  TRegistryStringList none;
  none.Add("stale");
  // A section that does not exist empties this list. The tool bar differs: without a count it
  // keeps its buttons.
  none.ReadRegistry(ini_, "Nothing");
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
