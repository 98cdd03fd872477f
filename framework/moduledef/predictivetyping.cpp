/*
 * Keeps candidate texts for pairs of owner and field, and carries them to and from a file. Entries
 * sit in a sorted collection that Find and Add search by that pair. In the file an owner is stored
 * by name, not number: negative owners are looked up in Names and the others through the form set,
 * so both must be ready before Load. LoadFromFile and SaveToFile wrap Load and Save with the paths
 * and the disk work.
 */
#include "framework/moduledef/predictivetyping.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "framework/filer.h"
#include "framework/messages.h"
#include "framework/moduledef/formsetservices.h"
#include "framework/ownedlistitem.h"
#include "framework/stream.h"
#include "platform/cp1252.h"
#include "platform/exception.h"
#include "platform/fileaccess.h"

namespace {

// A tag byte, a Field and an empty text: the least an entry takes.
constexpr std::int64_t kMinEntryBytes = 1 + 2 + 2;

// Load takes a tag that is neither 1 nor 2 as the same owner.
enum : std::uint8_t { kTagSameOwner = 0, kTagNamedOwner = 1, kTagGroupOwner = 2 };

// Field in the high half, Owner in the low half: by Field, then by Owner
// taken as an unsigned 16-bit number.
std::int32_t SortKey(const TPredictiveTypingEntry& entry) {
  // Field 2 with Owner 3 gives 0x00020003 and with Owner -1 gives 0x0002FFFF, so named owners
  // follow the groups within a field. The result is signed, so negative fields come first.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(entry.Field)) << 16) |
                                   static_cast<std::uint16_t>(entry.Owner));
}

std::optional<std::int16_t> AsOwner(std::int32_t number) {
  // Without the check 32768 would wrap to -32768 and pass for a named owner.
  if (number < INT16_MIN || number > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(number);
}

// The negative number of a name in the name table; none when absent.
std::optional<std::int16_t> NamedOwner(const TSparseStrings& names, const std::string& name) {
  for (std::int32_t i = 0; i < names.Count(); ++i) {
    const auto* item = static_cast<const TSparseStringItem*>(names.At(i));
    if (platform::cp1252::SameText(item->Text, name)) return AsOwner(item->Key);
  }
  return std::nullopt;
}

// An entry holding the strings; until the list takes it, the list's FreeItem
// frees both.
TListItemPtr NewEntry(TKBCollection& list, std::int16_t owner, std::int16_t field,
                      std::unique_ptr<TPredictiveStrings> strings) {
  TListItemPtr entry = OwnedBy(list, NewRecord<TPredictiveTypingEntry>(owner, field, strings.get()));
  // Released only once the entry holds the pointer: if making the record throws, the unique_ptr
  // still frees the strings, and afterwards they have a single owner.
  strings.release();
  return entry;
}

}  // namespace

// ---- TPredictiveStrings ----

std::string TPredictiveStrings::GetCRTextStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    // An empty candidate would end the list when it is read back and lose
    // every candidate after it; it offers nothing, so it is left out.
    if (Strings(i).empty()) continue;
    text += Strings(i);
    text += '\0';
  }
  return text;
}

// The last text may lack its NUL, and the first empty piece ends the list: "ab", NUL, "c" gives
// two candidates, but a second NUL after "ab" would leave just "ab".
void TPredictiveStrings::SetCRTextStr(const std::string& text) {
  Clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    if (end == start) break;
    Add(text.substr(start, end - start));
    start = end + 1;
  }
}

