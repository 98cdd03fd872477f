// The return file of the 2003 return: its binding to the module, names,
// directory information, the upgrade of older files and what it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/errors.h"
#include "framework/header/clientinfo.h"
#include "framework/header/filecheck.h"
#include "framework/module/fieldflags.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/module/testing/stubdirectory.h"
#include "framework/module/windowmessages.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/testing/pounds.h"
#include "framework/variantstream.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/fields/sasummary.h"
#include "module/calc/returnforms.h"
#include "module/client/cliententry.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/testing/moduleserver.h"
#include "testpaths.h"

namespace {

constexpr std::int32_t kItemPersonName = 79;
constexpr std::int32_t kItemTelephone = 49;
constexpr std::int32_t kItemFax = 61;
constexpr std::int32_t kItemYear = 36;
constexpr std::int32_t kItemOnline = 112;

class Ret2003FileTest : public ::testing::Test {
 protected:
  com::ComPtr<IKBFile> NewFile() { return server.Module()->CreateFile(kWordFalse); }
  static TRet2003File& Object(const com::ComPtr<IKBFile>& file) {
    return static_cast<TRet2003File&>(*file->GetFileObject());
  }
  static const TRet2003Forms& FormsOf(TKBClient* client) { return static_cast<TRet2003Client*>(client)->Forms(); }
  static void Name(TRet2003File& file, const std::string& forenames, const std::string& surname) {
    TSingleGroup* page = FormsOf(file.FirstClient()).SAInfo;
    page->SetText(1, forenames);
    page->SetText(2, surname);
  }
  std::string Path(const char* name) const { return (std::filesystem::temp_directory_path() / name).string(); }

  ret2003test::ModuleServer server;
};

TEST_F(Ret2003FileTest, ANewReturnIsBoundToTheLiveModule) {
  com::ComPtr<IKBFile> file = NewFile();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetModule(), static_cast<IKBModule*>(&server.Object()));
  EXPECT_EQ(file->GetFormSet(), static_cast<IKBFormSet*>(&server.Object()));
  EXPECT_EQ(file->GetClientKind(), 1);
  EXPECT_EQ(file->GetClient()->GetChangeSource(), 64);
  EXPECT_TRUE(file->CanSave());
  EXPECT_EQ(Object(file).GetDisplayName(), "<NoName>");
}

TEST_F(Ret2003FileTest, RecalculatingRunsTheTaxCalculationOnBothClients) {
  com::ComPtr<IKBFile> file = NewFile();
  TRet2003File& object = Object(file);
  object.CreateSecondClient();
  // Tax credit relief claimed on the foreign page sets the foreign
  // questions of the main return.
  for (TKBClient* client : {object.FirstClient(), object.SecondClient()}) {
    FormsOf(client).SA106Page3->SetNumber(0, 10000);
    FormsOf(client).SA106Page3->SetNumberFlagBits(0, -1, ofaOverride);  // typed over the calculation
  }
  file->Recalculate();
  for (TKBClient* client : {object.FirstClient(), object.SecondClient()}) {
    EXPECT_EQ(FormsOf(client).SA100->GetChoice(14), 2);
    EXPECT_EQ(FormsOf(client).SA100->GetChoice(70), 1);
  }
}

TEST_F(Ret2003FileTest, ACopyFamilyGainsCopiesOfAllItsPagesTogether) {
  // The employment family (id 47): its page, mileage, lump sums and working
  // sheet; the car family (id 6) with its table of unavailable periods.
  com::ComPtr<IKBFile> file = NewFile();
  TKBClient* client = Object(file).FirstClient();
  const TRet2003Forms& forms = FormsOf(client);
  const std::vector<TMultiForm*> employment{forms.SA101, forms.IR124, forms.IR204, forms.SA101WS};
  const std::int16_t before = forms.SA101->GetCopyCount();
  client->AddFormCopy(47, 64);
  EXPECT_EQ(file->GetClient()->GetCopyCount(47), before + 1);
  for (TMultiForm* page : employment) EXPECT_EQ(page->GetCopyCount(), before + 1);
  EXPECT_EQ(forms.SA101M->GetCopyCount(), 0);
  const std::int16_t cars = forms.IR203->GetCopyCount();
  client->AddFormCopy(6, 64);
  EXPECT_EQ(forms.IR203->GetCopyCount(), cars + 1);
  EXPECT_EQ(forms.IR203CarAvailability->GetCopyCount(), cars + 1);
  // The foreign tax credit relief's working sheet and its companions
  // (id 104) come and go together.
  const std::vector<TMultiForm*> relief{forms.SA106WS, forms.ARA, forms.MCA, forms.CTC};
  client->AddFormCopy(104, 64);
  for (TMultiForm* page : relief) EXPECT_EQ(page->GetCopyCount(), 1);
  client->DeleteFormCopy(104, 0, false);
  for (TMultiForm* page : relief) EXPECT_EQ(page->GetCopyCount(), 0);
}

