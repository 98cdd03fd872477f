// Returns of format 301 (no check over the file) read by the 2003 return:
// a directory entry renamed to another group's name, and a module data
// version changed in the header, are refused rather than read into the
// wrong group or upgraded as a file they are not; a damaged link record is
// dropped and told, the rest read as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/stream.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa101.h"
#include "module/client/formrecords.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/testing/format301returns.h"
#include "module/ret2003/testing/moduleserver.h"
#include "platform/utf8.h"

namespace {

class Format301GroupsTest : public ::testing::Test {
 protected:
  static constexpr char kFileName[] = "relabelled.S03";

  // Opens the bytes as the return kFileName: the exception's message, or ""
  // when it opens.
  std::string OpenError(const std::vector<std::uint8_t>& bytes) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    ret2003test::FileObject(*file.Get()).SetFileName(Utf8ToWide(kFileName));
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    try {
      ret2003test::FileObject(*file.Get()).LoadFromFiler(filer, false);
    } catch (const Exception& e) {
      return e.Message().empty() ? "refused" : e.Message();
    }
    return "";
  }

  // The file the bytes hold, opened as the return kFileName.
  com::ComPtr<IKBFile> Opened(const std::vector<std::uint8_t>& bytes) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    ret2003test::FileObject(*file.Get()).SetFileName(Utf8ToWide(kFileName));
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    ret2003test::FileObject(*file.Get()).LoadFromFiler(filer, false);
    return file;
  }

  ret2003test::ModuleServer server;
};

TEST_F(Format301GroupsTest, AGroupRenamedToAnotherOfOtherShapeIsRefused) {
  for (const ret2003test::GroupRename& rename : ret2003test::kGroupRenames) {
    SCOPED_TRACE(std::string(rename.from) + " renamed " + rename.to);
    const filetest::Format301 format = ret2003test::WriteWithGroup(*server.Module().Get(), rename.from);
    EXPECT_EQ(OpenError(format.bytes), "");  // the file as written opens
    for (const auto& entry : filetest::PlacesOf(format).entries) {
      EXPECT_NE(entry.name, rename.to);  // the group renamed to is not written itself
    }
    EXPECT_NE(OpenError(ret2003test::RenamedGroup(format, rename)), "");
  }
}

