// The return file through its interfaces: couples formed and split,
// clients taken over, fields written by group name, window lists, the
// automation members, client-information changes and the host's notices.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/daycount.h"
#include "framework/errors.h"
#include "framework/formset/module.h"
#include "framework/header/history.h"
#include "framework/module/windowmessages.h"
#include "framework/stream.h"
#include "framework/variantstream.h"
#include "module/client/clientoptions.h"
#include "module/client/testing/hostoptions.h"
#include "module/file/testing/returnfixture.h"
#include "platform/com/comptr.h"
#include "platform/cp1252.h"
#include "platform/testing/temphome.h"

using namespace clienttest;
using namespace filetest;

namespace {

namespace fs = std::filesystem;

// A module whose new returns are test return files bound to it.
class ReturnModule : public TKBModule {
 public:
  // Keeps only a reference to the definitions, so they must outlive the module and each file it
  // creates.
  explicit ReturnModule(FakeDefinitions& defs) : defs_(defs) {}
  // Ignores the flag it is given. The new file is put in a counted pointer before BindModule runs,
  // so that references taken and dropped while binding cannot be the last ones. The module goes in
  // twice: as a counted IUnknown, reached through IKBModule, and as a plain pointer.
  com::ComPtr<IKBFile> CreateFile(WordBool) override {
    auto* file = new TestReturnFile(defs_);
    com::ComPtr<IKBFile> held(static_cast<IKBFile*>(file));
    file->BindModule(com::ComPtr<IUnknown>(static_cast<IKBModule*>(this)), this);
    return held;
  }
  // Goes through CreateFile, so an opened file is bound to this module before any of its data is
  // read. If opening throws, the local pointer releases the half-made file on the way out.
  com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) override {
    com::ComPtr<IKBFile> file = CreateFile(kWordFalse);
    file->OpenFile(fileName, readOnly, true, false);
    return file;
  }

 private:
  FakeDefinitions& defs_;
};

// A host whose module for every file is the one given.
class ImportingServices : public PromptingServices {
 public:
  explicit ImportingServices(IKBModule* module) : module_(module) {}
  // Records the request before answering, so a test can check what the file asked for. The answer
  // is the same module whatever the name, kind or purpose.
  com::ComPtr<IKBModule> FindModuleForFile(const std::u16string& fileName, int32_t kind, int32_t purpose) override {
    asked.push_back({fileName, kind, purpose});
    return com::ComPtr<IKBModule>(module_);
  }
  struct Request {
    std::u16string fileName;
    int32_t kind, purpose;
  };
  std::vector<Request> asked;

 private:
  // A plain pointer that holds no reference of its own: the test must keep the module alive while
  // these services are in use.
  IKBModule* module_;
};

class OptionsServices : public PromptingServices {
 public:
  OptionsServices() {
    options.preparer = "JS";
    options.fileEncryption = 2;
    options.verifySaves = true;
    options.autoSaveMinutes = 2;
  }
  // Hands out the member itself, not a copy, so a test can read from options what the file
  // reported. References to it must be gone before the services object is.
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override { return com::ComPtr<IKBGlobalOptions>(&options); }
  HostOptions options;
};

// The newest entry of the client's history, or 0 when the history is empty. The client must exist:
// ClientInformation gives null for a spouse that is not there, and the result is used unchecked.
std::uint8_t LastAction(TKBFileHeader& file, std::int32_t client) {
  TClientHistory& history = file.ClientInformation(client)->History();
  return history.Count() > 0 ? history.Record(history.Count() - 1)->Action : 0;
}

// Reaches the test object behind an automation pointer. The cast to a reference throws
// std::bad_cast for any other kind of file; it holds here because ReturnModule creates
// TestReturnFile objects. The result is valid only while something still holds the file.
TestReturnFile& FileOf(const com::ComPtr<ICaprisaFile>& file) {
  return dynamic_cast<TestReturnFile&>(*file.As<IKBFile>()->GetFileObject());
}

// The order of the fields matters: folder is read from home, and module refers to defs. Files
// comes last, so it is destroyed first, while the module and definitions the files use still
// exist.
class FileInterfaceTest : public ::testing::Test {
 protected:
  void TearDown() override { files.clear(); }

