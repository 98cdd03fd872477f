/*
 * Keeps patch records in key order and moves the collection through a filer. Load and Save handle
 * the two text parts themselves and leave the items to the base class, which comes back through
 * ReadItem and WriteItem for each record's binary form. KeyOf and Compare define the order that
 * FindOrAdd searches and inserts by.
 */
#include "updater/patch/patchcollection.h"

#include <memory>
#include <string_view>

#include "base/lineend.h"
#include "framework/filer.h"
#include "platform/cp1252.h"

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : kLineEnd) + lines[i];
  return text;
}

// An empty text gives no lines, not one empty line. Otherwise the part behind the last line end
// counts too, so "a", CR LF gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(kLineEnd, start)) != std::string::npos;
       start = at + std::string_view(kLineEnd).size())
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Records are read and written directly on the filer's stream.
TStream& StreamOf(TKBFiler& filer) {
  if (filer.Stream() == nullptr) throw EReadError();
  return *filer.Stream();
}

}  // namespace

void* TPatchCollection::ReadItem(TKBFiler& filer) {
  auto record = std::make_unique<TPatchRecord>();
  record->LoadFromStream(StreamOf(filer));
  // The collection owns the record from here on; until then the unique_ptr frees it when loading
  // throws.
  return ObjectItem(record.release());
}

void TPatchCollection::WriteItem(TKBFiler& filer, void* item) {
  ItemObject<TPatchRecord>(item)->SaveToStream(StreamOf(filer));
}

void TPatchCollection::Load(TKBFiler& filer) {
  Text = filer.ReadString();
  Lines = SplitLines(filer.ReadString());
  TSortedCollection::Load(filer);
}

void TPatchCollection::Save(TKBFiler& filer) {
  filer.WriteString(Text);
  filer.WriteString(JoinLines(Lines));
  TSortedCollection::Save(filer);
}

TSortedCollection::Key TPatchCollection::KeyOf(void* item) {
  // The key points into the record itself, so changing the name or number of a record in the
  // collection would break the sort order.
  return &ItemObject<TPatchRecord>(item)->PatchFile.PatchTo.ID;
}

int TPatchCollection::Compare(Key key1, Key key2) {
  const auto& a = *static_cast<const TPatchID*>(key1);
  const auto& b = *static_cast<const TPatchID*>(key2);
  if (const int byName = platform::cp1252::CompareText(a.FileName, b.FileName); byName != 0) return byName;
  return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
}

TPatchRecord* TPatchCollection::FindOrAdd(const std::string& fileName, std::int32_t number, bool create) {
  const TPatchID key{fileName, number};
  std::int32_t index = 0;
  // When nothing is found, Search leaves in index the place where the key belongs, and InsertAt
  // below relies on it.
  if (Search(&key, index)) return Record(index);
  if (!create) return nullptr;
  auto record = std::make_unique<TPatchRecord>();
  record->PatchFile.PatchTo.ID = key;
  TPatchRecord* added = record.get();
  InsertAt(index, ObjectItem(record.release()));
  return added;
}
