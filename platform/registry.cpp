// The registry store: one text file per hive.
//
// Hive file format (plain ASCII, one item a line):
//
//   ; comment                          lines starting with ";" and blank lines are ignored
//   [Software\Orvane\Fiscora2003]      a key, by its full path; "[]" is the root key
//   "Name"=sz:"Hello%00"               a value of the key above: name, type, data
//   "Width"=dword:2a000000             non-string data as hexadecimal bytes in stored order
//   ""=binary:                         the default value ("" name), here empty binary data
//
// Types: none, sz, expand_sz, binary, dword, or a decimal type number.
// Data is either a quoted string (written for sz and expand_sz) or an even
// run of hexadecimal digits (written for every other type); the reader
// accepts either form for any type. In key names, value names and quoted
// data every byte outside printable ASCII and each of % " \ [ ] is written as
// "%" and two hexadecimal digits, so any bytes round-trip exactly (strings
// are Windows-1252 and their terminating zero shows as %00).
//
// Keys are written depth first, so a key's line comes after its parent's
// and subkeys and values keep their creation order. The reader creates
// missing parents and lets a repeated value name replace the earlier one.
// It skips a malformed line and keeps everything else; the values under a
// malformed key line are skipped with it, as their key is unknown.
//
// Locking: "<hive>.lock" beside the hive is only ever locked: shared to
// read, exclusive to write. Its first 8 bytes count the writes made by
// this store, so a reader can tell a changed hive even when size and time
// stamp look the same. A read first compares the hive's file status and
// that count with what the tree was read from, without taking the lock:
// the hive is only ever replaced by a rename and the count raised after
// it, so an unchanged status and count mean the file this process read,
// and the read is served from memory (a start reads hundreds of values).
// Any difference takes the lock and looks again. A write re-reads the hive under the lock, applies
// its change and replaces the file atomically (temporary file, fsync,
// rename). A batch looks at the file once, under the read lock, and makes
// its changes to the tree; its write takes the write lock, reads the file
// again when another program changed it meanwhile, applies the batch's
// changes to it anew and replaces it once. A hive with malformed lines is
// damaged: it reads as what could be parsed, and the write that next
// changes it first keeps the damaged file beside it (see hivedamage.h) and
// then writes the hive anew. A hive file that cannot be read at all reads as
// empty and is never written over: every write to it fails until it is
// repaired or removed.
#include "platform/registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "platform/hexdigits.h"
#include "platform/hivedamage.h"
#include "platform/identifiers.h"
#include "platform/trim.h"

namespace platform {

// What RegistryStore::Impl holds: types of a header's class may not come from
// the file's unnamed namespace.
namespace registry_detail {

// ---- the tree -------------------------------------------------------------

struct NamedValue {
  std::string name;
  RegValue value;
};

// Internal: the module's library carries its own copy of this file, and one
// name defined in both the program and the library would be one variable twice.
static std::atomic<std::uint64_t> nameComparisons{0};

// Names hashed and compared as SameText compares them: by their upper-cased
// bytes. Each comparison is counted, so that tests see what a hive of many
// keys costs to read.
struct FoldedHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(cp1252::ToUpper(c))) * 1099511628211ull;
    return hash;
  }
};
struct FoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    nameComparisons.fetch_add(1, std::memory_order_relaxed);
    return cp1252::SameText(a, b);
  }
};

// A key's subkeys and values, in creation order, each also found by its name
// through an index: a hive of many sibling keys or values is read in time
// that grows with its size, not its square.
struct Key {
  std::string name;
  std::vector<std::unique_ptr<Key>> subkeys;
  std::vector<NamedValue> values;

