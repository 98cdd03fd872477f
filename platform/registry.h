// The registry: a typed tree of keys and values kept per user in text files.
//
// Two hives, each one file under $XDG_CONFIG_HOME/Orvane/ (default
// ~/.config/Orvane/), mode 0600: "current-user.reg" and "classes-root.reg".
// Key and value names compare case-insensitively (Windows-1252 upper case)
// and keep the spelling they were created with. Key paths separate their
// components with "\"; a leading "\" is ignored. The value named "" is the
// key's default value.
//
// Every operation sees the file as it is now: a read takes a shared lock and
// reads the file when it changed since the last read; a write takes an
// exclusive lock, re-reads the file, applies the change, writes a temporary
// file beside it and renames it over the hive, so two processes writing at
// once lose nothing.
//
// A batch (RegistryStore::Batch) gathers the writes made while it is open
// into one such replace of the file, made when it closes: a saving step that
// writes many values pays for one file written and one look at the file, not
// one of each per value. Every reader in this process sees a value as soon
// as it is written; other programs see the batch's values once it closes.
//
// A hive file with lines that cannot be parsed is damaged: it reads as every
// key and value that could be parsed. The next write that changes it first
// keeps the damaged file beside it as "<hive>.bad-<time stamp>" and queues a
// notice for the user (hivedamage.h), then writes the hive anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Registry data types with their Windows numbers.
enum class RegType : std::uint32_t {
  None = 0,
  String = 1,        // REG_SZ
  ExpandString = 2,  // REG_EXPAND_SZ
  Binary = 3,        // REG_BINARY
  Dword = 4,         // REG_DWORD
};

// A value as stored: its type and its raw bytes, exactly as written
// (a string value written by the settings store includes its terminating zero).
struct RegValue {
  RegType type = RegType::None;
  std::string data;

  bool operator==(const RegValue&) const = default;
};

enum class Hive { CurrentUser, ClassesRoot };

// The most components a key path may have. A hive line of a deeper key is
// damaged, and such a key is never created: a tree this deep is written and
// read in bounded time and memory.
inline constexpr std::size_t kMaxKeyDepth = 512;

// How many key and value names the registry stores of this process have
// compared so far: what reading and searching a hive cost, counted, for
// the tests and benchmarks that check it grows with the hive's size.
std::uint64_t RegistryNameComparisons();

// A hive's text as a store reads it and writes it back: the keys and values
// read (damaged lines skipped, their count in Damaged) in the store's own
// form, which reads again unchanged and without a damaged line.
std::string RewriteHiveText(std::string_view text, std::size_t& damaged);

class RegistryStore {
 public:
  // The store of one hive file.
  explicit RegistryStore(std::filesystem::path file);
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  // The process-wide store of a hive, in the folder of HiveFolder().
  // Re-resolved when XDG_CONFIG_HOME or HOME changes (tests point them elsewhere).
  static RegistryStore& ForHive(Hive hive);
  // $XDG_CONFIG_HOME/Orvane, or ~/.config/Orvane when it is not set.
  static std::filesystem::path HiveFolder();

  const std::filesystem::path& File() const;

  // True when the hive file has lines that could not be parsed (and were
  // skipped); the next write that changes the hive repairs it.
  bool Damaged();

  bool KeyExists(const std::string& keyPath);
  // Creates the key and every missing parent. False when the hive file
  // cannot be written or the path is deeper than kMaxKeyDepth.
  bool CreateKey(const std::string& keyPath);
  // Deletes the key with all its subkeys and values. False when missing.
  bool DeleteKey(const std::string& keyPath);
  // Names of the direct subkeys and of the values, in creation order,
  // with their stored spelling. Empty when the key is missing.
  std::vector<std::string> SubKeyNames(const std::string& keyPath);
  std::vector<std::string> ValueNames(const std::string& keyPath);

  std::optional<RegValue> GetValue(const std::string& keyPath, const std::string& name);
  // Writes the value; the key must exist (false when it does not, or when
  // the hive file cannot be written). A value of an existing name keeps the
  // stored spelling of the name.
  bool SetValue(const std::string& keyPath, const std::string& name, const RegValue& value);
  bool DeleteValue(const std::string& keyPath, const std::string& name);

  // While a batch of a store is open, every read and write of the store
  // (from any thread) sees the file as it was at the first of them, with the
  // batch's own writes on top; the writes are kept, and the hive file is replaced
  // once, when the outermost batch closes or commits, as a single write
  // would replace it: under the write lock, over the file as it is then,
  // each change applied to it anew (a change whose key another program
  // deleted meanwhile is dropped). Batches nest: an inner one joins the
  // outer. A write that cannot be written leaves the file as it was, and
  // the batch's changes are dropped (this process reads the file again).
  // Writes that fail at once (a missing key, an unreadable hive) fail as
  // they do outside a batch.
  class Batch {
   public:
    // A batch of the process-wide store of the hive (ForHive).
    explicit Batch(Hive hive = Hive::CurrentUser);
    explicit Batch(RegistryStore& store);
    // The outermost batch writes what is waiting (a failure is not reported:
    // call Commit to hear of it), also when it is left by an exception.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // The outermost batch writes what is waiting now and stays open for
    // further writes; false when the file could not be written. A nested
    // batch leaves the writing to the outermost and answers true.
    bool Commit();

   private:
    RegistryStore& store_;
  };

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
