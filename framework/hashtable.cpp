#include "framework/hashtable.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "framework/filer.h"
#include "framework/threeway.h"
#include "platform/cp1252.h"

namespace {

// The 565 primes from 2 to 4,099, built at compile time.
constexpr int kPrimeCount = 565;
constexpr int kLargestStoredPrime = 4099;

constexpr std::array<uint16_t, kPrimeCount> MakePrimes() {
  std::array<bool, kLargestStoredPrime + 1> composite{};
  std::array<uint16_t, kPrimeCount> primes{};
  int found = 0;
  for (int n = 2; n <= kLargestStoredPrime; ++n) {
    if (composite[n]) continue;
    primes[found++] = static_cast<uint16_t>(n);
    for (int m = n * n; m <= kLargestStoredPrime; m += n) composite[m] = true;
  }
  return primes;
}

constexpr std::array<uint16_t, kPrimeCount> kPrimes = MakePrimes();
static_assert(kPrimes[0] == 2 && kPrimes[kPrimeCount - 1] == kLargestStoredPrime);

// Above the square of the largest stored prime, trial division by the stored
// primes proves nothing, so requests are taken as they stand.
constexpr int64_t kTrialDivisionLimit = int64_t{kLargestStoredPrime} * kLargestStoredPrime;

// √n rounded to the nearest integer, on integers.
int64_t RoundedSquareRoot(int64_t n) {
  int64_t root = 0;
  while ((root + 1) * (root + 1) <= n) ++root;
  return n - root * root > root ? root + 1 : root;
}

bool HasStoredPrimeFactor(int64_t n, int64_t limit) {
  for (int i = 1; i < kPrimeCount && kPrimes[i] <= limit; ++i) {
    if (n % kPrimes[i] == 0) return true;
  }
  return false;
}

// The upper case of every byte, from the fixed Windows-1252 tables.
const std::array<unsigned char, 256>& UpperTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> upper{};
    for (int c = 0; c < 256; ++c) {
      upper[c] = static_cast<unsigned char>(platform::cp1252::ToUpper(static_cast<char>(c)));
    }
    return upper;
  }();
  return table;
}

// The ELF hash; Map turns each byte into the value that is hashed.
template <class Map>
int32_t ElfHash(std::string_view text, Map map) {
  uint32_t h = 0;
  for (char c : text) {
    uint32_t a = map(static_cast<unsigned char>(c)) + (h << 4);
    uint32_t g = a & 0xF0000000u;
    h = g == 0 ? a : (a ^ (g >> 24)) & ~g;
  }
  return static_cast<int32_t>(h);
}

// A nil key stands for the empty text.
const std::string& KeyText(TKBHashTable::Key key) {
  static const std::string empty;
  return key == nullptr ? empty : *static_cast<const std::string*>(key);
}

}  // namespace

// ---- TKBHashTable ----

TKBHashTable::TKBHashTable(int32_t requestedSize) { SetSize(requestedSize); }

TKBHashTable::~TKBHashTable() { Clear(); }

int TKBHashTable::Compare(Key key1, Key key2) {
  return SignOf(platform::cp1252::CompareText(KeyText(key1), KeyText(key2)));
}

void TKBHashTable::FreeItem(void* item) {
  switch (ownership_) {
    case kOwnsObjects: delete static_cast<TObject*>(item); break;
    case kOwnsRecords: DisposeRecord(item); break;
    default: break;
  }
}

void* TKBHashTable::ReadItem(TKBFiler&) { return nullptr; }

int32_t TKBHashTable::Hash(Key key) { return HashUpperCase(KeyText(key)); }

TKBHashTable::Key TKBHashTable::KeyOf(void* item) { return item; }

void TKBHashTable::WriteItem(TKBFiler&, void*) {}

int32_t TKBHashTable::NextPrimeSize(int32_t n) {
  if (n == 2) return 2;
  int64_t candidate = n;
  if (candidate % 2 == 0) ++candidate;
  if (candidate <= kLargestStoredPrime) {
    return *std::lower_bound(kPrimes.begin(), kPrimes.end(), candidate);
  }
  if (candidate > kTrialDivisionLimit) return static_cast<int32_t>(candidate);
  const int64_t limit = RoundedSquareRoot(n);
  while (HasStoredPrimeFactor(candidate, limit)) candidate += 2;
  return static_cast<int32_t>(candidate);
}

int32_t TKBHashTable::HashString(std::string_view text) {
  return ElfHash(text, [](unsigned char c) { return c; });
}

int32_t TKBHashTable::HashUpperCase(std::string_view text) {
  const auto& upper = UpperTable();
  return ElfHash(text, [&upper](unsigned char c) { return upper[c]; });
}

void TKBHashTable::SetSize(int32_t n) {
  int32_t size = std::max(NextPrimeSize(n), kMinSize);
  if (size != size_) Rebuild(size);
}