  // The fixture owns the file through files, so the reference returned is good only until
  // files.clear(). Pass false for a file with no module, or for one that the test binds to a
  // module of its own.
  TestReturnFile& NewFile(bool bound = true) {
    auto* file = new TestReturnFile(defs);
    files.emplace_back(static_cast<IKBFile*>(file));
    if (bound) file->BindModule(com::ComPtr<IUnknown>(static_cast<IKBModule*>(module.Get())), module.Get());
    return *file;
  }
  // A couple named J.Smith: 1234.56 for the taxpayer, 99 for the spouse.
  TestReturnFile& Couple() {
    TestReturnFile& file = NewFile();
    file.CreateSecondClient();
    file.First().Page()->SetNumber(0, Pounds(1234.56));
    file.Second().Page()->SetNumber(0, Pounds(99));
    // Only sets the name; nothing is on disk until a test saves.
    file.SetFileName(Utf8ToWide((folder / "J.Smith.S03").string()));
    return file;
  }

  platform::testing::TempHome home;
  fs::path folder = home.Home();
  FakeDefinitions defs;
  com::ComPtr<ReturnModule> module{new ReturnModule(defs)};
  std::vector<com::ComPtr<IKBFile>> files;
};

// ---- couples -----------------------------------------------------------------------------------------------------

TEST_F(FileInterfaceTest, CoupleTakesTheOtherTaxpayerAsSpouse) {
  TestReturnFile& file = NewFile();
  TestReturnFile& other = NewFile();
  other.First().Page()->SetNumber(0, Pounds(42));
  // Taken before coupling, because the client object itself moves: the same pointer must turn up
  // afterwards as the second client of the other file, with its number changed from 0 to 1 and its
  // owner replaced.
  TKBClient* taxpayer = other.FirstClient();

  file.Couple(&other);
  EXPECT_EQ(file.GetFileKind(), 2);
  ASSERT_EQ(file.SecondClient(), taxpayer);
  EXPECT_EQ(taxpayer->GetClientNumber(), 1);
  EXPECT_EQ(taxpayer->File(), static_cast<TClientFile*>(&file));
  EXPECT_EQ(file.Second().Page()->GetNumber(0), Pounds(42));
  EXPECT_EQ(file.Get_Spouse(), &taxpayer->Interface());
  EXPECT_EQ(LastAction(file, 0), caCoupled);
  EXPECT_EQ(LastAction(file, 1), caCoupled);
  // The giving file is left with no first client at all, so First() must not be used on it from
  // here on.
  EXPECT_EQ(other.FirstClient(), nullptr);
  EXPECT_GT(file.calculations, 0);
}

TEST_F(FileInterfaceTest, CoupleChangesNothingWhenEitherHasASpouse) {
  struct Case {
    const char* name;
    // otherModule is handed to NewFile as its bound argument: true binds the other file to the
    // same module as the first, false leaves it bound to none.
    bool ownSpouse, otherSpouse, otherModule;
  };
  for (const Case& c : {Case{"own spouse", true, false, true}, Case{"other's spouse", false, true, true},
                        Case{"another module", false, false, false}}) {
    SCOPED_TRACE(c.name);
    TestReturnFile& file = NewFile();
    TestReturnFile& other = NewFile(c.otherModule);
    if (c.ownSpouse) file.CreateSecondClient();
    if (c.otherSpouse) other.CreateSecondClient();
    // Both pointers are read before the attempt. The spouse is null except in the first case, so
    // the comparison below shows both that an existing spouse is not replaced and that no new one
    // appears.
    TKBClient* spouse = file.SecondClient();
    TKBClient* taxpayer = other.FirstClient();
    EXPECT_NO_THROW(file.Couple(&other));
    EXPECT_EQ(file.SecondClient(), spouse);
    EXPECT_EQ(other.FirstClient(), taxpayer);
    EXPECT_EQ(other.GetFileKind(), c.otherSpouse ? 2 : 1);
  }
  TestReturnFile& single = NewFile();
  // Null and the file itself are ignored without an error, and the return stays single.
  EXPECT_NO_THROW(single.Couple(nullptr));
  EXPECT_NO_THROW(single.Couple(&single));
  EXPECT_EQ(single.GetFileKind(), 1);
}

