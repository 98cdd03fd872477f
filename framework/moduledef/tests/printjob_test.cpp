// Printer classes and print jobs: their stored forms in the module index,
// the ordering of a job's forms and the job's settings in the settings store.
#include "framework/moduledef/printjob.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

#include "base/language.h"
#include "base/meminifile.h"
#include "base/regini.h"
#include "base/testing/localescope.h"
#include "framework/moduledef/printers.h"
#include "framework/moduledef/tests/fakeformset.h"
#include "platform/testing/temphome.h"

namespace {

// ---- printer classes ----

ListBytes PrinterBytes() {
  // The layout is a 32-bit count without an ownership byte before it, then per printer a name, its
  // string number, six 16-bit values and six closing bytes. The count must match the number of
  // pairs in the loop below.
  ByteWriter writer;
  writer.I32(2);
  for (auto [name, number] : {std::pair{"SA jacket", 71}, std::pair{"SA forms", 72}}) {
    writer.Str(name).I32(number);
    for (std::int16_t value : {0, 1, 200, 200, 50, 50}) writer.I16(value);
    writer.I32(0).I16(0);
  }
  return writer.Get();
}

TEST(PrinterClassesTest, StoredWithoutOwnershipByteAndRoundTrip) {
  TKBPrinterCollection printers;
  EXPECT_EQ(LoadFrom(printers, PrinterBytes()), 0);
  ASSERT_EQ(printers.Count(), 2);
  EXPECT_EQ(printers.Items(1)->Name, "SA forms");
  EXPECT_EQ(printers.Items(1)->NameString, 72);
  // Index 4 counts bytes, not values: 0 and 1 fill bytes 0 to 3, so byte 4 is the low byte of the
  // third value, 200.
  EXPECT_EQ(printers.Items(0)->Settings[4], 200);
  EXPECT_EQ(SavedBytes(printers), PrinterBytes());
}

TEST(PrinterClassesTest, ShortOrOverCountedListRaisesTheReadError) {
  ListBytes bytes = PrinterBytes();
  // The byte removed belongs to the last printer's closing 16-bit value, so the list breaks off
  // inside its final record.
  bytes.pop_back();
  TKBPrinterCollection cut;
  EXPECT_THROW(LoadFrom(cut, bytes), EReadError);
  bytes = PrinterBytes();
  // Byte 0 is the low byte of the little-endian count, which turns 2 into 3.
  bytes[0] = 3;  // one more printer than the bytes hold
  TKBPrinterCollection over;
  EXPECT_THROW(LoadFrom(over, bytes), EReadError);
}

class PrinterSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadFrom(printers_, PrinterBytes()); }

  platform::testing::TempHome home_;  // the settings store lands there
  TKBPrinterCollection printers_;
};

TEST_F(PrinterSettingsTest, HandlersSeeEachPrinterInOrder) {
  const std::string key = "\\Software\\Orvane\\Fiscora2003\\Printers";
  // The write pass stores a text under each printer's name; the read pass below collects them,
  // which proves that the handler gets the matching name and that the printers come in list order.
  EXPECT_TRUE(printers_.WritePrinterSettings(
      key, [](TRegIniFile& settings, const std::string& name, TKBPrinterInformation& printer) {
        settings.WriteString(name, "PrinterName", "Printer for " + name);
        printer.DeviceMode = "written";
      }));
  std::vector<std::string> seen;
  EXPECT_TRUE(printers_.ReadPrinterSettings(
      key, true,
      [&](TRegIniFile& settings, const std::string& name, TKBPrinterInformation&, bool useDefault, std::int32_t mode) {
        EXPECT_TRUE(useDefault);
        // The flag given to ReadPrinterSettings reaches the handler unchanged and also decides the
        // mode: true gives 2 here, false gives 0 in the call below.
        EXPECT_EQ(mode, 2);
        seen.push_back(settings.ReadString(name, "PrinterName", ""));
      }));
  EXPECT_EQ(seen, (std::vector<std::string>{"Printer for SA jacket", "Printer for SA forms"}));
  printers_.ReadPrinterSettings(
      key, false,
      [](TRegIniFile&, const std::string&, TKBPrinterInformation&, bool, std::int32_t mode) { EXPECT_EQ(mode, 0); });
}