// Places the items again in a new slot array, from the last old slot to the
// first. An insertion may grow the table again; it then goes on into the
// newest array. On failure the old array comes back untouched.
void TKBHashTable::Rebuild(int32_t newSize) {
  // An empty table keeps no slot array: it is made by the first insertion,
  // so a table that is sized and never filled touches no memory for it.
  if (count_ == 0) {
    std::vector<void*>().swap(slots_);
    size_ = newSize;
    return;
  }
  std::vector<void*> oldSlots(static_cast<std::size_t>(newSize), nullptr);
  oldSlots.swap(slots_);
  const int32_t oldSize = size_;
  const int32_t oldCount = count_;
  size_ = newSize;
  count_ = 0;
  try {
    for (auto slot = oldSlots.rbegin(); slot != oldSlots.rend() && count_ < oldCount; ++slot) {
      if (*slot != nullptr) Insert(*slot);
    }
  } catch (...) {
    slots_.swap(oldSlots);
    size_ = oldSize;
    count_ = oldCount;
    throw;
  }
}

int32_t TKBHashTable::HomeSlot(Key key) {
  // A subclass's hash could be negative; the home slot never is.
  int64_t home = Hash(key) % int64_t{size_};
  return static_cast<int32_t>(home < 0 ? home + size_ : home);
}

bool TKBHashTable::Search(Key key, int32_t& index) {
  const int32_t home = HomeSlot(key);
  if (slots_.empty()) {
    index = home;
    return false;
  }
  int32_t slot = home;
  do {
    void* item = slots_[slot];
    if (item == nullptr) {
      index = slot;
      return false;
    }
    if (Compare(key, KeyOf(item)) == 0) {
      index = slot;
      return true;
    }
    slot = slot + 1 == size_ ? 0 : slot + 1;
  } while (slot != home);
  index = -1;
  return false;
}

void TKBHashTable::Insert(void* item) {
  // A null item would count without occupying a slot.
  if (item == nullptr) throw EListError("Cannot insert a nil item");
  int32_t index = 0;
  if (Search(KeyOf(item), index)) throw EListError("Duplicate Object index");
  if (index < 0) throw EListError("Table full");
  if (slots_.empty()) slots_.assign(static_cast<std::size_t>(size_), nullptr);
  slots_[index] = item;
  ++count_;
  if (int64_t{count_} * 4 > int64_t{size_} * 2) {
    SetSize(static_cast<int32_t>(std::min<int64_t>(int64_t{size_} * 2, INT32_MAX)));
  }
}

void* TKBHashTable::At(int32_t index) const {
  if (index < 0 || index >= size_) {
    throw EListError(FormatMessage1("List index out of bounds (%d)", static_cast<long long>(index)));
  }
  return slots_.empty() ? nullptr : slots_[index];
}

void TKBHashTable::AttachAllocator(std::unique_ptr<TNodeAllocator> allocator) { allocator_ = std::move(allocator); }

void* TKBHashTable::AllocNode() {
  if (!allocator_) throw EListError("The table has no node allocator");
  return allocator_->Alloc();
}

void TKBHashTable::Clear() {
  if (allocator_) {
    // The items are the allocator's nodes: they go with its blocks.
    allocator_.reset();
  } else {
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) {
      if (*slot != nullptr) FreeItem(*slot);
    }
  }
  std::fill(slots_.begin(), slots_.end(), nullptr);
  count_ = 0;
}

void TKBHashTable::Load(TKBFiler& filer) {
  const int32_t storedSize = filer.ReadInt32();
  const int32_t count = filer.ReadInt32();
  // Every stored item takes at least one byte, and a table that grew by
  // doubling has about four slots per item: refuse a count or size the
  // stream cannot back before any slots are allocated for it.
  if (count < 0 || count > filer.Remaining()) throw EReadError();
  if (storedSize > size_ && int64_t{storedSize} > int64_t{count} * 4 + 1024) throw EReadError();
  SetSize(storedSize);
  // Until the table holds an item read, it frees it; a node stays with the
  // allocator.
  const auto freeUnlessNode = [this](void* item) {
    if (!allocator_) FreeItem(item);
  };
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<void, decltype(freeUnlessNode)> item(ReadItem(filer), freeUnlessNode);
    if (item == nullptr) continue;
    Insert(item.get());
    item.release();
  }
}

void TKBHashTable::Save(TKBFiler& filer) {
  filer.WriteInt32(size_);
  filer.WriteInt32(count_);
  for (void* item : slots_) {
    if (item != nullptr) WriteItem(filer, item);
  }
}

// ---- TStringHashTable ----

int TStringHashTable::Compare(Key key1, Key key2) {
  // Equal only when the bytes are; otherwise ordered as the collation
  // orders them, with case deciding between texts that differ only in it.
  const std::string& a = KeyText(key1);
  const std::string& b = KeyText(key2);
  if (a == b) return 0;
  int c = platform::cp1252::CompareText(a, b);
  return c != 0 ? SignOf(c) : SignOf(a.compare(b));
}

int32_t TStringHashTable::Hash(Key key) { return HashString(KeyText(key)); }