TEST_F(FileInterfaceTest, UnCoupleLeavesOneClientAndANewReturnForTheSpouse) {
  TestReturnFile& couple = Couple();
  TKBClient* spouse = couple.SecondClient();
  // The new return is not in files; made is what keeps it alive, and split below is only a
  // reference into it.
  com::ComPtr<ICaprisaFile> made = couple.UnCouple();
  ASSERT_TRUE(made);

  EXPECT_EQ(couple.GetFileKind(), 1);
  EXPECT_EQ(couple.SecondClient(), nullptr);
  EXPECT_EQ(couple.ClientInformation(1), nullptr);
  EXPECT_EQ(couple.First().Page()->GetNumber(0), Pounds(1234.56));
  EXPECT_EQ(LastAction(couple, 0), caUncoupled);

  TestReturnFile& split = FileOf(made);
  EXPECT_TRUE(made->Get_FileName().empty());
  EXPECT_EQ(split.GetFileKind(), 1);
  ASSERT_EQ(split.FirstClient(), spouse);
  EXPECT_EQ(spouse->GetClientNumber(), 0);
  // The client must also report to its new file: a host pointer left on the couple would send its
  // later changes to the wrong return.
  EXPECT_EQ(spouse->Host().File, static_cast<IKBFile*>(&split));
  EXPECT_EQ(split.First().Page()->GetNumber(0), Pounds(99));
  EXPECT_EQ(LastAction(split, 0), caUncoupled);
  // The split return has no name and has never been saved, so it has to count as modified.
  EXPECT_TRUE(split.Modified());

  EXPECT_FALSE(couple.UnCouple());  // a single return has nothing to split
}

TEST_F(FileInterfaceTest, UnCoupledReturnsSaveAndReopenWithTheirOwnClients) {
  TestReturnFile& couple = Couple();
  com::ComPtr<ICaprisaFile> made = couple.UnCouple();
  const fs::path spousePath = folder / "spouse.S03";
  // The split return has no name of its own yet, so it needs one here, whereas the couple is saved
  // under the name it already has.
  made->SaveFile(Utf8ToWide(spousePath.string()));
  couple.SaveFileAs(couple.FileName(), false);

  TestReturnFile& reopened = NewFile();
  reopened.OpenFile(spousePath.string(), false);
  EXPECT_EQ(reopened.GetFileKind(), 1);
  EXPECT_EQ(reopened.First().Page()->GetNumber(0), Pounds(99));
}

TEST_F(FileInterfaceTest, AdoptingTheTaxpayerOfACoupleMovesTheFileName) {
  TestReturnFile& couple = Couple();
  // A copy made beforehand, since adoption empties the couple's name and the adopter has to end up
  // with this one.
  const std::u16string name = couple.GetFileName();
  couple.SetSurname(0, "Smith");
  couple.SetSurname(1, "Jones");
  TKBClient* spouse = couple.SecondClient();
  TestReturnFile& adopter = NewFile();

  adopter.AdoptClient(couple.GetClient());
  EXPECT_EQ(adopter.GetFileName(), name);
  EXPECT_EQ(adopter.First().Page()->GetNumber(0), Pounds(1234.56));
  EXPECT_EQ(adopter.GetSurname(0), "Smith");
  EXPECT_EQ(adopter.GetFileKind(), 1);

  EXPECT_TRUE(couple.GetFileName().empty());
  EXPECT_EQ(couple.GetFileKind(), 1);
  // The remaining spouse moves up into the first place: the same object, renumbered from 1 to 0,
  // with its surname now found at index 0 and nothing left in second place.
  EXPECT_EQ(couple.FirstClient(), spouse);
  EXPECT_EQ(spouse->GetClientNumber(), 0);
  EXPECT_EQ(couple.GetSurname(0), "Jones");
  EXPECT_EQ(couple.GetSecondClientObject(), nullptr);
  const std::vector<RecordingServices::Message>& notices = couple.host.broadcasts;
  ASSERT_FALSE(notices.empty());
  // Searches all broadcasts instead of taking the last, so the test does not depend on what else
  // is announced during the takeover.
  const auto takenOver =
      std::find_if(notices.begin(), notices.end(), [](const auto& m) { return m.Msg == msg::kTaxpayerTakenOver; });
  ASSERT_NE(takenOver, notices.end());
  // The message carries the address of the client left behind, not of the one taken.
  EXPECT_EQ(takenOver->WParam, reinterpret_cast<std::intptr_t>(&spouse->Interface()));
}