TEST_F(Ret2003FileTest, SuggestedNamesComeFromTheTaxpayersNames) {
  struct Case {
    const char* forenames;
    const char* surname;
    const char* suggested;
  };
  for (const Case& c :
       {Case{"J.R.", "Smith", "Smith, JR.S03"}, Case{"", "", "New file.S03"}, Case{"", "Smith", "Smith.S03"},
        Case{"Ann", "A/B:C<D>E\\F", "ABCDEF, Ann.S03"}, Case{"Zo\xEB", "Smith", "Smith, Zo\u00EB.S03"}}) {
    com::ComPtr<IKBFile> file = NewFile();
    Name(Object(file), c.forenames, c.surname);
    EXPECT_EQ(WideToUtf8(file->SuggestFileName()), c.suggested) << c.surname;
  }
}

// A host directory at a folder.
class FolderDirectory : public StubDirectory {
 public:
  std::u16string GetFileDirectory(WordBool) override { return u"/home/user/Returns"; }
};

TEST_F(Ret2003FileTest, TheSuggestedNameLiesInTheModulesDirectoryUnlessTheFileHasOne) {
  server.Object().SetFileDirectory(new FolderDirectory);
  com::ComPtr<IKBFile> file = NewFile();
  Name(Object(file), "J.R.", "Smith");
  EXPECT_EQ(WideToUtf8(file->SuggestFileName()), "/home/user/Returns/Smith, JR.S03");
  file->SetFileName(u"/elsewhere/kept.S03");
  EXPECT_EQ(file->SuggestFileName(), u"/elsewhere/kept.S03");
}

TEST_F(Ret2003FileTest, DirectoryInformationComesFromThePersonalPageAndEmptiesPartnerAndPreparer) {
  com::ComPtr<IKBFile> file = NewFile();
  TRet2003File& object = Object(file);
  Name(object, "J.R.", "Smith");
  TSingleGroup* page = FormsOf(object.FirstClient()).SAInfo;
  page->SetText(8, "0123");
  page->SetText(9, "45");
  page->SetText(10, "0456");
  page->SetChoice(5, 1);
  file->SetPreparer(0, "AB");
  file->SetPartner(0, "CD");

  file->UpdateDirectoryInfo(nullptr);
  EXPECT_EQ(file->GetPreparer(0), "");
  EXPECT_EQ(file->GetPartner(0), "");
  EXPECT_EQ(file->GetSurname(0), "Smith");
  EXPECT_EQ(file->GetGivenName(0), "J.R.");
  TClientInformation& info = *object.ClientInformation(0);
  EXPECT_EQ(info.Item(kItemPersonName).GetString(), "Smith, J.R.");
  EXPECT_EQ(info.Item(kItemTelephone).GetString(), "0123x45");
  EXPECT_EQ(info.Item(kItemFax).GetString(), "0456");  // no extension
  EXPECT_EQ(info.Item(kItemYear).GetInteger(), 2003);
  EXPECT_EQ(info.Item(kItemOnline).GetInteger(), 1);
}

// An entry outside a choice field's list is refused as it is made and the
// field keeps its value; the list is read where the module's dictionary
// lies, so checking entries builds no dictionary item.
TEST_F(Ret2003FileTest, AChoiceOutsideTheFieldsListIsRefusedWithoutBuildingADictionaryItem) {
  com::ComPtr<IKBFile> file = NewFile();
  TSingleGroup* page = FormsOf(Object(file).FirstClient()).SAInfo;
  TFieldDictionary& dictionary = *server.Object().GetFieldDictionary();
  auto builtItems = [&dictionary] {
    int32_t built = 0;
    for (int32_t place = 0; place < dictionary.Places(); ++place)
      built += dictionary.BuiltItemAtPlace(place) != nullptr;
    return built;
  };
  const int32_t builtBefore = builtItems();
  page->SetChoice(fields::SAInfo::kGenderChoice, 2);
  EXPECT_THROW(page->SetChoice(fields::SAInfo::kGenderChoice, 3), EFieldEntry);
  EXPECT_EQ(page->GetChoice(fields::SAInfo::kGenderChoice), 2);
  page->SetChoice(fields::SAInfo::kGenderChoice, 1);
  EXPECT_EQ(page->GetChoice(fields::SAInfo::kGenderChoice), 1);
  EXPECT_EQ(builtItems(), builtBefore);
}