TEST_F(PrinterSettingsTest, FailingHandlerEndsTheWalkQuietly) {
  int calls = 0;
  // Starts as true so that the false expected below can only come from the call.
  bool done = true;
  EXPECT_NO_THROW(done = printers_.ReadPrinterSettings(
                      "\\Software\\Orvane\\P", false,
                      [&](TRegIniFile&, const std::string&, TKBPrinterInformation&, bool, std::int32_t) {
                        ++calls;
                        throw Exception("no such printer");
                      }));
  EXPECT_FALSE(done);
  // Two printers are loaded, so a single call shows that the exception stopped the walk at the
  // first instead of moving on to the second.
  EXPECT_EQ(calls, 1);
}

// ---- print jobs ----

// Forms 11 (SA100), 30 (SA101) and 40 (SA102); copy names from module
// strings 75 to 80.
class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    formSet_.templateNames = {{11, "SA100"}, {30, "SA101"}, {40, "SA102"}};
    for (std::int32_t n = 75; n <= 80; ++n) formSet_.moduleStrings[n] = "Copy " + std::to_string(n);
    job_.Name = "SAPaperV2";
    job_.DefaultJobCondition = "(SAInfo.B[5]=0)";
    job_.JobCondition = job_.DefaultJobCondition;
    job_.CaptionString = 74;
    job_.Option = 1;
    // Every setting gets its own value, its index plus one, so a mixed-up index shows. This is
    // where the numbers in the tests come from: psPrintColumn is 1, psPDFSets 4, psFourPerPage 6
    // and psIRMarkColumn 8.
    for (int s = 0; s < kPrintJobSettingCount; ++s) job_.Settings[s] = {s + 1, s + 1};
    job_.CopyNameStrings = {75, 76, 77, 78, 79, 80};
    job_.CopyNames.SetString(0, "Copy for your records");
    job_.CopyNames.SetString(1, "Copy for Inland Revenue");
    // Copy bits 3 set bits 0 and 1, which stand for copies 1 and 2 and make the item's name
    // "SA100-1,2"; items with no bits go by the plain form name. The high half of the group key is
    // the page group, so forms 30 and 40 share one.
    AddItem(job_, 0x00000000, 3, 11, 1, 0);
    AddItem(job_, 0x00010000, 0, 30, 1, 0x10000);
    AddItem(job_, 0x00010001, 0, 40, 0, 0x10001);
  }

  static TPrintJobItem* AddItem(TPrintJob& job, std::int32_t groupKey, std::int32_t copyBits, std::int16_t form,
                                std::int16_t defaultSelection, std::int32_t position) {
    // The default selection is passed twice because it also fills the current Selection, so a new
    // item starts out at its default. The job owns the record once it is inserted; the pointer
    // returned is just for looking at it.
    auto* item = NewRecord<TPrintJobItem>(groupKey, copyBits, form, defaultSelection, position, defaultSelection);
    job.Insert(item);
    return item;
  }

  std::vector<std::int32_t> Positions() const {
    std::vector<std::int32_t> positions;
    for (std::int32_t i = 0; i < job_.Count(); ++i) positions.push_back(job_.Items(i)->Position);
    return positions;
  }

  std::vector<std::int16_t> Forms(const TPrintJob& job) const {
    std::vector<std::int16_t> forms;
    for (std::int32_t i = 0; i < job.Count(); ++i) forms.push_back(job.Items(i)->FormNo);
    return forms;
  }

  base::testing::LocaleScope language_{kLocaleEnglishUK};
  // Must be declared before job_, which keeps a pointer to it.
  FakeFormSet formSet_;
  TPrintJob job_{&formSet_};
  TMemIniFile ini_{""};
};

