// A return of format 301 (no check over the file) and the ways its bytes
// are damaged that no check of that format's own catches: a group's name
// in the directory changed to one the module lacks or to another group's,
// a group's kind byte, the form records ahead of the groups, a link's group
// name, and the module data version in the header. The tests refuse each
// (but the link, which opens dropped and told, and the form record's
// sub-number, which opens read as written and told), and most also in the
// checked format with its check made anew (its layout is the same up to the trailer); the return file's fuzz target
// starts from each (its seeds, written by writeseeds.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "module/client/testing/clientfixture.h"
#include "module/file/testing/format301.h"
#include "module/file/testing/returnfixture.h"

namespace filetest {

// One byte of the file changed: XORed with Mask.
struct ByteEdit {
  std::size_t at;
  std::uint8_t mask;
};

struct Format301Damage {
  const char* what;
  std::vector<ByteEdit> edits;
  bool versionRefused;       // refused as a version no release wrote, not as damage
  bool linkDropped = false;  // opens with the page's link to the slip dropped and told
  // Refused in the checked format too: a checked file holds what its
  // program wrote, so only a name or length that reads as another (or as
  // none) is looked for there.
  bool checkedRefuses = true;
  bool recordTold = false;  // opens as written, the changed form record told
};

// The return the damages are made in: two figures and a text on the page,
// one copy of the slip with a figure, linked to the page, and the records
// of both forms.
inline void FillDamageSubject(clienttest::TestClient& client) {
  client.Page()->SetNumber(0, Pounds(25000));
  client.Page()->SetNumber(2, Pounds(221.30));
  client.Page()->SetText(0, "Smith");
  client.AddFormCopy(clienttest::kSlipCombination, kSourceEntry);
  client.SlipCopy(0)->SetNumber(0, Pounds(400));
  client.Page()->LinkGroup(client.SlipCopy(0));
  client.SetFormIncluded(MakeFormRef(clienttest::kPageForm, 0, 0), true);
  client.SetFormIncluded(MakeFormRef(clienttest::kSlipForm, 0, 0), true);
}

inline std::vector<ByteEdit> TextEdits(std::size_t at, const std::string& from, const std::string& to) {
  std::vector<ByteEdit> edits;
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
    if (from[i] != to[i]) edits.push_back({at + i, static_cast<std::uint8_t>(from[i] ^ to[i])});
  }
  return edits;
}

// Where the first client's section keeps its names: each directory entry's
// name (after its length) and kind byte, and each form record's name and
// copy number, as positions in the file.
struct SectionPlaces {
  struct Entry {
    std::string name;
    std::size_t nameAt;
    std::size_t kindAt;
  };
  struct Record {
    std::string form;
    std::size_t formAt;
    std::size_t copyAt;
  };
  std::vector<Entry> entries;
  std::vector<Record> records;
  // The page's link to the slip: where its group name stands.
  std::size_t pageLinkNameAt = 0;
};