  Key* FindSubKey(std::string_view wanted) {
    const auto found = subkeyIndex_.find(wanted);
    return found == subkeyIndex_.end() ? nullptr : found->second;
  }
  Key& SubKey(std::string_view wanted) {
    if (Key* k = FindSubKey(wanted)) return *k;
    subkeys.push_back(std::make_unique<Key>());
    Key& added = *subkeys.back();
    added.name = std::string(wanted);
    subkeyIndex_.emplace(added.name, &added);  // the view lives as long as the key
    return added;
  }
  // False when there is no such subkey.
  bool EraseSubKey(std::string_view wanted) {
    const auto found = subkeyIndex_.find(wanted);
    if (found == subkeyIndex_.end()) return false;
    const Key* erased = found->second;
    subkeyIndex_.erase(found);
    std::erase_if(subkeys, [erased](const std::unique_ptr<Key>& k) { return k.get() == erased; });
    return true;
  }

  NamedValue* FindValue(std::string_view wanted) {
    const auto found = valueIndex_.find(wanted);
    return found == valueIndex_.end() ? nullptr : &values[found->second];
  }
  void AddValue(NamedValue value) {
    valueIndex_.emplace(value.name, values.size());
    values.push_back(std::move(value));
  }
  // False when there is no such value.
  bool EraseValue(std::string_view wanted) {
    const auto found = valueIndex_.find(wanted);
    if (found == valueIndex_.end()) return false;
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(found->second));
    valueIndex_.clear();  // the later values moved up: indexed anew
    for (std::size_t i = 0; i < values.size(); ++i) valueIndex_.emplace(values[i].name, i);
    return true;
  }

 private:
  std::unordered_map<std::string_view, Key*, FoldedHash, FoldedEqual> subkeyIndex_;
  std::unordered_map<std::string, std::size_t, FoldedHash, FoldedEqual> valueIndex_;
};

// What identifies one version of the hive file.
struct FileSignature {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  std::uint64_t generation = 0;

  bool operator==(const FileSignature& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec && generation == o.generation;
  }
};

// What a change did to the tree.
enum class Change { None, Made, Refused };

}  // namespace registry_detail

namespace {

using registry_detail::Change;
using registry_detail::FileSignature;
using registry_detail::Key;
using registry_detail::NamedValue;

// The components of a key path; empty components (a leading, trailing or
// doubled "\") are dropped.
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

Key* FindKey(Key& root, const std::vector<std::string>& parts) {
  Key* key = &root;
  for (const auto& part : parts) {
    key = key->FindSubKey(part);
    if (!key) return nullptr;
  }
  return key;
}

// The key at a path, found component by component as SplitPath splits it,
// without copying the components: reads ask hundreds of times a start.
Key* FindKey(Key& root, std::string_view path) {
  Key* key = &root;
  size_t start = 0;
  while (key != nullptr && start <= path.size()) {
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) key = key->FindSubKey(path.substr(start, end - start));
    start = end + 1;
  }
  return key;
}

// ---- text form ------------------------------------------------------------

bool MustEscape(unsigned char c) {
  return c < 0x20 || c >= 0x7F || c == '%' || c == '"' || c == '\\' || c == '[' || c == ']';
}

std::string Escape(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (MustEscape(c)) {
      out += '%';
      AppendHexByte(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

// The runs between escapes are copied whole: a hive holds thousands of
// names and strings, most of them with no escape but their closing %00.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t escape = std::min(text.find('%', i), text.size());
    out.append(text.substr(i, escape - i));
    if (escape == text.size()) break;
    const int byte = HexByteValue(text, escape + 1);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
    i = escape + 3;
  }
  return out;
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) AppendHexByte(out, static_cast<unsigned char>(ch));
  return out;
}