TEST_F(FileInterfaceTest, AClientOfNoReturnFileCannotBeTaken) {
  TestReturnFile& file = NewFile();
  // A null client is refused with an exception both as taxpayer and as spouse, unlike Couple,
  // which ignores a null file. The refusal leaves the file single.
  EXPECT_THROW(file.AdoptClient(nullptr), ENotSupported);
  EXPECT_THROW(file.AttachSpouse(nullptr), ENotSupported);
  EXPECT_EQ(file.GetFileKind(), 1);
}

// ---- fields by group name ----------------------------------------------------------------------------------------

TEST_F(FileInterfaceTest, SetFieldByCodeWritesByKindAndLooksUpChoiceTexts) {
  // As the results show, kind 0 writes an amount, 1 a text and 2 a choice. An amount also accepts
  // a text such as "7.25", and a choice accepts either its text or its number.
  TestReturnFile& file = NewFile();
  file.CreateSecondClient();
  struct Case {
    const char* name;
    std::int16_t client, kind, field;
    Variant value;
  };
  const Case cases[] = {
      {"amount", 0, 0, 1, Variant::FromCurrency(Pounds(12.5))},
      {"amount from a text", 0, 0, 2, Variant::FromString("7.25")},
      {"text", 0, 1, 0, Variant::FromString("Smith")},
      {"choice by text", 0, 2, 0, Variant::FromString("married")},
      {"spouse's amount", 1, 0, 0, Variant::FromCurrency(Pounds(3))},
  };
  // The value comes before kind and field in the call, though it is last in Case. The final
  // argument is the copy number; it is 0 for a group used without copies.
  for (const Case& c : cases) file.SetFieldByCode(c.client, "APAGE", c.value, c.kind, c.field, 0, 0);
  EXPECT_EQ(file.First().Page()->GetNumber(1), Pounds(12.5));
  EXPECT_EQ(file.First().Page()->GetNumber(2), Pounds(7.25));
  EXPECT_EQ(file.First().Page()->GetText(0), "Smith");
  EXPECT_EQ(file.First().Page()->GetChoice(0), 2);
  EXPECT_EQ(file.Second().Page()->GetNumber(0), Pounds(3));
  // Field 0 was not written by any case for this client, so it shows that the spouse's amount did
  // not land on the taxpayer.
  EXPECT_EQ(file.First().Page()->GetNumber(0), 0);

  // A text the choice list does not hold leaves the field as it was.
  file.SetFieldByCode(0, "APAGE", Variant::FromString("Widowed"), 2, 0, 0, 0);
  EXPECT_EQ(file.First().Page()->GetChoice(0), 2);
  file.SetFieldByCode(0, "APAGE", Variant::FromInt32(1), 2, 0, 0, 0);
  EXPECT_EQ(file.First().Page()->GetChoice(0), 1);
}

TEST_F(FileInterfaceTest, SetFieldByCodeRefusesAnUnknownGroup) {
  TestReturnFile& file = NewFile();
  try {
    file.SetFieldByCode(0, "NOSUCHGROUP", Variant::FromInt32(1), 0, 0, 0, 0);
    // Reached only when the unknown group was accepted; the catch below then never runs, so the
    // failure has to be recorded here.
    ADD_FAILURE() << "written";
  } catch (const EEvaluatorError& error) {
    EXPECT_EQ(error.Code(), kEvalGroupExpected);
    EXPECT_NE(std::string(error.what()).find("NOSUCHGROUP"), std::string::npos) << error.what();
  }
  // A copy that does not exist is not made.
  file.SetFieldByCode(0, "BSLIP", Variant::FromInt32(5), 0, 0, 0, 3);
  EXPECT_EQ(file.First().Slip()->GetCopyCount(), 0);
  // Nor is a copy number beyond a reference's range taken for a lower one.
  file.First().AddFormCopy(kSlipCombination, kSourceEntry);
  // 256 is the first number that does not fit in eight bits: cut down to a byte it would become 0
  // and overwrite copy 0, which does exist by now. The copy must therefore still hold 0.
  file.SetFieldByCode(0, "BSLIP", Variant::FromInt32(5), 0, 0, 0, 256);
  EXPECT_EQ(file.First().SlipCopy(0)->GetNumber(0), 0);
  // The same call with a copy that exists does write, which shows that the two calls before it
  // were stopped by the copy number and not by the group or field.
  file.SetFieldByCode(0, "BSLIP", Variant::FromInt32(5), 0, 0, 0, 0);
  EXPECT_EQ(file.First().SlipCopy(0)->GetNumber(0), Pounds(5));
}