// Files of module data version 769 numbered the type of disposal from 0, so
// their rows hold at most the type before a table's last; the last type in
// a row shows a file numbered from 1 whose header was changed to 769.
TEST_F(Format301GroupsTest, AVersion769FileHoldingTheLastTypeOfDisposalIsRefused) {
  struct Case {
    const char* what;
    ret2003test::DisposalTable table;
    std::uint8_t type;
    bool refused;
  };
  const Case cases[] = {
      {"a settlor's gain without mixed use", &TRet2003Forms::SA108Page2GainsOnAssetsWithoutMixedUse, 5, true},
      {"a settlor's gain with mixed use", &TRet2003Forms::SA108Page2GainsOnAssetsWithMixedUse, 5, true},
      {"quoted shares among the losses", &TRet2003Forms::SA108Page2CapitalLosses, 4, true},
      {"quoted shares without mixed use", &TRet2003Forms::SA108Page2GainsOnAssetsWithoutMixedUse, 4, false},
      {"other assets among the losses", &TRet2003Forms::SA108Page2CapitalLosses, 3, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<std::uint8_t> bytes = ret2003test::WriteWithDisposal(*server.Module().Get(), test.table, test.type);
    for (const std::int32_t version : {kRet2003DisposalTypeVersion, kRet2003OldestDataVersion}) {
      ret2003test::SetDataVersion(bytes, version);
      const bool raised = version < kRet2003DisposalTypeVersion;
      const std::string error = OpenError(bytes);
      if (raised && test.refused) {
        EXPECT_NE(error.find(kFileName), std::string::npos) << version << ": " << error;
      } else {
        EXPECT_EQ(error, "") << version;
      }
    }
  }
}

// Each group's stored values, rows and copies in order: what a damaged
// link must leave as the file holds it.
std::vector<std::string> StoredValues(IKBFile& file) {
  std::vector<std::string> values;
  const auto page = [&values](TSingleGroup& group) {
    for (std::int16_t i = 0; i < group.GetNumberCount(); ++i) values.push_back(std::to_string(group.GetNumber(i)));
    for (std::int16_t i = 0; i < group.GetTextCount(); ++i) values.push_back(group.GetText(i));
  };
  const TRet2003Forms& forms = ret2003test::FirstForms(file);
  for (std::int32_t row = 0; row < forms.SA108MasterTable->GetRowCount(); ++row)
    page(*forms.SA108MasterTable->GetRow(row));
  for (std::int32_t copy = 0; copy < forms.SA108GW->GetCopyCount(); ++copy)
    page(static_cast<TSingleGroup&>(*forms.SA108GW->GetCopy(copy)));
  return values;
}

// The working sheet copy each disposal row is linked to, by its
// description; "" for a disposal without one.
std::vector<std::string> SheetsOfDisposals(IKBFile& file) {
  const TRet2003Forms& forms = ret2003test::FirstForms(file);
  std::vector<std::string> sheets;
  for (std::int32_t row = 0; row < forms.SA108MasterTable->GetRowCount(); ++row) {
    auto* sheet = AsPage(forms.SA108MasterTable->GetRow(row)->FindLinkTo(*forms.SA108GW));
    sheets.push_back(sheet != nullptr ? sheet->GetText(gainsworking::kDescription) : std::string());
  }
  return sheets;
}

// Five disposals (rows 0 to 4), each linked to its working sheet (copies 0
// to 4). A link record changed to name a row, copy or client the file does
// not hold, another disposal's sheet, or another group of the file is
// dropped with the link it pairs with, and each drop is told naming the
// file, the forms by their captions, the copy and the row; every figure and
// text is read as the file holds it and the other disposals keep their
// sheets. As written, each opens with every sheet and nothing to tell.
TEST_F(Format301GroupsTest, ADamagedLinkRecordIsDroppedAndToldAndTheRestOpensAsWritten) {
  constexpr std::int16_t kLast = 4;
  const filetest::Format301 format = ret2003test::WriteWithLinkedDisposals(*server.Module().Get(), kLast + 1);
  const std::vector<std::uint8_t> plain = ret2003test::WithPlainBody(format);
  com::ComPtr<IKBFile> genuine = Opened(plain);
  EXPECT_TRUE(genuine->GetOpeningWarnings().empty());
  const std::vector<std::string> values = StoredValues(*genuine.Get());
  std::vector<std::string> sheets = SheetsOfDisposals(*genuine.Get());
  ASSERT_EQ(sheets.back(), "Asset 4");
  sheets.back().clear();  // the damaged pair's

  const std::string sheetName = ret2003test::EntryOf(format, "SA108GW").name;
  const std::string disposalName = ret2003test::EntryOf(format, "SA108MasterTable").name;
  // Another group the file holds whose name is as long as the sheets'.
  std::string otherGroup;
  for (const auto& entry : filetest::PlacesOf(format).entries) {
    if (entry.name.size() == sheetName.size() && entry.name != sheetName) otherGroup = entry.name;
  }
  ASSERT_FALSE(otherGroup.empty());
  // The last disposal's record of its sheet, and the sheet's record back.
  const std::size_t toSheet = ret2003test::LinkRecordAt(plain, sheetName, kLast, -1);
  const std::size_t toDisposal = ret2003test::LinkRecordAt(plain, disposalName, 0, kLast);
  const auto nameAt = [](std::size_t record) { return record + 4; };
  const auto copyAt = [](std::size_t record, const std::string& name) { return record + 4 + name.size(); };
  const auto rowAt = [&](std::size_t record, const std::string& name) { return copyAt(record, name) + 2; };
  const std::string disposal5 = "\"Capital gains: your disposals\", row 5";
  const std::string sheet5 = "\"Capital gains: indexation working sheet\", copy 5";
  const std::string notHeld = " was dropped: the file does not hold what it names.";
  const std::string oneSided = " was dropped: that form does not link back to it.";
  struct Case {
    const char* what;
    filetest::ByteEdit edit;
    std::string told;  // the drop of the changed record
  };
  const Case cases[] = {
      {"a sheet's link back to disposal row 6",
       {rowAt(toDisposal, disposalName), 4 ^ 5},
       "the link from " + sheet5 + " to \"Capital gains: your disposals\", row 6" + notHeld},
      {"a disposal's link to sheet copy 6",
       {copyAt(toSheet, sheetName), 4 ^ 5},
       "the link from " + disposal5 + " to \"Capital gains: indexation working sheet\", copy 6" + notHeld},
      {"a disposal's link to client 1 of a single return",
       {toSheet, 1},
       "the link from " + disposal5 + " to " + sheet5 + notHeld},
      {"a sheet's link to client 2", {toDisposal, 2}, "the link from " + sheet5 + " to " + disposal5 + notHeld},
      {"a disposal's link crossed to the sheet of disposal 4",
       {copyAt(toSheet, sheetName), 4 ^ 3},
       "the link from " + disposal5 + " to \"Capital gains: indexation working sheet\", copy 4" + oneSided},
  };
  const auto expectOpenedAsWritten = [&](const std::vector<std::uint8_t>& bytes, const std::string& told) {
    com::ComPtr<IKBFile> file = Opened(bytes);
    const std::vector<std::string> warnings = file->GetOpeningWarnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), std::string(kFileName) + ": " + told), warnings.end())
        << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings.size(), 2U) << ::testing::PrintToString(warnings);  // the record changed and its pair's
    for (const std::string& warning : warnings) EXPECT_EQ(warning.find("SA108"), std::string::npos) << warning;
    EXPECT_EQ(StoredValues(*file.Get()), values);
    EXPECT_EQ(SheetsOfDisposals(*file.Get()), sheets);
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    expectOpenedAsWritten(filetest::Damaged(plain, {test.edit}), test.told);
  }
  SCOPED_TRACE("a disposal's link renamed to another group of the file");
  expectOpenedAsWritten(filetest::Damaged(plain, filetest::TextEdits(nameAt(toSheet), sheetName, otherGroup)),
                        "the link from " + disposal5 + " to \"Capital gains\"" + oneSided);
}