std::optional<std::string> ParseHexBytes(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int byte = HexByteValue(text, i);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

constexpr std::pair<RegType, const char*> kTypeNames[] = {
    {RegType::None, "none"},     {RegType::String, "sz"},   {RegType::ExpandString, "expand_sz"},
    {RegType::Binary, "binary"}, {RegType::Dword, "dword"},
};

std::string TypeName(RegType type) {
  for (const auto& [t, name] : kTypeNames) {
    if (t == type) return name;
  }
  return std::to_string(static_cast<std::uint32_t>(type));
}

std::optional<RegType> ParseTypeName(std::string_view text) {
  for (const auto& [t, name] : kTypeNames) {
    if (text == name) return t;
  }
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (number > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<RegType>(number);
}

void WriteKeyLines(const Key& key, const std::string& path, std::string& out) {
  out += '[';
  out += path;
  out += "]\n";
  for (const auto& v : key.values) {
    out += '"' + Escape(v.name) + "\"=" + TypeName(v.value.type) + ':';
    if (v.value.type == RegType::String || v.value.type == RegType::ExpandString) {
      out += '"' + Escape(v.value.data) + '"';
    } else {
      out += HexBytes(v.value.data);
    }
    out += '\n';
  }
}

// The tree depth first, each key after its parent and before its next
// sibling; the root's line only when it holds values. Walked with a stack
// of its own, so no key depth reaches the call stack.
std::string Serialize(const Key& root) {
  std::string out =
      "; Registry hive, one key or value a line. Bytes outside printable ASCII and\n"
      "; % \" \\ [ ] are written %XX. Written by the program: edit only when it is closed.\n";
  if (!root.values.empty()) WriteKeyLines(root, "", out);
  std::vector<std::pair<const Key*, std::string>> waiting;
  const auto pushSubKeys = [&waiting](const Key& key, const std::string& path) {
    for (auto sub = key.subkeys.rbegin(); sub != key.subkeys.rend(); ++sub) {
      waiting.emplace_back(sub->get(), path.empty() ? Escape((*sub)->name) : path + '\\' + Escape((*sub)->name));
    }
  };
  pushSubKeys(root, "");
  while (!waiting.empty()) {
    auto [key, path] = std::move(waiting.back());
    waiting.pop_back();
    WriteKeyLines(*key, path, out);
    pushSubKeys(*key, path);
  }
  return out;
}

// A key line's path; nullopt when it is malformed or deeper than kMaxKeyDepth.
std::optional<std::vector<std::string>> ParseKeyLine(std::string_view line) {
  std::vector<std::string> parts;
  std::string_view inner = line.substr(1, line.size() - 2);
  if (inner.empty()) return parts;  // the root key
  size_t start = 0;
  while (start <= inner.size()) {
    size_t end = inner.find('\\', start);
    if (end == std::string_view::npos) end = inner.size();
    std::string_view part = inner.substr(start, end - start);
    if (part.empty() || part.find_first_of("[]\"") != std::string_view::npos) return std::nullopt;
    if (parts.size() == kMaxKeyDepth) return std::nullopt;
    auto name = Unescape(part);
    if (!name) return std::nullopt;
    parts.push_back(std::move(*name));
    start = end + 1;
  }
  return parts;
}

// A value line: "name"=type:data. False when it is malformed.
bool ParseValueLine(std::string_view line, NamedValue& out) {
  const size_t nameEnd = line.find('"', 1);
  if (nameEnd == std::string_view::npos || nameEnd + 1 >= line.size() || line[nameEnd + 1] != '=') {
    return false;
  }
  auto name = Unescape(line.substr(1, nameEnd - 1));
  if (!name) return false;
  std::string_view rest = line.substr(nameEnd + 2);
  const size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  auto type = ParseTypeName(rest.substr(0, colon));
  if (!type) return false;
  std::string_view payload = rest.substr(colon + 1);
  std::optional<std::string> data;
  if (!payload.empty() && payload.front() == '"') {
    if (payload.size() < 2 || payload.back() != '"') return false;
    std::string_view quoted = payload.substr(1, payload.size() - 2);
    if (quoted.find('"') != std::string_view::npos) return false;
    data = Unescape(quoted);
  } else {
    data = ParseHexBytes(payload);
  }
  if (!data) return false;
  out.name = std::move(*name);
  out.value = RegValue{*type, std::move(*data)};
  return true;
}

// Where the line from pos ends: its CR or LF, else the end of the text.
// Looked for byte by byte: a search for either of two characters would
// look each byte up in the pair, many times the work.
size_t LineEnd(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  return pos;
}

// Parses a hive file into `root`, keeping every well-formed key and value;
// the number of damaged lines: those skipped as malformed and those ended
// by a lone CR. LF and CR LF end lines; the program writes only LF, so a
// lone CR (an editor's or a copy's doing) reads as a line end but marks
// the file as not the program's, to be kept before it is written again.
size_t Parse(std::string_view text, Key& root) {
  Key* current = nullptr;  // null before the first key and after a bad key line
  size_t skipped = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = LineEnd(text, pos);
    const std::string_view line = Trim(text.substr(pos, end - pos), " \t");
    pos = end + 1;
    if (end < text.size() && text[end] == '\r') {
      if (pos < text.size() && text[pos] == '\n') ++pos;
      else ++skipped;
    }
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const auto parts = line.back() == ']' ? ParseKeyLine(line) : std::nullopt;
      current = nullptr;
      if (!parts) {
        ++skipped;
        continue;
      }
      current = &root;
      for (const auto& part : *parts) current = &current->SubKey(part);
    } else if (NamedValue value; line.front() == '"' && current && ParseValueLine(line, value)) {
      if (NamedValue* existing = current->FindValue(value.name)) {
        existing->value = std::move(value.value);
      } else {
        current->AddValue(std::move(value));
      }
    } else {
      ++skipped;
    }
  }
  return skipped;
}