TEST_F(PrintJobTest, StoredLayoutInTheModuleIndex) {
  TPrintJob small(&formSet_);
  small.Name = "SAFBIV2";
  small.DefaultJobCondition = "1";
  small.CaptionString = -1;
  small.Option = 1;
  AddItem(small, 0x00020001, 5, 11, 4, 7);
  ByteWriter expected;
  expected.U8(kDuplicatesIgnore).U8(kOwnsRecords).I32(1);
  expected.I32(0x00020001).I32(5).I16(11).I16(4).I32(7).I16(4);  // 18 bytes
  // One condition is stored, the default; a load fills JobCondition from it as well.
  expected.Str("SAFBIV2").Str("1").I32(-1);
  // A setting has a Default and a Current value but takes one number here. That number is the
  // default, and a load sets both from it.
  for (int s = 0; s < kPrintJobSettingCount; ++s) expected.I32(0);
  expected.U8(1).I32(0);                                   // no copy-name strings
  expected.U8(kDuplicatesIgnore).U8(kOwnsRecords).I32(0);  // no copy names
  EXPECT_EQ(SavedBytes(small), expected.Get());
}

TEST_F(PrintJobTest, RoundTripThroughTheFiler) {
  const ListBytes bytes = SavedBytes(job_);
  TPrintJob read(&formSet_);
  EXPECT_EQ(LoadFrom(read, bytes), 0);
  EXPECT_EQ(read.Name, "SAPaperV2");
  EXPECT_EQ(read.JobCondition, "(SAInfo.B[5]=0)");
  EXPECT_EQ(read.Settings[psIRMarkColumn].Default, 8);
  EXPECT_EQ(read.Settings[psIRMarkColumn].Current, 8);
  EXPECT_EQ(read.CopyNameStrings, job_.CopyNameStrings);
  EXPECT_EQ(read.CopyNames.GetString(1), "Copy for Inland Revenue");
  EXPECT_EQ(Forms(read), (std::vector<std::int16_t>{11, 30, 40}));
  EXPECT_EQ(SavedBytes(read), bytes);

  // One byte missing at the very end must be noticed too, not just damage near the start.
  ListBytes cut = bytes;
  cut.resize(cut.size() - 1);
  TPrintJob broken(&formSet_);
  EXPECT_THROW(LoadFrom(broken, cut), EReadError);
}

// The items a load reads lie side by side; one inserted later is a record
// of its own, and each is freed as it was made.
TEST_F(PrintJobTest, LoadedItemsLieInOneBlockBesideLaterOnes) {
  TPrintJob read(&formSet_);
  ASSERT_EQ(LoadFrom(read, SavedBytes(job_)), 0);
  ASSERT_EQ(read.Count(), 3);
  // The addresses are compared as integers because subtracting pointers is defined only within one
  // array.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(read.Items(1)) - reinterpret_cast<std::uintptr_t>(read.Items(0)),
            sizeof(TPrintJobItem));
  AddItem(read, 0x00020000, 0, 50, 1, 0x20000);
  // Index 0 is form 11, a record inside the loaded block. After it is gone the list is 30, 40, 50,
  // so index 2 is form 50, the record made on its own; both ways of freeing are exercised.
  read.FreeAt(0);
  read.FreeAt(2);
  EXPECT_EQ(Forms(read), (std::vector<std::int16_t>{30, 40}));
  read.FreeAll();
  // A list that was emptied must be able to load again into a new block.
  EXPECT_EQ(LoadFrom(read, SavedBytes(job_)), 0);
  EXPECT_EQ(Forms(read), (std::vector<std::int16_t>{11, 30, 40}));
}

TEST_F(PrintJobTest, ListReadsEachJobItself) {
  TPrintJobList jobs(&formSet_);
  // The list takes over the new job and frees it; ObjectItem wraps the pointer as an owned object.
  jobs.Insert(ObjectItem(new TPrintJob(&formSet_)));
  LoadFrom(*jobs.Jobs(0), SavedBytes(job_));
  const ListBytes bytes = SavedBytes(jobs);
  // In the list of jobs the ownership byte comes first, whereas a job's own items start with the
  // duplicates byte.
  EXPECT_EQ(bytes[0], kOwnsObjects);
  TPrintJobList read(&formSet_);
  EXPECT_EQ(LoadFrom(read, bytes), 0);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Jobs(0)->Name, "SAPaperV2");
  // The form set is not part of the stored bytes, so the list must pass its own to the jobs it
  // creates while reading.
  EXPECT_EQ(read.Jobs(0)->FormSet, &formSet_);
  EXPECT_EQ(SavedBytes(read), bytes);
}