TEST_F(Ret2003FileTest, ImportingAFileIsRefused) {
  com::ComPtr<IKBFile> file = NewFile();
  EXPECT_THROW(file->ImportFile(u"/any/file.GFI"), ENotSupported);
  EXPECT_THROW(file->ImportFile(u"/missing/file.S03"), ENotSupported);
}

TEST_F(Ret2003FileTest, AnAccountingSumIsRefusedAndChangesNothing) {
  com::ComPtr<IKBFile> file = NewFile();
  file->Set_ModifiedSinceSave(kWordFalse);
  EXPECT_FALSE(file->SpareHookA(1000, true, 125.5));
  EXPECT_FALSE(file->Get_ModifiedSinceSave());
}

TEST_F(Ret2003FileTest, AnElementsLineIsTheRowOfItsKeyElseTheFirstEmptyRow) {
  constexpr std::int16_t kStructure = 7;
  TRet2003Module& module = server.Object();
  const std::int32_t table = module.FindGroupNumber("SA108Page2CapitalLosses");
  ASSERT_GE(table, 0);
  // Element 5 (up to 10): the key number in field 0, the line's value in field 1.
  const TQReference line{static_cast<std::int16_t>(table), 0, 0, 1, kQRefNumber};
  auto* element = NewRecord<TEDIElement>();
  element->GroupNumber = kStructure;
  element->ElementNumber = 5;
  const std::int16_t bound = 10, keyIndex = 0;
  std::memcpy(element->Data + 0, &bound, sizeof bound);
  std::memcpy(element->Data + 4, &line, sizeof line);
  std::memcpy(element->Data + 17, &keyIndex, sizeof keyIndex);
  module.EDIElements.Insert(element);

  com::ComPtr<IKBFile> file = NewFile();
  TExpandingGroup* rows = FormsOf(Object(file).FirstClient()).SA108Page2CapitalLosses;
  for (Amount key : {5, 0, 7}) {
    TSingleGroup* row = rows->GetRow(rows->AddRow());
    row->SetNumber(0, key * 10000);
    row->SetNumber(1, key == 0 ? 0 : 10000);
  }
  struct Case {
    const char* code;
    std::int16_t row;
  };
  for (const Case& c : {Case{"000007", 2}, Case{"000005", 0}, Case{"000009", 1}}) {
    TFieldKey key;
    key.Form = kStructure;
    std::memcpy(key.Code, c.code, 6);
    TQReference found{};
    ASSERT_TRUE(module.FindFieldLine(key, 0, 0, found, file->GetClient())) << c.code;
    TQReference expected = line;
    expected.Row = c.row;
    EXPECT_EQ(found, expected) << c.code;
  }
}

TEST_F(Ret2003FileTest, OnlyTheLowWordOfTheTemplateFlagLoadsTheTemplate) {
  IKBModule& module = server.Object();
  server.Object().SetFileTemplate(Utf8ToWide(Path("no-template.S03")));
  EXPECT_THROW(module.CreateFile(kWordTrue), EKBFileException);
  EXPECT_TRUE(module.CreateFile(static_cast<WordBool>(0x10000)));
}

TEST_F(Ret2003FileTest, CarryingAFileForwardGivesANewUnnamedReturn) {
  const std::string name = Path("last.S03");
  {
    com::ComPtr<IKBFile> file = NewFile();
    Name(Object(file), "Ann", "Smith");
    file->SaveFileAs(Utf8ToWide(name), nullptr, false, false, false, false);
  }
  com::ComPtr<IKBFile> carried = server.Object().CarryForwardFromFile(Utf8ToWide(name));
  ASSERT_TRUE(carried);
  EXPECT_TRUE(carried->GetFileName().empty());
  EXPECT_TRUE(carried->GetCalculationEnabled());
  EXPECT_THROW(server.Object().CarryForwardFromFile(Utf8ToWide(Path("missing.S03"))), EFOpenError);
}

