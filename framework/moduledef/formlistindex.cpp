/*
 * Turns three sorted views of a form list into arrays of 16-bit list positions, and turns such
 * arrays back into sorted lists without sorting again. On the writing side the entries are sorted
 * by inserts and each sorted item is mapped back to its position. On the reading side the bytes
 * are first cut into three orders, each order is then checked against the list itself, and only
 * after that are the lists filled by plain appends. The same selection predicates serve the sort
 * and the check, so a change to one of them alters both sides together.
 */
#include "framework/moduledef/formlistindex.h"

#include <unordered_map>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/tutorialsection.h"

namespace {

// The orders' counts follow N, S and F in the header.
constexpr std::size_t kOrderCountsAt = 12;

bool InShortNames(TFormInformationAbstract* entry) { return entry->GetFormKind() != kFormKindInterviewSection; }
bool InUniqueNames(TFormInformationAbstract*) { return true; }
bool InRSIForms(TFormInformationAbstract* entry) { return entry->RSINumber > 0; }

// Checks that Order names exactly the entries of List that sorted inserts
// into Sorted (empty: it lends only its Compare and KeyOf) of every entry
// Selected takes would leave (duplicates ignored): each position in range,
// taken and used once, neighbours strictly ascending, and each selected
// entry left out equal to one taken before it in List. EReadError when not.
template <class Selected>
void CheckOrder(TFormListIndex::Order order, const TFormInformationList& list, TSortedCollection& sorted,
                Selected selected) {
  const auto entries = static_cast<std::uint32_t>(list.Count());
  auto keyAt = [&](std::uint32_t i) { return sorted.KeyOf(list.At(static_cast<std::int32_t>(order.At(i)))); };
  // Marks the list positions the order names, so that a repeat is caught here and the second loop
  // can find the entries left out.
  std::vector<std::uint8_t> taken(entries, 0);
  for (std::uint32_t i = 0; i < order.Count(); ++i) {
    const std::uint32_t position = order.At(i);
    // The range test comes first because both the mark and the entry are looked up by this
    // position.
    if (position >= entries || taken[position] != 0) throw EReadError();
    if (!selected(list.Entry(static_cast<std::int32_t>(position)))) throw EReadError();
    // Strict ascent rules out equal keys and also makes the order fit for the binary search below.
    if (i > 0 && sorted.Compare(keyAt(i - 1), keyAt(i)) >= 0) throw EReadError();
    taken[position] = 1;
  }
  // An entry may be missing only as a duplicate. With names b, A, b at positions 0, 1, 2, the
  // order 1, 0 passes: position 2 finds its equal at place 1, which names position 0. The order 1,
  // 2 fails, since position 0 finds position 2, a later entry.
  for (std::uint32_t position = 0; position < entries; ++position) {
    if (taken[position] != 0 || !selected(list.Entry(static_cast<std::int32_t>(position)))) continue;
    // The first place in the order whose key is not below the entry's.
    const TSortedCollection::Key key = sorted.KeyOf(list.At(static_cast<std::int32_t>(position)));
    std::uint32_t low = 0;
    std::uint32_t high = order.Count();
    while (low < high) {
      const std::uint32_t middle = low + (high - low) / 2;
      if (sorted.Compare(keyAt(middle), key) < 0) low = middle + 1;
      else high = middle;
    }
    // The end test must precede keyAt, which would otherwise read past the order; it also refuses
    // an empty order when an entry is selected.
    if (low == order.Count() || sorted.Compare(keyAt(low), key) != 0 || order.At(low) > position) throw EReadError();
  }
}

// Appends to the empty Sorted the entries of List that a checked Order names.
void TakeOrder(TFormListIndex::Order order, const TFormInformationList& list, TSortedCollection& sorted) {
  sorted.SetCapacity(static_cast<std::int32_t>(order.Count()));
  // Items go in by place and no keys are compared, so the result is sorted only because the order
  // was checked beforehand.
  for (std::uint32_t i = 0; i < order.Count(); ++i)
    sorted.InsertAt(static_cast<std::int32_t>(i), list.At(static_cast<std::int32_t>(order.At(i))));
}

}  // namespace

std::uint32_t TFormListIndex::Order::At(std::uint32_t index) const {
  // There is no range check here, so callers keep the index below Count(). Index 3 reads bytes 6
  // and 7.
  return LoadLittleEndian<std::uint16_t>(Bytes.data() + std::size_t{index} * kPositionBytes);
}

TFormListIndex TFormListIndex::Read(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) throw EReadError();
  TFormListIndex index;
  index.entries_ = LoadLittleEndian<std::uint32_t>(bytes.data());
  index.listStart_ = LoadLittleEndian<std::uint32_t>(bytes.data() + 4);
  index.forms_ = LoadLittleEndian<std::uint32_t>(bytes.data() + 8);
  if (index.entries_ > kMaxEntries || index.forms_ > index.entries_) throw EReadError();
  std::size_t next = kHeaderBytes;
  // The distance from shortNames_ is 0, 1 or 2, giving count offsets 12, 16 and 20, so the three
  // members must stay adjacent and in this sequence. Counts of 2, 3 and 1 need 24 + 4 + 6 + 2 = 36
  // bytes.
  for (Order* order : {&index.shortNames_, &index.uniqueNames_, &index.rsiForms_}) {
    const std::size_t countAt = kOrderCountsAt + static_cast<std::size_t>(order - &index.shortNames_) * 4;
    const auto count = LoadLittleEndian<std::uint32_t>(bytes.data() + countAt);
    // The subtraction cannot wrap, because next starts within the bytes and each accepted order
    // ends within them.
    if (count > index.entries_ || std::size_t{count} * kPositionBytes > bytes.size() - next) throw EReadError();
    order->Bytes = bytes.subspan(next, std::size_t{count} * kPositionBytes);
    next += order->Bytes.size();
  }
  if (next != bytes.size()) throw EReadError();
  return index;
}