// ---- window lists ------------------------------------------------------------------------------------------------

TFormWindowData WindowOf(std::int16_t client, std::uint8_t flags) {
  // Flag 0x02 marks a list that is not to be kept; with flags 0 the list replaces earlier ones.
  TFormWindowData data;
  data.Client = client;
  data.Flags = flags;
  return data;
}

TEST_F(FileInterfaceTest, AddWindowListReplacesTheClientsListsUnlessNotKept) {
  TestReturnFile& file = NewFile();
  file.AddWindowList(WindowOf(0, 0));
  file.AddWindowList(WindowOf(0, 0x02));
  EXPECT_EQ(file.GetWindowLists()->Count(), 2);  // a list not to be kept removes none

  TFileWindowList& lists = *file.GetWindowLists();
  // Built by hand and inserted directly, because the file has no second client: this stands for a
  // list left over from a spouse who is gone.
  auto* spouseList = new TWindowFormList(nullptr);
  spouseList->WindowData = WindowOf(1, 0);
  lists.Insert(ObjectItem(spouseList));
  file.AddWindowList(WindowOf(0, 0x02));
  // Two lists from before, the spouse's and this unkept one make 4: an unkept list does not clear
  // out the missing spouse's list either.
  EXPECT_EQ(lists.Count(), 4);

  // Adding a kept list removes the three lists of client 0, kept or not, and the one of client 1,
  // so of 4 + 1 only the new list is left.
  TWindowFormList* added = file.AddWindowList(WindowOf(0, 0));
  ASSERT_EQ(lists.Count(), 1);  // client 0's lists and the missing spouse's went
  EXPECT_EQ(lists.List(0), added);
}

// ---- automation members ----------------------------------------------------------------------------------------

TEST_F(FileInterfaceTest, FilePasswordIsWriteOnly) {
  TestReturnFile& file = NewFile();
  file.Set_FilePassword(u"secret");
  EXPECT_NE(file.HasFilePassword(), 0);
  EXPECT_THROW(file.Get_FilePassword(), ENotSupported);
}

TEST_F(FileInterfaceTest, ReferencesThroughTheAutomationInterfaceAreCountedByTheHost) {
  TestReturnFile& file = NewFile();
  {
    // Files.back() is the file just made. Only the automation interface raises the host's count;
    // the plain IKBFile taken from it below leaves the count at 1. The inner block ends both
    // references so that the count can be seen to return to 0.
    com::ComPtr<ICaprisaFile> automation = files.back().As<ICaprisaFile>();
    ASSERT_TRUE(automation);
    EXPECT_EQ(file.host.objectReferences, 1);
    com::ComPtr<IKBFile> plain = automation.As<IKBFile>();
    EXPECT_EQ(file.host.objectReferences, 1);
    // COM tells whether two pointers mean one object by their IUnknown, so both interfaces must
    // give the same address for it.
    EXPECT_EQ(automation.As<IUnknown>().Get(), plain.As<IUnknown>().Get());  // one identity
  }
  EXPECT_EQ(file.host.objectReferences, 0);
}

TEST_F(FileInterfaceTest, CloseFileAsksTheHostToCloseIt) {
  TestReturnFile& file = NewFile();
  file.CloseFile();
  ASSERT_FALSE(file.host.broadcasts.empty());
  EXPECT_EQ(file.host.broadcasts.back().Msg, msg::kCloseFile);
  // The cast matters: the object has several interfaces, and the address of its IKBFile part need
  // not be the address of the object. The host is given the IKBFile one.
  EXPECT_EQ(file.host.broadcasts.back().WParam, reinterpret_cast<std::intptr_t>(static_cast<IKBFile*>(&file)));
}