// Answers the password question with "secret" and keeps the name the
// question would show.
class PasswordHost : public RecordingServices {
 public:
  int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    if (msg != msg::kAskPassword) return RecordingServices::SendMainWindowMessage(msg, wParam, lParam);
    askedFor = reinterpret_cast<IKBFileHeader*>(wParam)->GetDisplayName();
    std::strcpy(reinterpret_cast<char*>(lParam), "secret");
    return 1;
  }
  std::string askedFor;
};

// The password is asked before the return's pages are read: the header's
// client information, which holds the taxpayer's names, names the return.
TEST_F(Ret2003FileTest, ThePasswordQuestionNamesTheReturnFromTheHeader) {
  const std::string name = Path("locked couple.S03");
  {
    com::ComPtr<IKBFile> file = NewFile();
    TRet2003File& object = Object(file);
    Name(object, "Ann", "Smith");
    object.CreateSecondClient();
    object.SetFilePassword(u"secret");
    file->SaveFileAs(Utf8ToWide(name), nullptr, false, false, false, false);
  }
  PasswordHost host;
  com::ComPtr<IKBFile> file = NewFile();
  Object(file).SetServices(&host);
  Object(file).OpenFile(name, false);
  EXPECT_EQ(host.askedFor, "Smith, Ann");
  Object(file).SetServices(nullptr);
}

// Files of module version 769 numbered the type of disposal from 0.
class UpgradeTest : public Ret2003FileTest {
 protected:
  static constexpr std::int64_t kVersionOffset = 8;  // after the signature

  static std::vector<TExpandingGroup*> Tables(TKBClient* client) {
    const TRet2003Forms& forms = FormsOf(client);
    return {forms.SA108Page2GainsOnAssetsWithoutMixedUse, forms.SA108Page2GainsOnAssetsWithMixedUse,
            forms.SA108Page2CapitalLosses};
  }