// ---- change detection -----------------------------------------------------

std::uint64_t ReadGeneration(int lockFd) {
  if (lockFd < 0) return 0;
  unsigned char bytes[8];
  if (::pread(lockFd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return 0;
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

bool WriteGeneration(int lockFd, std::uint64_t value) {
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return ::pwrite(lockFd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

// Stat errors other than "missing" count as a file that exists but whose
// signature never matches, so it is read (and found unreadable) again.
FileSignature Sign(const std::filesystem::path& file, int lockFd, bool& statFailed) {
  FileSignature s;
  statFailed = false;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      s.exists = true;
      statFailed = true;
    }
  } else {
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
  }
  s.generation = ReadGeneration(lockFd);
  return s;
}

// $HOME, else the home folder of the user's account entry.
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  return "/";
}

}  // namespace

std::uint64_t RegistryNameComparisons() { return registry_detail::nameComparisons.load(std::memory_order_relaxed); }

std::string RewriteHiveText(std::string_view text, std::size_t& damaged) {
  registry_detail::Key root;
  damaged = Parse(text, root);
  return Serialize(root);
}

// ---- the store ------------------------------------------------------------

struct RegistryStore::Impl {
  using Edit = std::function<Change(Key&)>;

  std::filesystem::path file;
  std::filesystem::path lockFile;
  std::mutex mutex;
  Key root;
  bool loaded = false;                     // root and signature describe the file
  bool unreadable = false;                 // the file could not be read
  std::optional<std::string> damagedText;  // the file's bytes when lines were skipped
  FileSignature signature;
  // The lock file opened for reading its write count without locking it;
  // opened again each time the hive is looked at under the lock.
  UniqueFd countFd;
  int batches = 0;            // open batches; while any is open, changes wait
  bool batchLooked = false;   // the open batch has looked at the file
  std::vector<Edit> pending;  // the changes waiting, in the order they were made

  // Brings the tree up to date with the file and the changes waiting on it;
  // the caller holds the lock.
  void Refresh(int lockFd) {
    bool statFailed = false;
    const FileSignature now = Sign(file, lockFd, statFailed);
    if (loaded && !statFailed && now == signature) return;
    root = Key();
    unreadable = false;
    damagedText.reset();
    if (now.exists) {
      std::optional<std::string> text = statFailed ? std::nullopt : ReadWholeFile(file);
      if (!text) {
        unreadable = true;
      } else if (Parse(*text, root) > 0) {
        damagedText = std::move(text);
      }
    }
    signature = now;
    loaded = !statFailed;
    ReplayPending();
  }

  // Applies the waiting changes again to a tree just read; one that no longer
  // applies (another program deleted its key meanwhile) is dropped, as it
  // would have failed had it been written at once.
  void ReplayPending() {
    std::erase_if(pending, [&](const Edit& edit) { return edit(root) == Change::Refused; });
  }

  template <typename Reader>
  auto Read(Reader reader) {
    std::lock_guard guard(mutex);
    Look();
    return reader(root);
  }

  // Brings the tree up to date under the read lock. Inside a batch the file
  // is looked at once, by the batch's first operation: the batch's reads
  // and writes then go to the tree alone, and its write looks at the file
  // again under the write lock.
  void Look() {
    if (batches > 0 && batchLooked) return;
    if (!Unchanged()) LookUnderLock();
    batchLooked = batches > 0;
  }

  // Whether the file is still the one the tree was read from, by its status
  // and write count, looked at without the lock.
  bool Unchanged() {
    if (!loaded || !countFd.Valid()) return false;
    bool statFailed = false;
    return Sign(file, countFd.Get(), statFailed) == signature && !statFailed;
  }

  void LookUnderLock() {
    std::optional<LockFileGuard> lock;
    std::error_code ec;
    // Without a folder there is no hive yet; a read creates nothing.
    if (std::filesystem::is_directory(file.parent_path(), ec)) lock.emplace(lockFile, LockMode::Shared);
    const bool locked = lock && lock->Locked();
    Refresh(locked ? lock->Fd() : -1);
    // A lock file made anew (its folder removed and made again) is followed.
    countFd.Reset(locked ? ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC) : -1);
  }

  bool Write(const Edit& edit) {
    std::lock_guard guard(mutex);
    if (batches > 0) return Gather(edit);
    if (!CreateFolders(file.parent_path(), 0700)) return false;
    LockFileGuard lock(lockFile, LockMode::Exclusive);
    if (!lock.Locked()) return false;
    Refresh(lock.Fd());
    if (unreadable) return false;  // never write over a hive we could not read
    const Change change = edit(root);
    if (change != Change::Made) return change == Change::None;
    return Replace(lock.Fd());
  }

  // A change made while a batch is open: applied to the tree at once, so
  // every reader in this process sees it, and kept to be written with the
  // batch.
  bool Gather(const Edit& edit) {
    Look();
    if (unreadable) return false;
    const Change change = edit(root);
    if (change == Change::Made) pending.push_back(edit);
    return change != Change::Refused;
  }

  // Writes the waiting changes in one replace of the file. Under the write
  // lock a file that another program changed meanwhile is read again and
  // the changes are applied to it anew. On a failure the file stays as it
  // was and the changes are dropped: the tree is read again from the file.
  bool WritePending() {
    batchLooked = false;
    if (pending.empty()) return true;
    const bool written = ReplaceWithPending();
    pending.clear();
    if (!written) loaded = false;
    return written;
  }

  bool ReplaceWithPending() {
    if (!CreateFolders(file.parent_path(), 0700)) return false;
    LockFileGuard lock(lockFile, LockMode::Exclusive);
    if (!lock.Locked()) return false;
    Refresh(lock.Fd());
    if (unreadable) return false;
    return pending.empty() || Replace(lock.Fd());
  }

  // Replaces the file with the tree; the caller holds the write lock.
  bool Replace(int lockFd) {
    loaded = false;  // the tree now differs from the file until the write lands
    // Every writer of the hive makes its temporary file under the write
    // lock: one there now was left by a writer ended before its rename (a
    // signal, a kill), whichever program it was, and goes.
    RemoveStaleTemporaries(file, std::filesystem::file_time_type::clock::now());
    std::optional<std::filesystem::path> keptCopy;
    if (damagedText) {
      // The damaged file is replaced only once a copy of it is safe.
      keptCopy = KeepDamagedCopy(file, *damagedText, std::time(nullptr));
      if (!keptCopy) return false;
    }
    if (!AtomicReplace(file, Serialize(root), 0600)) return false;
    damagedText.reset();
    if (keptCopy) NoteHiveDamage(file, *keptCopy);
    if (!WriteGeneration(lockFd, signature.generation + 1)) return true;
    bool statFailed = false;
    signature = Sign(file, lockFd, statFailed);
    loaded = !statFailed;
    return true;
  }
};