TEST_F(FileInterfaceTest, ImportingAFileNoModuleTakesIsNotSupported) {
  TestReturnFile& file = NewFile();
  // Refused in both situations: the host's services find no module for the file, or, after
  // SetServices(nullptr), there are no services to ask.
  EXPECT_THROW(file.ImportFile(u"/nowhere/other.T03"), ENotSupported);
  file.SetServices(nullptr);
  EXPECT_THROW(file.ImportFile(u"/nowhere/other.T03"), ENotSupported);
}

TEST_F(FileInterfaceTest, ImportFileImportsTheFirstClientOfTheHostsModuleForIt) {
  const fs::path other = folder / "other.S03";
  NewFile().SaveFileAs(other.string(), false);
  ImportingServices services(module.Get());
  TestReturnFile& file = NewFile();
  file.SetServices(&services);
  file.ImportFile(Utf8ToWide(other.string()));
  ASSERT_EQ(services.asked.size(), 1u);
  EXPECT_EQ(services.asked[0].purpose, 1);
  EXPECT_EQ(LastAction(file, 0), caImportedData);
  // The services object is local and is gone before TearDown runs, while the file still points to
  // it. The files must be released here first.
  files.clear();
}

TEST_F(FileInterfaceTest, CarryForwardCalculatesOnceAndTellsTheHost) {
  TestReturnFile& old = NewFile();
  TestReturnFile& file = NewFile();
  file.CarryForwardFrom(&old);
  // Exactly one calculation: the many values carried over must not each start their own.
  // Calculation has to be enabled again afterwards, and the change source back to entry, or later
  // typing would be treated as carried data.
  EXPECT_EQ(file.calculations, 1);
  EXPECT_TRUE(file.GetCalculationEnabled());
  EXPECT_EQ(file.FirstClient()->GetChangeSource(), kSourceEntry);
  EXPECT_EQ(file.host.Notices(msg::kFileChanged), std::vector<std::intptr_t>{1});
}

TEST_F(FileInterfaceTest, CarryForwardKeepsLastYearsPreparerOrPartnerAsTheOptionsSay) {
  // One option on and the other off, so that a mix-up of the two shows: the preparer is carried
  // over and the partner stays empty. They must be set before CarryForwardFrom reads them.
  defs.generalOptions = {{kOptionCarryforwardPreparer, true}, {kOptionCarryforwardPartner, false}};
  TestReturnFile& old = NewFile();
  old.GetClient()->Set_Preparer(u"Last preparer");
  old.GetClient()->Set_Partner(u"Last partner");
  TestReturnFile& file = NewFile();
  file.CarryForwardFrom(&old);
  EXPECT_EQ(file.GetClient()->Get_Preparer(), u"Last preparer");
  EXPECT_EQ(file.GetClient()->Get_Partner(), u"");
}

TEST_F(FileInterfaceTest, ChangeWatchRunsOnlyForAFileOpenedReadOnly) {
  const fs::path path = folder / "watched.S03";
  NewFile().SaveFileAs(path.string(), false);
  files.clear();  // the saved return no longer holds its file
  for (const bool readOnly : {false, true}) {
    TestReturnFile& file = NewFile();
    file.OpenFile(path.string(), readOnly);
    file.StartChangeWatch();
    // The watch needs both a poster and read-only access. Without a poster the call does nothing
    // and does not fail, so it can be repeated once one is set.
    EXPECT_FALSE(file.HasChangeWatch());  // no poster set
    file.SetChangePoster([](std::uint32_t, std::uintptr_t, std::intptr_t) {});
    file.StartChangeWatch();
    EXPECT_EQ(file.HasChangeWatch(), readOnly);
  }
}

TEST_F(FileInterfaceTest, ImportedDataIsRecordedAndTheSourceIsEntryAgain) {
  TestReturnFile& file = NewFile();
  TestReturnFile& source = NewFile();
  file.ImportClientData(source.GetClient());
  EXPECT_EQ(LastAction(file, 0), caImportedData);
  EXPECT_EQ(file.FirstClient()->GetChangeSource(), kSourceEntry);
  EXPECT_EQ(file.calculations, 1);
  EXPECT_EQ(file.host.Notices(msg::kFileChanged), std::vector<std::intptr_t>{1});
}