// Unlike SetCRTextStr, this keeps blank lines: "a", CR LF, CR LF, "b" gives "a", an empty
// candidate and "b". A break at the very end adds nothing.
void TPredictiveStrings::SetLines(const std::string& text) {
  Clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    Add(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

// ---- TPredictiveTyping ----

TPredictiveTyping::TPredictiveTyping(FormSetServices* formSet) : FormSet(formSet) { SetOwnership(kOwnsRecords); }

// Freed here because a base destructor can no longer reach this class's FreeItem, which deletes
// the strings.
TPredictiveTyping::~TPredictiveTyping() { FreeAll(); }

TPredictiveTypingEntry* TPredictiveTyping::Entries(std::int32_t index) const {
  return static_cast<TPredictiveTypingEntry*>(At(index));
}

void TPredictiveTyping::FreeItem(void* item) {
  auto* entry = static_cast<TPredictiveTypingEntry*>(item);
  if (entry == nullptr) return;
  delete entry->Strings;
  DisposeRecord(entry);
}

int TPredictiveTyping::Compare(Key key1, Key key2) {
  const std::int32_t a = SortKey(*static_cast<const TPredictiveTypingEntry*>(key1));
  const std::int32_t b = SortKey(*static_cast<const TPredictiveTypingEntry*>(key2));
  // Compared rather than subtracted, since the difference of two keys can overflow 32 bits.
  return a < b ? -1 : a > b ? 1 : 0;
}

TPredictiveStrings* TPredictiveTyping::Find(std::int16_t owner, std::int16_t field) {
  // A probe entry without strings is enough, as Compare looks at Field and Owner alone.
  const TPredictiveTypingEntry key{owner, field, nullptr};
  std::int32_t index = 0;
  return Search(&key, index) ? Entries(index)->Strings : nullptr;
}

// The strings returned stay owned by the list, so a later Load leaves the pointer dangling.
TPredictiveStrings* TPredictiveTyping::Add(std::int16_t owner, std::int16_t field) {
  if (TPredictiveStrings* present = Find(owner, field)) return present;
  auto strings = std::make_unique<TPredictiveStrings>();
  TPredictiveStrings* added = strings.get();
  Insert(NewEntry(*this, owner, field, std::move(strings)));
  return added;
}

void TPredictiveTyping::Load(TKBFiler& filer) {
  const std::int32_t magic = filer.ReadInt32();
  const std::int16_t version = filer.ReadInt16();
  // Checked before FreeAll, so a file with the wrong magic or a newer version leaves the present
  // entries in place. Older versions are read.
  if (magic != kTypingMagic || version > kTypingVersion) throw Exception(Message(kMsgInvalidTypingFile));
  FreeAll();
  SetDuplicates(kDuplicatesError);
  const std::int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  // Bounds the count before memory is reserved for it: at 5 bytes an entry, 52 remaining bytes
  // allow 10 entries, and a count of 11 raises the error.
  if (count > filer.Remaining() / kMinEntryBytes) throw EReadError();
  SetCapacity(count);

  // Lives across the loop so that a same-owner tag can reuse it. When a name does not resolve it
  // becomes empty, and the same-owner entries that follow are dropped too.
  std::optional<std::int16_t> owner;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t tag = filer.ReadUInt8();
    if (tag == kTagNamedOwner) {
      owner = NamedOwner(Names, filer.ReadString());
    } else if (tag == kTagGroupOwner) {
      const std::string group = filer.ReadString();
      const std::int32_t number = FormSet != nullptr ? FormSet->FindGroupNumber(group) : -1;
      owner = number >= 0 ? AsOwner(number) : std::nullopt;
    }
    // Field and texts are read even for an entry about to be dropped, or the next tag would be
    // read from the middle of this one.
    const std::int16_t field = filer.ReadInt16();
    const std::string texts = filer.ReadString();
    if (!owner) continue;
    // A group with 3 text fields takes no field from 3 upwards. Named owners have no such limit.
    if (*owner >= 0 && (FormSet == nullptr || FormSet->GetGroupTextCount(*owner) <= field)) continue;

    auto strings = std::make_unique<TPredictiveStrings>();
    // Files from before the NUL-separated version hold their candidates as lines.
    if (version >= kTypingNulSeparatedVersion) {
      strings->SetCRTextStr(texts);
    } else {
      strings->SetLines(texts);
    }
    Insert(NewEntry(*this, *owner, field, std::move(strings)));
  }
}

void TPredictiveTyping::Save(TKBFiler& filer) {
  filer.WriteInt32(kTypingMagic);
  filer.WriteInt16(kTypingVersion);
  filer.WriteInt32(Count());
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TPredictiveTypingEntry& entry = *Entries(i);
    // Order is by field first, so neighbours share an owner mainly when few owners are in use:
    // fields 1 and 2 of group 0 write its name once, while two groups sharing both fields write a
    // name for each entry.
    if (i > 0 && Entries(i - 1)->Owner == entry.Owner) {
      filer.WriteUInt8(kTagSameOwner);
    } else if (entry.Owner < 0) {
      filer.WriteUInt8(kTagNamedOwner);
      filer.WriteString(Names.GetString(entry.Owner));
    } else {
      filer.WriteUInt8(kTagGroupOwner);
      filer.WriteString(FormSet != nullptr ? FormSet->GetGroupName(entry.Owner) : std::string());
    }
    filer.WriteInt16(entry.Field);
    filer.WriteString(entry.Strings != nullptr ? entry.Strings->GetCRTextStr() : std::string());
  }
}

// Load drops named owners that are not in this table, so fill it first.
void TPredictiveTyping::LoadNames(TKBFiler& filer) { Names.Load(filer); }

void TPredictiveTyping::SaveNames(TKBFiler& filer) { Names.Save(filer); }

void TPredictiveTyping::LoadFromFile() {
  if (ReadPath.empty()) return;
  std::error_code error;
  // The error_code form returns false instead of throwing when the path cannot be examined; a
  // missing file leaves the list as it is.
  if (!std::filesystem::is_regular_file(ReadPath, error)) return;
  TKBFiler filer(ReadFileIntoMemory(ReadPath));
  Load(filer);
}

void TPredictiveTyping::SaveToFile() {
  if (WritePath.empty()) return;
  const std::filesystem::path target(WritePath);
  const std::filesystem::path folder = target.parent_path();
  if (folder.empty()) return;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  // Built in memory first, so a throw while saving leaves the old file untouched and the bytes can
  // be compared with it.
  Save(filer);
  const auto& bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  // This view points into the filer's stream, which must outlive the replace below.
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A history that has not changed leaves its file alone: a replace waits
  // for the disk, and every close of the window saves the history.
  if (platform::ReadWholeFile(target) == content) return;
  std::string problem;
  // The modes give access to the user alone. The replace is not tried when the folder cannot be
  // made.
  const bool saved = platform::CreateFolders(folder, 0700) && platform::AtomicReplace(target, content, 0600, &problem);
  if (!saved) throw Exception(Message(kMsgUnableToWriteFile) + " \"" + WritePath + "\"");
}

std::string PredictiveTypingFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored in favour of the default under HOME.
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/Orvane";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share/Orvane";
}

// Only builds the path; the folder is created when SaveToFile writes there.
std::string PredictiveTypingPath(const std::string& prefix) {
  return PredictiveTypingFolder() + "/" + prefix + ".TYPING";
}