RegistryStore::RegistryStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->lockFile = impl_->file;
  impl_->lockFile += ".lock";
}

RegistryStore::~RegistryStore() = default;

std::filesystem::path RegistryStore::HiveFolder() {
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (config && *config == '/') {
    base = config;
  } else {
    base = HomeFolder() / ".config";
  }
  return base / ids::kMakerName;
}

namespace {

// An environment variable as it read at the last look, unset and empty
// told apart.
class TSeenVariable {
 public:
  explicit TSeenVariable(const char* name) : name_(name) {}
  // True when the variable reads as at the last look; takes its value.
  bool Unchanged() {
    const char* now = std::getenv(name_);
    if (now == nullptr ? !set_ : set_ && value_ == now) return true;
    set_ = now != nullptr;
    value_ = now != nullptr ? now : "";
    return false;
  }

 private:
  const char* name_;
  bool set_ = false;
  std::string value_;
};

}  // namespace

RegistryStore& RegistryStore::ForHive(Hive hive) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, Hive>, std::unique_ptr<RegistryStore>> stores;
  // The hive folder follows XDG_CONFIG_HOME and HOME alone: while both read
  // as at the last call, each hive's store is the one found then (a start
  // asks hundreds of times, and the folder's path is costly to make).
  static TSeenVariable config("XDG_CONFIG_HOME");
  static TSeenVariable home("HOME");
  static RegistryStore* found[2] = {nullptr, nullptr};
  std::lock_guard guard(mutex);
  const bool configUnchanged = config.Unchanged();
  const bool homeUnchanged = home.Unchanged();
  RegistryStore*& last = found[hive == Hive::CurrentUser ? 0 : 1];
  if (!configUnchanged || !homeUnchanged) found[0] = found[1] = nullptr;
  if (last != nullptr) return *last;
  const std::filesystem::path folder = HiveFolder();
  auto& store = stores[{folder.string(), hive}];
  if (!store) {
    const char* name = hive == Hive::CurrentUser ? "current-user.reg" : "classes-root.reg";
    store = std::make_unique<RegistryStore>(folder / name);
  }
  last = store.get();
  return *store;
}