// A module that names its return and autosave extensions.
class NamingModule : public ReturnModule {
 public:
  using ReturnModule::ReturnModule;
  std::u16string GetFileExtension() override { return u".R03"; }
  std::u16string GetBackupExtension() override { return u".A03"; }
};

TEST_F(FileInterfaceTest, ModuleTextsAndExtensionsComeFromTheModule) {
  com::ComPtr<NamingModule> naming(new NamingModule(defs));
  // Made unbound, so that the naming module is the first and only module it is bound to.
  TestReturnFile& named = NewFile(false);
  named.BindModule(com::ComPtr<IUnknown>(static_cast<IKBModule*>(naming.Get())), naming.Get());
  EXPECT_EQ(named.GetModuleTextC(), u".R03");
  EXPECT_EQ(named.SuggestFileName(), u"New file.R03");
  named.SetFileName(Utf8ToWide((folder / "a.R03").string()));
  named.AutoSaveFile();
  // The autosave goes beside the return with only the extension changed: a.R03 becomes a.A03.
  EXPECT_EQ(named.AutoSaveName(), (folder / "a.A03").string());

  // A file without a module must still answer: its module text is empty and no name counts as an
  // import file.
  TestReturnFile& file = NewFile(false);
  EXPECT_TRUE(file.GetModuleTextC().empty());
  EXPECT_FALSE(file.IsImportFile(u"x.S03"));
  EXPECT_TRUE(file.IsSameFile(&file, false));
  // With the second argument true, even the file itself is not reported as the same file.
  EXPECT_FALSE(file.IsSameFile(&file, true));
  EXPECT_EQ(file.GetFileObject(), &file);
}

// ---- client information and the host ----------------------------------------------------------------------------

TEST_F(FileInterfaceTest, EditTimeDoesNotMarkTheFileModifiedButOtherItemsDo) {
  TestReturnFile& file = NewFile();
  // Cleared first, so that the checks below see only what the edit time and the surname do to the
  // flag.
  file.SetModifiedSinceSave(kWordFalse);
  file.FirstClient()->TickEditTime();
  EXPECT_EQ(file.GetInformationValue(0, ciEditTime)->GetInteger(), 1);
  EXPECT_FALSE(file.Modified());
  EXPECT_EQ(file.Get_ModifiedSinceSave(), kWordFalse);
  file.SetSurname(0, "Smith");
  EXPECT_TRUE(file.Modified());
}

TEST_F(FileInterfaceTest, ClosingTellsTheHostsOptionsAboutEachClient) {
  // Declared outside the block because the files call it while they are being closed; it has to
  // outlive them.
  OptionsServices services;
  {
    TestReturnFile& file = NewFile();
    file.SetServices(&services);
    file.CreateSecondClient();
    file.SetFileName(u"/returns/a.S03");
    file.GetInformationValue(0, ciHistoryText)->SetString("first");
    file.GetInformationValue(1, ciHistoryText)->SetString("second");
    // Drops the last reference, which closes the file and sends the reports. The reference named
    // file is dead from here on.
    files.clear();
  }
  EXPECT_EQ(services.options.changes,
            (std::vector<std::string>{"/returns/a.S03|first|33", "/returns/a.S03|second|33"}));
}

TEST_F(FileInterfaceTest, ReadOnlyAttributeOpensReadOnly) {
  const fs::path path = folder / "kept.S03";
  NewFile().SaveFileAs(path.string(), false);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  TestReturnFile& file = NewFile();
  // Read-only access is not asked for here; it follows from the missing write permission on disk.
  file.OpenFile(Utf8ToWide(path.string()), false, false, false);
  EXPECT_EQ(file.Get_ReadOnlyAccess(), kWordTrue);
  EXPECT_THROW(file.SaveFileAs(path.string(), false), EKBFileException);
  // Saving under a new name succeeds and makes the file writable again, since it now stands for
  // the copy and not for the protected original.
  file.SaveFileAs((folder / "copy.S03").string(), false);  // another name may be written
  EXPECT_EQ(file.Get_ReadOnlyAccess(), kWordFalse);
}