TEST_F(PrintJobTest, RenumberStartsEachPageGroupAtTheNextMultipleOf0x100000) {
  TPrintJob job;
  AddItem(job, 0x00000000, 0, 1, 0, 0);
  AddItem(job, 0x00000005, 0, 2, 0, 3);
  AddItem(job, 0x00000009, 0, 3, 0, 8);
  AddItem(job, 0x00010000, 0, 4, 0, 0x10000);
  AddItem(job, 0x00010002, 0, 5, 0, 0x10007);
  job.Renumber();
  std::vector<std::int32_t> positions;
  for (std::int32_t i = 0; i < job.Count(); ++i) positions.push_back(job.Items(i)->Position);
  // Keys 0, 5 and 9 have high half 0 and close up to 0, 1, 2. Keys 0x10000 and 0x10002 have high
  // half 1, so they start at 0x100000 and count on from there.
  EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 1, 2, 0x100000, 0x100001}));
  EXPECT_EQ(Forms(job), (std::vector<std::int16_t>{1, 2, 3, 4, 5}));
}

TEST_F(PrintJobTest, RenumberPlacesUnplacedItemsAfterTheirPredecessor) {
  TPrintJob job;
  for (std::int16_t form = 1; form <= 4; ++form) {
    // Forms 1 to 3 share page group 1, form 4 is alone in page group 3.
    AddItem(job, form == 4 ? 0x00030000 : 0x00010000, 0, form, 0, form * 0x10000);
  }
  // As reading settings leaves them, in the module's order: form 1 moved to
  // the end by the user, form 2 kept, forms 3 and 4 not placed yet.
  job.Items(0)->Position = 0x50000;
  job.Items(1)->Position = 0x10000;
  // The top bit makes the position negative, which marks an item as not placed yet. The cast is
  // needed because the value does not fit a signed 32-bit literal.
  job.Items(2)->Position = static_cast<std::int32_t>(0x80000003u);
  job.Items(3)->Position = static_cast<std::int32_t>(0x80000004u);
  job.Renumber();
  // Form 3 follows form 2 in its page group; form 4 starts the next group.
  EXPECT_EQ(Forms(job), (std::vector<std::int16_t>{2, 3, 4, 1}));
  std::vector<std::int32_t> positions;
  for (std::int32_t i = 0; i < job.Count(); ++i) positions.push_back(job.Items(i)->Position);
  // A new multiple starts wherever the page group differs from the item before. Form 1 has the
  // same group as forms 2 and 3 but now stands behind form 4, so it gets 0x200000 and does not
  // rejoin them.
  EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 1, 0x100000, 0x200000}));
}

TEST_F(PrintJobTest, SettingsRoundTripByFormName) {
  job_.Items(0)->Selection = 2;
  job_.Settings[psDuplexSets].Current = 42;
  // This setting is not written to the store, so 99 must be gone after the reload.
  job_.Settings[psIRMarkColumn].Current = 99;
  job_.TakeSnapShot = true;
  job_.StatusAfter = 7;
  job_.JobCondition = "1";
  job_.WriteSettings(ini_);

  const std::string selection = "FormSelection\\SAPaperV2";
  const std::string settings = selection + "\\Settings";
  EXPECT_EQ(ini_.ReadInteger(selection, "SA100-1,2", -1), 2);
  EXPECT_EQ(ini_.ReadInteger(selection, "SA100-1,2\\Position", -1), 0);
  // The item was added at 0x10001 and is stored as 0x100001, so the positions written are the
  // renumbered ones.
  EXPECT_EQ(ini_.ReadInteger(selection, "SA102\\Position", -1), 0x100001);
  EXPECT_EQ(ini_.ReadString(settings, "StatusAfter", ""), "Printed");
  EXPECT_EQ(ini_.ReadString(settings, "CopyName0", ""), "Copy for your records");
  EXPECT_FALSE(ini_.ValueExists(settings, "IRMarkColumn"));

  TPrintJob read(&formSet_);
  // The saved bytes carry the defaults of the settings, so the 42 found below can only come from
  // the settings store.
  LoadFrom(read, SavedBytes(job_));
  read.ReadSettings(ini_);
  EXPECT_EQ(read.Items(0)->Selection, 2);
  EXPECT_EQ(read.Settings[psDuplexSets].Current, 42);
  EXPECT_EQ(read.Settings[psIRMarkColumn].Current, 8);  // never written: back to its default
  EXPECT_TRUE(read.TakeSnapShot);
  EXPECT_EQ(read.StatusAfter, 7);
  EXPECT_EQ(read.JobCondition, "1");
  EXPECT_EQ(read.CopyNames.GetString(1), "Copy for Inland Revenue");
  EXPECT_EQ(read.CopyNames.GetString(2), "");  // an empty name was written
}