const std::filesystem::path& RegistryStore::File() const { return impl_->file; }

bool RegistryStore::Damaged() {
  return impl_->Read([&](Key&) { return impl_->damagedText.has_value(); });
}

bool RegistryStore::KeyExists(const std::string& keyPath) {
  return impl_->Read([&](Key& root) { return FindKey(root, std::string_view(keyPath)) != nullptr; });
}

// A key that is there already is found by a read: no change to build,
// gather or write, as the settings' writers create each key they write to.
bool RegistryStore::CreateKey(const std::string& keyPath) {
  const bool there =
      impl_->Read([&](Key& root) { return !impl_->unreadable && FindKey(root, std::string_view(keyPath)) != nullptr; });
  if (there) return true;
  const auto parts = SplitPath(keyPath);
  if (parts.size() > kMaxKeyDepth) return false;
  return impl_->Write([parts](Key& root) {
    if (FindKey(root, parts)) return Change::None;
    Key* key = &root;
    for (const auto& part : parts) key = &key->SubKey(part);
    return Change::Made;
  });
}

bool RegistryStore::DeleteKey(const std::string& keyPath) {
  const auto parts = SplitPath(keyPath);
  if (parts.empty()) return false;  // the root of a hive cannot be deleted
  const std::vector<std::string> parentParts(parts.begin(), parts.end() - 1);
  return impl_->Write([parts, parentParts](Key& root) {
    Key* parent = FindKey(root, parentParts);
    if (!parent) return Change::Refused;
    return parent->EraseSubKey(parts.back()) ? Change::Made : Change::Refused;
  });
}