  // A couple whose tables hold two rows with types 1 and 3, written with
  // the given module version.
  std::string WriteCouple(std::int32_t version) {
    com::ComPtr<IKBFile> file = NewFile();
    file->CreateSecondClient();
    TRet2003File& object = Object(file);
    for (TKBClient* client : {object.FirstClient(), object.SecondClient()}) {
      for (TExpandingGroup* table : Tables(client)) {
        for (std::uint8_t type : {1, 3}) table->GetRow(table->AddRow())->SetChoice(0, type);
      }
    }
    const std::string name = Path("old.S03");
    file->SaveFileAs(Utf8ToWide(name), nullptr, false, false, false, false);
    file = nullptr;  // the saved file is held while it is open
    std::ifstream in(name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::memcpy(&bytes[kVersionOffset], &version, sizeof version);
    bytes.resize(bytes.size() - kFileCheckBytes);  // as written by that version: its check made anew
    AppendFileCheck(bytes);
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return name;
  }

  std::vector<int> TypesAfterReading(std::int32_t version) {
    const std::string name = WriteCouple(version);
    com::ComPtr<IKBFile> file = server.Module()->OpenFile(Utf8ToWide(name), true);
    std::vector<int> types;
    TRet2003File& object = Object(file);
    for (TKBClient* client : {object.FirstClient(), object.SecondClient()}) {
      for (TExpandingGroup* table : Tables(client)) {
        for (std::int16_t row = 0; row < table->GetRowCount(); ++row) types.push_back(table->GetRow(row)->GetChoice(0));
      }
    }
    return types;
  }
};

TEST_F(UpgradeTest, Version769RaisesTheTypeOfDisposalInBothClients) {
  EXPECT_EQ(TypesAfterReading(769), std::vector<int>({2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4}));
}

TEST_F(UpgradeTest, Version770IsUnchanged) {
  EXPECT_EQ(TypesAfterReading(770), std::vector<int>({1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3}));
}

// A return saved by the release before the guide's short steps were joined
// (tests/data/README.md says how it was made), its employment steps walked:
// its form records name steps the data no longer has (tlSAEmploymentStep24
// among them), under the same module data version. It opens with its
// figures; the records of the steps gone are dropped, those of the steps
// kept stay, and saved again it is a return of today's data version.
TEST_F(Ret2003FileTest, AReturnSavedBeforeTheGuidesStepsWereJoinedOpensWithItsFigures) {
  const std::filesystem::path saved =
      std::filesystem::path(FISCORA_SOURCE_DIR) / "module/ret2003/tests/data/steps-walked-before-joining.S03";
  const std::string path = Path("steps-walked-before-joining.S03");
  std::filesystem::copy_file(saved, path, std::filesystem::copy_options::overwrite_existing);
  com::ComPtr<IKBFile> file = NewFile();
  Object(file).OpenFile(path, false);
  EXPECT_EQ(Object(file).CalculationVersion(), 771);
  TKBClient& client = *Object(file).FirstClient();
  const TRet2003Forms& forms = FormsOf(&client);
  EXPECT_EQ(forms.SAInfo->GetText(fields::SAInfo::kAboutYouFirstNamesText), "Ann");
  EXPECT_EQ(forms.SAInfo->GetText(fields::SAInfo::kAboutYouLastNameText), "Walker");
  ASSERT_EQ(forms.SA101->GetCopyCount(), 1);
  auto* employment = static_cast<TSingleGroup*>(forms.SA101->GetCopy(0));
  EXPECT_EQ(employment->GetText(fields::SA101::kBox1_2Text), "Acme Widgets Ltd");
  EXPECT_EQ(employment->GetNumber(fields::SA101::kBox1_8), Pounds(41250));
  EXPECT_EQ(employment->GetNumber(fields::SA101::kBox1_11), Pounds(7412.60));
  // Worked again from them: 41,250 less the allowance of 4,615 is 36,635,
  // taxed 192 at 10% on 1,920, 6,155.60 at 22% on 27,980, 2,694 at 40% on
  // the 6,735 left.
  file->Recalculate();
  EXPECT_EQ(forms.SASummary->GetNumber(fields::SASummary::kYourTaxCalculationTotalIncome), Pounds(41250));
  EXPECT_EQ(forms.SASummary->GetNumber(fields::SASummary::kTaxDueTaxDueOnIncome), Pounds(9041.60));

  TFormSelectionList& records = client.FormSelection();
  for (const char* gone : {"tlSAEmploymentStep22", "tlSAEmploymentStep24", "tlSAEmploymentStep82"})
    EXPECT_EQ(client.Definitions().FindUniqueName(gone), -1) << gone;
  for (const char* kept : {"tlSAEmploymentStep1", "tlSAEmploymentStep2", "tlSAEmploymentStep23"}) {
    const TFileFormRecord* record = records.Find(client.Definitions().FindUniqueName(kept), 0);
    ASSERT_NE(record, nullptr) << kept;
    EXPECT_NE(record->Flags & kFormSelected, 0) << kept << " stays visited";
  }

  Object(file).SaveFileAs(path, false);
  com::ComPtr<IKBFile> reopened = NewFile();
  Object(reopened).OpenFile(path, true);
  EXPECT_EQ(Object(reopened).CalculationVersion(), kRet2003DataVersion);
  EXPECT_EQ(FormsOf(Object(reopened).FirstClient()).SASummary->GetNumber(fields::SASummary::kTaxDueTaxDueOnIncome),
            Pounds(9041.60));
  std::filesystem::remove(path);
}

// A return of data version 772, saved before the guide asked the working
// sheets' rows, with an interest figure typed over box 10.1 as the guide
// then had it typed. It opens with its figures and its override kept, and
// its tax stays as it was.
TEST_F(Ret2003FileTest, AReturnSavedBeforeTheGuideAskedTheWorkingSheetsOpensWithItsFiguresAndTax) {
  const std::filesystem::path saved =
      std::filesystem::path(FISCORA_SOURCE_DIR) / "module/ret2003/tests/data/guide-answers-as-overrides.S03";
  const std::string path = Path("guide-answers-as-overrides.S03");
  std::filesystem::copy_file(saved, path, std::filesystem::copy_options::overwrite_existing);
  com::ComPtr<IKBFile> file = NewFile();
  Object(file).OpenFile(path, false);
  EXPECT_EQ(Object(file).CalculationVersion(), 772);
  const TRet2003Forms& forms = FormsOf(Object(file).FirstClient());
  ASSERT_EQ(forms.SA101->GetCopyCount(), 1);
  EXPECT_EQ(static_cast<TSingleGroup*>(forms.SA101->GetCopy(0))->GetText(fields::SA101::kBox1_2Text),
            "Acme Widgets Ltd");
  EXPECT_EQ(forms.SA100->GetNumber(fields::SA100::kBox10_1), Pounds(1200));
  EXPECT_NE(forms.SA100->GetNumberFlags(fields::SA100::kBox10_1) & ofaOverride, 0);
  // 41,250 of pay and 1,200 of interest: the tax on the pay alone, 9,041.60,
  // and the interest at 40%, 480.
  file->Recalculate();
  EXPECT_EQ(forms.SASummary->GetNumber(fields::SASummary::kYourTaxCalculationTotalIncome), Pounds(42450));
  EXPECT_EQ(forms.SASummary->GetNumber(fields::SASummary::kTaxDueTaxDueOnIncome), Pounds(9521.60));
  std::filesystem::remove(path);
}

}  // namespace