// The form records a client holds: form, copy, sub-number and flags.
std::vector<std::string> FormRecords(IKBFile& file) {
  TFormSelectionList& records = ret2003test::FileObject(file).FirstClient()->FormSelection();
  std::vector<std::string> listed;
  for (std::int32_t i = 0; i < records.Count(); ++i) {
    const TFileFormRecord& record = *records.Record(i);
    listed.push_back(std::to_string(record.FormNo) + "/" + std::to_string(record.CopyNo) + "/" +
                     std::to_string(record.SubNo) + "/" + std::to_string(record.Flags));
  }
  return listed;
}

// An employment's form record whose sub-number (0 in every return this
// module writes) was changed opens as the file was written: the form stays
// selected, so the filing document and its IR mark are the undamaged
// file's, and the record is told naming the file and the form by its
// caption.
TEST_F(Format301GroupsTest, AFormRecordsSubNumberIsReadAsWrittenAndTold) {
  // An employment's pay, with its form selected as opening it does.
  com::ComPtr<IKBFile> source = server.Module()->CreateFile(kWordFalse);
  TKBClient& client = *ret2003test::FileObject(*source.Get()).FirstClient();
  const TRet2003Forms& forms = ret2003test::FirstForms(*source.Get());
  forms.SA101->AddCopy(kSourceEntry);
  static_cast<TSingleGroup&>(*forms.SA101->GetCopy(0)).SetNumber(fields::SA101::kBox1_8, 30000 * kAmountScale);
  const std::int32_t employment = client.Definitions().FindUniqueName("SA101");
  client.FindFormRecord(MakeFormRef(employment, 0, 0), true)->Flags |= kFormSelected;
  source->Recalculate();
  const filetest::Format301 format = filetest::WriteFormat301(ret2003test::FileObject(*source.Get()));
  const std::vector<std::uint8_t> plain = ret2003test::WithPlainBody(format);
  const filetest::SectionPlaces places = filetest::PlacesOf(format);
  const auto record = std::find_if(places.records.begin(), places.records.end(),
                                   [](const filetest::SectionPlaces::Record& r) { return r.form == "SA101"; });
  ASSERT_NE(record, places.records.end());
  com::ComPtr<IKBFile> genuine = Opened(plain);
  com::ComPtr<IKBFile> changed = Opened(filetest::Damaged(plain, {{record->copyAt + 2, 0x04}}));
  const std::vector<std::string> warnings = changed->GetOpeningWarnings();
  ASSERT_EQ(warnings.size(), 1U);
  const std::string& told = warnings.front();
  EXPECT_EQ(told.rfind(std::string(kFileName) + ": the record of the form \"", 0), 0U) << told;
  EXPECT_NE(told.find("held a part number (4) that no return holds: it was read as the form itself."),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find(record->form), std::string::npos) << told;  // the caption, not the form's short name
  EXPECT_EQ(FormRecords(*changed.Get()), FormRecords(*genuine.Get()));
  genuine->Recalculate();
  changed->Recalculate();
  EXPECT_EQ(changed->GetClient()->GetIRMark(), genuine->GetClient()->GetIRMark());
  EXPECT_NE(genuine->GetClient()->GetIRMark(), 0);
}

}  // namespace