TEST_F(FileInterfaceTest, SavingLinksTheFamilysNamedFilesAndAnnouncesNames) {
  TestReturnFile& file = NewFile();
  TestReturnFile& named = NewFile();
  TestReturnFile& unnamed = NewFile();
  named.SetFileName(u"/returns/b.S03");
  named.SetInfoTextH(0, "B client");
  file.SetSurname(0, "Smith");
  // Three files are passed but one link is expected: the file does not link to itself, and the
  // unnamed one has no name to link to.
  const std::vector<IKBFileHeader*> family = {&file, &named, &unnamed};
  file.SaveFileAs(Utf8ToWide((folder / "a.S03").string()), &family, false, false, false, false);

  ASSERT_EQ(file.GetFileLinks()->Count(), 1);
  EXPECT_EQ(file.GetFileLinks()->Link(0)->FileName, "/returns/b.S03");
  EXPECT_EQ(file.GetFileLinks()->Link(0)->ClientText0, "B client");
  EXPECT_EQ(file.host.Notices(msg::kDisplayNameChanged),
            std::vector<std::intptr_t>{reinterpret_cast<std::intptr_t>(file.GetClient())});
  EXPECT_EQ(file.host.Notices(msg::kFileState).back(), kFileStateSaved);
}

TEST_F(FileInterfaceTest, StreamsCarryTheWholeReturn) {
  TestReturnFile& file = Couple();
  auto stream = std::make_shared<TMemoryStream>();
  // Set on purpose, so that WriteStream clearing the flag can be seen.
  file.Set_ModifiedSinceSave(kWordTrue);
  file.WriteStream(stream);
  EXPECT_EQ(file.Get_ModifiedSinceSave(), kWordFalse);
  // Writing leaves the position at the end, so without going back the copy would find nothing to
  // read.
  stream->Seek(0, SeekOrigin::Begin);
  TestReturnFile& copy = NewFile();
  copy.ReadStream(stream);
  EXPECT_EQ(copy.GetFileKind(), 2);
  EXPECT_EQ(copy.Second().Page()->GetNumber(0), Pounds(99));
}

TEST_F(FileInterfaceTest, SnapShotReportWithoutSnapShots) {
  TestReturnFile& file = NewFile();
  file.SetFileName(u"/returns/a.S03");
  TMemoryStream report;
  // False means that no difference was found, not that nothing was written: the report still gets
  // its heading and a line saying why. The client's name is empty because none was set.
  EXPECT_FALSE(file.ReportSnapShotDifferences(report));
  const std::vector<std::uint8_t>& bytes = report.Bytes();
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, "File: /returns/a.S03   Client: \r\n  No snapshot!\r\n\r\n");
}

TEST_F(FileInterfaceTest, SnapShotReportListsTheDifferencesFromTheSecondSnapShot) {
  TestReturnFile& file = NewFile();
  file.SetFileName(u"/returns/a.S03");
  file.First().Page()->SetNumber(0, Pounds(100));
  while (file.FirstClient()->SnapShots().Count() < 2) file.FirstClient()->AddSnapShot(kSnapKindPeriod);
  // Index 1 is the second snapshot, which the report calls #1; the comparison is made with this
  // one and not with the first.
  const std::string caption = file.FirstClient()->GetSnapShot(1)->Caption;

  TMemoryStream unchanged;
  EXPECT_FALSE(file.ReportSnapShotDifferences(unchanged));
  const std::string same(unchanged.Bytes().begin(), unchanged.Bytes().end());
  EXPECT_NE(same.find("  Comparing to snapshot #1: " + caption + "\r\n    No difference!\r\n"), std::string::npos)
      << same;

  // Changed from 100 after the snapshots were taken, so the result turns to true and the field is
  // listed in place of the "No difference!" line.
  file.First().Page()->SetNumber(0, Pounds(250));
  TMemoryStream changed;
  EXPECT_TRUE(file.ReportSnapShotDifferences(changed));
  const std::string text(changed.Bytes().begin(), changed.Bytes().end());
  EXPECT_EQ(text.find("No difference!"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n     Field 0.0.0 - " + caption), std::string::npos) << text;
}

}  // namespace
