// Returns of the 2003 module written in format 301 (no check over the file)
// and damages of them that only the module's own knowledge of its groups
// and data versions catches: a directory entry renamed to another group's
// name, and the header's module data version lowered to one whose disposal
// types were numbered otherwise. The module's tests refuse each; the fuzz
// target over the module's return files starts from them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/littleendian.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/groupkinds.h"
#include "module/file/testing/format301.h"
#include "module/file/testing/format301damage.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"

namespace ret2003test {

inline TRet2003File& FileObject(IKBFile& file) { return static_cast<TRet2003File&>(*file.GetFileObject()); }

inline const TRet2003Forms& FirstForms(IKBFile& file) {
  return static_cast<TRet2003Client*>(FileObject(file).FirstClient())->Forms();
}

// Gives the first field of a page a value, so that the page is written.
inline void FillPage(TSingleGroup& page) {
  if (page.DefinedNumbers() > 0) {
    page.SetNumber(0, Pounds(1234));
  } else if (page.DefinedTexts() > 0) {
    page.SetText(0, "Filled");
  } else {
    page.SetChoice(0, 1);
  }
}

// Fills the page, or a new row of the table, that the client's group Name is.
inline void FillGroup(TKBClient& client, const std::string& name) {
  TPrimativeGroup* group = client.GetGroups().FindByName(name);
  if (group == nullptr) throw std::invalid_argument("the return has no group " + name);
  if (auto* table = AsTable(group)) {
    FillPage(*table->GetRow(table->AddRow()));
  } else if (auto* page = AsPage(group)) {
    FillPage(*page);
  }
}

// A single return of format 301 whose group Name holds a value.
inline filetest::Format301 WriteWithGroup(IKBModule& module, const std::string& name) {
  com::ComPtr<IKBFile> file = module.CreateFile(kWordFalse);
  FillGroup(*FileObject(*file.Get()).FirstClient(), name);
  return filetest::WriteFormat301(FileObject(*file.Get()));
}

// A group renamed in the directory to one whose page, row or copy has other
// counts: a page to copies, a page to another page, tables of other rows.
struct GroupRename {
  const char* from;
  const char* to;
};
inline constexpr GroupRename kGroupRenames[] = {
    {"SA105", "SA104"},
    {"SA106Page2", "SA106Page4"},
    {"SA108Page4", "SA108Page5"},
    {"SA108Page6", "SA108Page5"},
};

// The directory entry of the written group From.
inline filetest::SectionPlaces::Entry EntryOf(const filetest::Format301& format, const std::string& from) {
  for (const filetest::SectionPlaces::Entry& entry : filetest::PlacesOf(format).entries) {
    if (entry.name == from) return entry;
  }
  throw std::invalid_argument("the file holds no group " + from);
}

// The file of WriteWithGroup(Rename.from) with that group's directory entry
// naming Rename.to.
inline std::vector<std::uint8_t> RenamedGroup(const filetest::Format301& format, const GroupRename& rename) {
  const filetest::SectionPlaces::Entry entry = EntryOf(format, rename.from);
  return filetest::Damaged(format.bytes, filetest::TextEdits(entry.nameAt, entry.name, rename.to));
}

// A single return of format 301 with one row of the disposal table Table
// holding the type of disposal Type.
using DisposalTable = TExpandingGroup* TRet2003Forms::*;
inline std::vector<std::uint8_t> WriteWithDisposal(IKBModule& module, DisposalTable table, std::uint8_t type) {
  com::ComPtr<IKBFile> file = module.CreateFile(kWordFalse);
  TExpandingGroup* rows = FirstForms(*file.Get()).*table;
  rows->GetRow(rows->AddRow())->SetChoice(0, type);
  return filetest::WriteFormat301(FileObject(*file.Get())).bytes;
}

// A single return of format 301 with Count disposals, each linked to a
// working sheet of its own (disposal row i to sheet copy i), each described
// by its number, and losses brought forward on the first capital gains page
// (a group of the file besides the disposals' whose name is as long as the
// sheets').
inline filetest::Format301 WriteWithLinkedDisposals(IKBModule& module, std::int32_t count) {
  com::ComPtr<IKBFile> file = module.CreateFile(kWordFalse);
  const TRet2003Forms& forms = FirstForms(*file.Get());
  forms.SA108P1->SetNumber(fields::SA108P1::kBoxF6, 1000 * kAmountScale);
  for (std::int32_t i = 0; i < count; ++i) {
    TSingleGroup& disposal = *forms.SA108MasterTable->GetRow(forms.SA108MasterTable->AddRow());
    auto& sheet = static_cast<TSingleGroup&>(*forms.SA108GW->GetCopy(forms.SA108GW->AddCopy(kSourceEntry)));
    disposal.SetText(disposal::kDescription, "Asset " + std::to_string(i));
    sheet.SetText(gainsworking::kDescription, "Asset " + std::to_string(i));
    disposal.LinkGroup(&sheet);
  }
  return filetest::WriteFormat301(FileObject(*file.Get()));
}

// Where, in Bytes (a file whose body is plain, WithPlainBody), the link
// record of client 0 naming the group Name at Copy and Row starts (its
// client number); throws when there is not exactly one.
inline std::size_t LinkRecordAt(const std::vector<std::uint8_t>& bytes, const std::string& name, std::int16_t copy,
                                std::int16_t row) {
  std::vector<std::uint8_t> record = {0, 0, static_cast<std::uint8_t>(name.size()), 0};
  record.insert(record.end(), name.begin(), name.end());
  for (const std::int16_t value : {copy, row}) {
    record.push_back(static_cast<std::uint8_t>(value & 0xFF));
    record.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  }
  std::vector<std::size_t> found;
  for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), record.begin(), record.end())) != bytes.end(); ++at)
    found.push_back(static_cast<std::size_t>(at - bytes.begin()));
  if (found.size() != 1) throw std::logic_error("not one link record naming " + name);
  return found.front();
}

// Where the header keeps the body's protection kind: after the signature
// and the module data and format versions.
inline constexpr std::size_t kProtectionByte = 16;

// The file with its body stored plain (protection kind 0, which readers
// still accept), so that a changed byte of the body is a changed byte of
// the sections read.
inline std::vector<std::uint8_t> WithPlainBody(const filetest::Format301& format) {
  std::vector<std::uint8_t> bytes = format.bytes;
  std::copy(format.sections.begin(), format.sections.end(), bytes.begin() + format.bodyStart);
  StoreLittleEndian(static_cast<std::uint32_t>(kProtectionPlain), &bytes[kProtectionByte]);
  return bytes;
}

// Changes the module data version the header of a file of format 301 gives.
inline void SetDataVersion(std::vector<std::uint8_t>& bytes, std::int32_t version) {
  StoreLittleEndian(static_cast<std::uint32_t>(version), &bytes[filetest::kDataVersionByte]);
}

}  // namespace ret2003test