TEST_F(PrintJobTest, ReadingSettingsFillsGapsFromDefaultsAndModuleStrings) {
  const std::string selection = "FormSelection\\SAPaperV2";
  const std::string settings = selection + "\\Settings";
  ini_.WriteInteger(selection, "SA100", 1);   // stored without copy numbers
  ini_.WriteInteger(selection, "SA101", -5);  // negative: Selection unchanged
  // This marker means that the module's string is to be used, so copy name 0 becomes string 75 and
  // not the marker itself.
  ini_.WriteString(settings, "CopyName0", "/%%%^^^%%%\\");
  ini_.WriteString(settings, "CopyName1", "Mine");
  ini_.WriteString(settings, "StatusAfter", "Ready for nothing");
  job_.Items(1)->Selection = 3;
  // Set to 5 first to show that an unknown status text resets the value to 0 instead of leaving it
  // alone.
  job_.StatusAfter = 5;
  job_.ReadSettings(ini_);
  EXPECT_EQ(job_.Items(0)->Selection, 1);
  EXPECT_EQ(job_.Items(1)->Selection, 3);
  EXPECT_EQ(job_.CopyNames.GetString(0), "Copy 75");
  EXPECT_EQ(job_.CopyNames.GetString(1), "Mine");
  EXPECT_EQ(job_.CopyNames.GetString(5), "Copy 80");  // missing value: the default marker
  EXPECT_EQ(job_.StatusAfter, 0);
  EXPECT_EQ(job_.Settings[psPDFSets].Current, 4);
  EXPECT_EQ(job_.JobCondition, "(SAInfo.B[5]=0)");
  // No positions stored: the items keep their order, renumbered.
  EXPECT_EQ(Forms(job_), (std::vector<std::int16_t>{11, 30, 40}));
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{0, 0x100000, 0x100001}));
}

TEST_F(PrintJobTest, JobWithoutCopyNamesOfItsOwnTakesModuleStrings) {
  // A caption of -1 makes the job take its copy names from the module strings: the stored
  // "Ignored" is not read, and WriteSettings does not overwrite it either.
  job_.CaptionString = -1;
  job_.CopyNameStrings = {75, 76};
  ini_.WriteString("FormSelection\\SAPaperV2\\Settings", "CopyName0", "Ignored");
  job_.ReadSettings(ini_);
  EXPECT_EQ(job_.CopyNames.GetString(0), "Copy 75");
  EXPECT_EQ(job_.CopyNames.GetString(2), "");  // beyond the list
  job_.WriteSettings(ini_);
  EXPECT_EQ(ini_.ReadString("FormSelection\\SAPaperV2\\Settings", "CopyName0", ""), "Ignored");
}

TEST_F(PrintJobTest, StatusAfterNames) {
  struct Case {
    const char* text;
    std::uint8_t status;
  };
  // The match ignores case, and an unknown or empty text gives 0. Those two cases come after 9, so
  // a 0 cannot be left over from the case before.
  for (const Case& c : {Case{"Printed", 7}, Case{"printed", 7}, Case{"Not filing", 9}, Case{"Filed", 0}, Case{"", 0}}) {
    ini_.WriteString("FormSelection\\SAPaperV2\\Settings", "StatusAfter", c.text);
    job_.ReadSettings(ini_);
    EXPECT_EQ(job_.StatusAfter, c.status) << c.text;
  }
}