namespace {

std::vector<char> FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Disposals whose every text holds 32,000 characters, each within its
// field's limit: 28 of them make a table record larger than a return's
// reader takes (16 MiB). Saving over a good return is refused before a byte
// is written, naming the form; the file saved before stays as it was. 26 of
// them stay within the reader's bound: saved and opened again whole.
TEST_F(Ret2003FileTest, ATableTooLargeToOpenAgainIsNotSaved) {
  const std::string name = Path("long disposals.S03");
  com::ComPtr<IKBFile> file = NewFile();
  Name(Object(file), "Ann", "Smith");
  file->SaveFileAs(Utf8ToWide(name), nullptr, false, false, false, false);
  const std::vector<char> before = FileBytes(name);
  TExpandingGroup& disposals = *FormsOf(Object(file).FirstClient()).SA108MasterTable;
  const auto fillRows = [&](std::int32_t count) {
    while (disposals.GetRowCount() < count) {
      TSingleGroup& row = *disposals.GetRow(disposals.AddRow());
      for (std::int32_t text = 0; text < row.DefinedTexts(); ++text) row.SetText(text, std::string(32000, 'x'));
    }
    while (disposals.GetRowCount() > count) disposals.DeleteRow(disposals.GetRowCount() - 1);
  };
  fillRows(28);
  std::string refusal;
  try {
    file->SaveFileAs(Utf8ToWide(name), nullptr, false, false, false, false);
  } catch (const EKBFileException& error) {
    refusal = error.what();
  }
  EXPECT_EQ(refusal, "The return cannot be saved as " + name +
                         ": the form \"Capital gains: your disposals\" would hold 17 MB, and a return opens only with "
                         "up to 16 MB in one form. Nothing was written; shorten its texts or remove rows it does not "
                         "need.");
  EXPECT_EQ(FileBytes(name), before);

  fillRows(26);
  file->SaveFileAs(Utf8ToWide(name), nullptr, false, false, false, false);
  file = nullptr;
  com::ComPtr<IKBFile> reopened = server.Module()->OpenFile(Utf8ToWide(name), false);
  ASSERT_TRUE(reopened);
  const TExpandingGroup& read = *FormsOf(Object(reopened).FirstClient()).SA108MasterTable;
  ASSERT_EQ(read.GetRowCount(), 26);
  EXPECT_EQ(read.GetRow(25)->GetText(0), std::string(32000, 'x'));
}

}  // namespace

namespace {

// Two employments whose pay is each within the amount range and together
// beyond it: recalculating the return, as the window does after an entry
// and retcalc after its lines, raises the amount overflow the user is
// shown, never a total income and tax of 0.
TEST_F(Ret2003FileTest, PayBeyondTheAmountRangeTogetherIsAnOverflowNotAZeroTotal) {
  com::ComPtr<IKBFile> file = NewFile();
  TMultiSingle& employments = *FormsOf(Object(file).FirstClient()).SA101;
  for (int i = 0; i < 2; ++i) {
    auto& page = static_cast<TSingleGroup&>(*employments.GetCopy(employments.AddCopy(kSourceEntry)));
    page.SetNumber(fields::SA101::kBox1_8, 900000000000000 * kAmountScale);
  }
  EXPECT_THROW(file->Recalculate(), EAmountOverflow);
}

}  // namespace