void BuildNameLists(const TFormInformationList& list, TFormNameLists lists) {
  const std::uint8_t uniqueDuplicates = lists.UniqueNames.Duplicates();
  // Ignoring duplicates while walking the list from the front keeps the first entry of a name; the
  // caller's setting is put back on both the normal and the throwing path.
  lists.UniqueNames.SetDuplicates(kDuplicatesIgnore);
  // Room for every entry at once, not a run of growing copies.
  for (TKBCollection* sorted :
       {static_cast<TKBCollection*>(&lists.ShortNames), static_cast<TKBCollection*>(&lists.UniqueNames),
        static_cast<TKBCollection*>(&lists.RSIForms)})
    if (sorted->Capacity() < sorted->Count() + list.Count()) sorted->SetCapacity(sorted->Count() + list.Count());
  try {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      TFormInformationAbstract* entry = list.Entry(i);
      if (entry->Number > TFieldInformation::kLastFormNumber) continue;
      if (InShortNames(entry)) lists.ShortNames.Insert(list.At(i));
      lists.UniqueNames.Insert(list.At(i));
      if (InRSIForms(entry)) lists.RSIForms.Insert(list.At(i));
    }
  } catch (...) {
    lists.UniqueNames.SetDuplicates(uniqueDuplicates);
    throw;
  }
  lists.UniqueNames.SetDuplicates(uniqueDuplicates);
}

void CheckNameLists(const TFormListIndex& index, const TFormInformationList& list) {
  if (list.FieldDefinitionCount() != 0) throw EReadError();
  CheckNameOrders(index, list);
}

void CheckNameOrders(const TFormListIndex& index, const TFormInformationList& list) {
  // CheckOrder measures positions against the list's own count, so an index made for a list of
  // another length has to be refused here.
  if (static_cast<std::uint32_t>(list.Count()) != index.Entries()) throw EReadError();
  // Empty lists lend their orderings; nothing is added to them.
  TShortNameList shortNames;
  TUniqueNameList uniqueNames;
  TRSIFormList rsiForms;
  CheckOrder(index.ShortNames(), list, shortNames, InShortNames);
  CheckOrder(index.UniqueNames(), list, uniqueNames, InUniqueNames);
  CheckOrder(index.RSIForms(), list, rsiForms, InRSIForms);
}

void TakeNameLists(const TFormListIndex& index, const TFormInformationList& list, TFormNameLists lists) {
  if (lists.ShortNames.Count() != 0 || lists.UniqueNames.Count() != 0 || lists.RSIForms.Count() != 0)
    throw EReadError();
  // All three orders are checked before the first list is filled, so a refusal leaves none of them
  // partly filled.
  CheckNameOrders(index, list);
  TakeOrder(index.ShortNames(), list, lists.ShortNames);
  TakeOrder(index.UniqueNames(), list, lists.UniqueNames);
  TakeOrder(index.RSIForms(), list, lists.RSIForms);
}

std::vector<std::uint8_t> WriteFormListIndex(std::uint32_t listStart, const TFormInformationList& list) {
  const auto entries = static_cast<std::uint32_t>(list.Count());
  if (entries > TFormListIndex::kMaxEntries || list.FieldDefinitionCount() != 0) return {};
  // The sorted lists hold the same item pointers as the form list, so a pointer leads back to its
  // position. The entry limit above keeps positions within 16 bits.
  std::unordered_map<const void*, std::uint16_t> positions;
  std::uint32_t forms = 0;
  for (std::uint32_t i = 0; i < entries; ++i) {
    TFormInformationAbstract* entry = list.Entry(static_cast<std::int32_t>(i));
    if (entry->Number > TFieldInformation::kLastFormNumber) return {};
    if (entry->Kind != kFormKindInterviewSection) ++forms;
    positions[list.At(static_cast<std::int32_t>(i))] = static_cast<std::uint16_t>(i);
  }
  TShortNameList shortNames;
  TUniqueNameList uniqueNames;
  TRSIFormList rsiForms;
  BuildNameLists(list, {shortNames, uniqueNames, rsiForms});

  std::vector<std::uint8_t> bytes;
  AppendLittleEndian<std::uint32_t>(bytes, entries);
  AppendLittleEndian<std::uint32_t>(bytes, listStart);
  AppendLittleEndian<std::uint32_t>(bytes, forms);
  for (const TKBCollection* sorted :
       {static_cast<const TKBCollection*>(&shortNames), static_cast<const TKBCollection*>(&uniqueNames),
        static_cast<const TKBCollection*>(&rsiForms)})
    AppendLittleEndian<std::uint32_t>(bytes, static_cast<std::uint32_t>(sorted->Count()));
  // The orders must follow in the same sequence as their counts, because Read finds where each one
  // starts by adding up the lengths before it.
  for (const TKBCollection* sorted :
       {static_cast<const TKBCollection*>(&shortNames), static_cast<const TKBCollection*>(&uniqueNames),
        static_cast<const TKBCollection*>(&rsiForms)})
    for (std::int32_t i = 0; i < sorted->Count(); ++i)
      AppendLittleEndian<std::uint16_t>(bytes, positions.at(sorted->At(i)));
  return bytes;
}