TEST_F(PrintJobTest, ResetToDefaults) {
  job_.Items(0)->Selection = 0;
  job_.Items(2)->Position = -4;
  job_.Settings[psFourPerPage].Current = 0;
  job_.JobCondition = "changed";
  job_.CopyNames.SetString(0, "Mine");
  // Brings the list into the order of the changed positions, so the reset has to restore the
  // module's order and not just the numbers.
  job_.Sort();
  job_.ResetToDefaults();
  EXPECT_EQ(Forms(job_), (std::vector<std::int16_t>{11, 30, 40}));
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{0, 0x100000, 0x100001}));
  EXPECT_EQ(job_.Items(0)->Selection, 1);
  EXPECT_EQ(job_.Settings[psFourPerPage].Current, 6);
  EXPECT_EQ(job_.JobCondition, "(SAInfo.B[5]=0)");
  // The reset takes the module string, not the name "Copy for your records" that the fixture had
  // set.
  EXPECT_EQ(job_.CopyNames.GetString(0), "Copy 75");
}

TEST_F(PrintJobTest, FindItemByNameIgnoringCase) {
  EXPECT_EQ(job_.FindItem("sa100-1,2"), job_.Items(0));
  EXPECT_EQ(job_.FindItem("SA100"), nullptr);  // the name carries the copy numbers
  EXPECT_EQ(job_.FindItem("SA102"), job_.Items(2));
}

TEST_F(PrintJobTest, AssignTakesOrderAndSelectionByName) {
  TPrintJob other(&formSet_);
  other.JobCondition = "2";
  other.StatusAfter = 8;
  other.TakeSnapShot = true;
  other.Settings[psReviewMarks].Current = 55;
  other.Settings[psIRMarkColumn].Current = 77;
  other.CopyNames.SetString(3, "Spare");
  AddItem(other, 0, 0, 40, 0, 0);  // SA102 first
  other.Items(0)->Selection = 1;
  // Copy bits 3 are needed here for a match, because items are paired by name and the name
  // includes the copy numbers.
  AddItem(other, 0, 3, 11, 0, 1);  // then SA100-1,2
  job_.Assign(other);
  EXPECT_EQ(Forms(job_), (std::vector<std::int16_t>{40, 11, 30}));
  EXPECT_EQ(job_.Items(0)->Selection, 1);
  // Taken from the other job, where this item was added with 0; the fixture had 1.
  EXPECT_EQ(job_.Items(1)->Selection, 0);
  EXPECT_EQ(job_.Items(2)->Selection, 1);  // not in Other: kept, placed after
  EXPECT_EQ(job_.JobCondition, "2");
  EXPECT_EQ(job_.StatusAfter, 8);
  EXPECT_TRUE(job_.TakeSnapShot);
  EXPECT_EQ(job_.Settings[psReviewMarks].Current, 55);
  // Like the settings store, Assign leaves this setting out: the 77 is not taken over.
  EXPECT_EQ(job_.Settings[psIRMarkColumn].Current, 8);
  EXPECT_EQ(job_.CopyNames.GetString(3), "Spare");
  // The copy names are replaced as a whole, not merged, so the fixture's name 0 is gone.
  EXPECT_EQ(job_.CopyNames.GetString(0), "");
}

TEST_F(PrintJobTest, ListAppliesSettingsToEveryJob) {
  TPrintJobList jobs(&formSet_);
  for (const char* name : {"SAPaperV2", "SAFBIV2"}) {
    auto* job = new TPrintJob(&formSet_);
    // Saving the fixture's job and loading it into a new one serves as a copy.
    LoadFrom(*job, SavedBytes(job_));
    // The name selects the section in the settings store, so the two jobs must differ in it to
    // keep their values apart.
    job->Name = name;
    jobs.Insert(ObjectItem(job));
  }
  jobs.Jobs(1)->Settings[psPrintColumn].Current = 31;
  jobs.WriteSettings(ini_);
  EXPECT_EQ(ini_.ReadInteger("FormSelection\\SAFBIV2\\Settings", "PrintColumn", -1), 31);
  EXPECT_EQ(ini_.ReadInteger("FormSelection\\SAPaperV2\\Settings", "PrintColumn", -1), 1);
  // The reset changes the jobs in memory and leaves the settings store alone, which is why the
  // read below brings 31 back.
  jobs.ResetToDefaults();
  EXPECT_EQ(jobs.Jobs(1)->Settings[psPrintColumn].Current, 1);
  jobs.ReadSettings(ini_);
  EXPECT_EQ(jobs.Jobs(1)->Settings[psPrintColumn].Current, 31);
}

}  // namespace