inline SectionPlaces PlacesOf(const Format301& format) {
  SectionPlaces places;
  const auto fileAt = [&format](std::int64_t offset) { return static_cast<std::size_t>(format.bodyStart + offset); };
  TKBFiler section(std::make_unique<TMemoryStream>(format.sections));
  const std::int32_t directory = section.ReadInt32();
  const std::int16_t count = section.ReadInt16();
  // The lists of a return of today's layout without print jobs: the print
  // jobs flag, the client flags, then the form records.
  section.ReadUInt8();
  section.ReadUInt16();
  section.ReadUInt8();  // duplicates
  section.ReadUInt8();  // ownership
  const std::int32_t records = section.ReadInt32();
  for (std::int32_t i = 0; i < records; ++i) {
    SectionPlaces::Record record;
    const std::int64_t nameAt = section.Position() + 2;
    record.form = section.ReadString();
    record.formAt = fileAt(nameAt);
    record.copyAt = fileAt(section.Position());
    section.ReadInt16();  // copy
    section.ReadInt16();  // sub-number
    section.ReadUInt8();  // flags
    section.ReadUInt8();  // review mark
    const std::int32_t document = section.ReadInt32();
    section.SetPosition(section.Position() + std::max(document, 0));
    places.records.push_back(record);
  }
  const std::int64_t listsEnd = section.Position();
  section.SetPosition(static_cast<std::int32_t>(directory - format.bodyStart));
  for (std::int16_t i = 0; i < count; ++i) {
    SectionPlaces::Entry entry;
    const std::int64_t nameAt = section.Position() + 2;
    entry.name = section.ReadString();
    entry.nameAt = fileAt(nameAt);
    entry.kindAt = fileAt(section.Position());
    section.ReadUInt8();
    section.ReadInt32();
    places.entries.push_back(entry);
  }
  // The page's block comes first and holds the slip's name only in its
  // link (the packed record keeps a name's bytes together).
  const std::string& slip = places.entries.back().name;
  const auto found = std::search(format.sections.begin() + listsEnd, format.sections.end(), slip.begin(), slip.end());
  if (found == format.sections.end()) throw std::logic_error("the page's link to the slip is not in the file");
  places.pageLinkNameAt = fileAt(found - format.sections.begin());
  return places;
}

// The header's module data version: 771 (03 03 00 00) from byte 8.
inline constexpr std::size_t kDataVersionByte = 8;

// The damages of a file of FillDamageSubject (names "APAGE" and "BSLIP",
// forms "PAGE" and "SLIP").
inline std::vector<Format301Damage> Format301Damages(const Format301& format) {
  const SectionPlaces places = PlacesOf(format);
  const SectionPlaces::Entry& page = places.entries.front();
  const SectionPlaces::Entry& slip = places.entries.back();
  const SectionPlaces::Record& pageRecord = places.records.front();
  const SectionPlaces::Record& slipRecord = places.records.back();
  const std::string linkedElsewhere = slip.name.substr(0, slip.name.size() - 1) + "Q";
  return {
      {"a group name the module does not have", TextEdits(page.nameAt, page.name, "APAGF"), false},
      {"a copy's group name swapped for the page's", TextEdits(slip.nameAt, slip.name, page.name), false},
      {"the page's group name swapped for the copies'", TextEdits(page.nameAt, page.name, slip.name), false},
      {"the page's kind byte made a table's", {{page.kindAt, 1}}, false},
      {"a form record naming a form the module does not have", TextEdits(pageRecord.formAt, pageRecord.form, "PAGF"),
       false},
      {"a form record of a copy the form does not have", {{slipRecord.copyAt, 1}}, false, false, false},
      {"a form record made a second one of another form", TextEdits(slipRecord.formAt, slipRecord.form, "PAGE"), false},
      {"a form record's sub-number changed", {{pageRecord.copyAt + 2, 0x04}}, false, false, true, true},
      {"a form record's name length made 0",
       {{pageRecord.formAt - 2, static_cast<std::uint8_t>(pageRecord.form.size())}},
       false},
      {"a form record's name length made negative", {{pageRecord.formAt - 1, 0x80}}, false},
      {"a link's group name changed to one the file does not hold",
       TextEdits(places.pageLinkNameAt, slip.name, linkedElsewhere), false, true},
      {"the module data version 0", {{kDataVersionByte, 0x03}, {kDataVersionByte + 1, 0x03}}, true},
      {"the module data version -1",
       {{kDataVersionByte, 0xFC},
        {kDataVersionByte + 1, 0xFC},
        {kDataVersionByte + 2, 0xFF},
        {kDataVersionByte + 3, 0xFF}},
       true},
      {"the module data version 771 with a bit flipped (515)", {{kDataVersionByte + 1, 0x01}}, true},
  };
}

inline std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> bytes, const std::vector<ByteEdit>& edits) {
  for (const ByteEdit& edit : edits) bytes[edit.at] ^= edit.mask;
  return bytes;
}

}  // namespace filetest