std::vector<std::string> RegistryStore::SubKeyNames(const std::string& keyPath) {
  return impl_->Read([&](Key& root) {
    std::vector<std::string> names;
    if (Key* key = FindKey(root, std::string_view(keyPath))) {
      for (const auto& sub : key->subkeys) names.push_back(sub->name);
    }
    return names;
  });
}

std::vector<std::string> RegistryStore::ValueNames(const std::string& keyPath) {
  return impl_->Read([&](Key& root) {
    std::vector<std::string> names;
    if (Key* key = FindKey(root, std::string_view(keyPath))) {
      for (const auto& v : key->values) names.push_back(v.name);
    }
    return names;
  });
}

std::optional<RegValue> RegistryStore::GetValue(const std::string& keyPath, const std::string& name) {
  return impl_->Read([&](Key& root) -> std::optional<RegValue> {
    Key* key = FindKey(root, std::string_view(keyPath));
    if (!key) return std::nullopt;
    if (NamedValue* v = key->FindValue(name)) return v->value;
    return std::nullopt;
  });
}

// A value that already holds the data is found by a read, as above: the
// settings are written whole, and most of them as they were read.
bool RegistryStore::SetValue(const std::string& keyPath, const std::string& name, const RegValue& value) {
  const bool held = impl_->Read([&](Key& root) {
    Key* key = impl_->unreadable ? nullptr : FindKey(root, std::string_view(keyPath));
    const NamedValue* existing = key != nullptr ? key->FindValue(name) : nullptr;
    return existing != nullptr && existing->value == value;
  });
  if (held) return true;
  const auto parts = SplitPath(keyPath);
  return impl_->Write([parts, name, value](Key& root) {
    Key* key = FindKey(root, parts);
    if (!key) return Change::Refused;
    if (NamedValue* existing = key->FindValue(name)) {
      if (existing->value == value) return Change::None;
      existing->value = value;
    } else {
      key->AddValue(NamedValue{name, value});
    }
    return Change::Made;
  });
}

bool RegistryStore::DeleteValue(const std::string& keyPath, const std::string& name) {
  const auto parts = SplitPath(keyPath);
  return impl_->Write([parts, name](Key& root) {
    Key* key = FindKey(root, parts);
    if (!key) return Change::Refused;
    return key->EraseValue(name) ? Change::Made : Change::Refused;
  });
}

// ---- batches --------------------------------------------------------------

RegistryStore::Batch::Batch(Hive hive) : Batch(ForHive(hive)) {}

RegistryStore::Batch::Batch(RegistryStore& store) : store_(store) {
  Impl& impl = *store_.impl_;
  std::lock_guard guard(impl.mutex);
  ++impl.batches;
}

RegistryStore::Batch::~Batch() {
  Impl& impl = *store_.impl_;
  std::lock_guard guard(impl.mutex);
  if (--impl.batches > 0) return;
  try {
    impl.WritePending();
  } catch (...) {
    // Out of memory while writing: the file stays as it was.
    impl.pending.clear();
    impl.loaded = false;
  }
}

bool RegistryStore::Batch::Commit() {
  Impl& impl = *store_.impl_;
  std::lock_guard guard(impl.mutex);
  return impl.batches > 1 || impl.WritePending();
}

}  // namespace platform
