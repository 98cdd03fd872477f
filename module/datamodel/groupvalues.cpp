/*
 * Stores a group's numbers, texts and choices, with a flag word for each, in one heap block that
 * holds entries only for the places that need them. A slot table leads from a place to its entry;
 * a place without one reads as 0 with the block's common flag word. AddEntry may replace the
 * block, so pointers and references into it do not survive that call. A text entry owns a heap
 * string, which is deleted with the block or when the text is replaced.
 */
#include "module/datamodel/groupvalues.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// Entries a new block has room for; a block grows by doubling up to one
// entry per place.
constexpr std::int32_t kFirstRoom = 4;

constexpr std::uint8_t kKinds[] = {kQRefNumber, kQRefText, kQRefChoice};

std::int16_t NotNegative(std::int16_t count) { return std::max<std::int16_t>(count, 0); }

}  // namespace

TGroupValues::~TGroupValues() { FreeBlock(); }

// The layout follows the current counts, so they must be set first. Only the slot table is zeroed,
// 0 meaning no entry; values and flags stay unset until AddEntry fills them.
std::byte* TGroupValues::NewBlock(std::int32_t room) const {
  const std::int32_t places = Places();
  auto* block = static_cast<std::byte*>(::operator new(BlockBytes(places, room)));
  Header* header = new (block) Header;
  header->Room = room;
  header->ValuesAt = static_cast<std::int32_t>(ValuesOffset(places));
  std::memset(block + sizeof(Header), 0, SlotBytes(places));
  return block;
}

void TGroupValues::SetSlot(std::int32_t place, std::int32_t entry) {
  std::byte* slotTable = block_ + sizeof(Header);
  // Stored one higher, so entry 0 becomes 1 and differs from an empty slot.
  const auto slot = static_cast<std::uint32_t>(entry + 1);
  if (slotWidth_ == 1) {
    reinterpret_cast<std::uint8_t*>(slotTable)[place] = static_cast<std::uint8_t>(slot);
  } else if (slotWidth_ == 2) {
    reinterpret_cast<std::uint16_t*>(slotTable)[place] = static_cast<std::uint16_t>(slot);
  } else {
    reinterpret_cast<std::uint32_t*>(slotTable)[place] = slot;
  }
}

// The place must have no entry yet, or its old one would be left unreachable in the block. The new
// entry reads just as the place did before: 0 and the common flag word.
std::int32_t TGroupValues::AddEntry(std::int32_t place) {
  if (block_ == nullptr) {
    block_ = NewBlock(std::min(Places(), kFirstRoom));
  } else if (Head().Used == Head().Room) {
    // The place has no entry, so Used is below Places and the room grows.
    const Header& old = Head();
    // With 10 places the room goes 4, 8, 10. The lower bound matters for a block that Resize made
    // with room 0, which doubling would never enlarge.
    std::byte* grown = NewBlock(std::min(Places(), std::max(kFirstRoom, old.Room * 2)));
    const std::int32_t room = reinterpret_cast<const Header*>(grown)->Room;
    std::memcpy(grown, block_, sizeof(Header) + SlotBytes(Places()));
    // The copy brought the old room with it. The flags start after room values, so they lie
    // elsewhere in the new block and are copied separately.
    reinterpret_cast<Header*>(grown)->Room = room;
    auto* values = reinterpret_cast<std::uint64_t*>(grown + ValuesOffset(Places()));
    std::copy_n(Values(), old.Used, values);
    std::copy_n(Flags(), old.Used, reinterpret_cast<std::int32_t*>(values + room));
    ::operator delete(block_);
    block_ = grown;
  }
  Header& header = Head();
  const std::int32_t entry = header.Used++;
  Values()[entry] = 0;
  Flags()[entry] = header.CommonFlag;
  SetSlot(place, entry);
  return entry;
}

void TGroupValues::FreeBlock() {
  if (block_ == nullptr) return;
  // Texts are found by place, so this must run while numbers_ and texts_ still describe the block.
  for (std::int32_t i = 0; i < texts_; ++i) delete AsText(Word(numbers_ + i));
  ::operator delete(block_);
  block_ = nullptr;
}

void TGroupValues::Resize(std::int16_t numbers, std::int16_t texts, std::int16_t choices) {
  numbers = NotNegative(numbers);
  texts = NotNegative(texts);
  choices = NotNegative(choices);
  if (numbers == numbers_ && texts == texts_ && choices == choices_) return;
  if (numbers + texts + choices == 0) FreeBlock();
  TGroupValues fresh;
  fresh.numbers_ = numbers;
  fresh.texts_ = texts;
  fresh.choices_ = choices;
  fresh.slotWidth_ = SlotWidth(fresh.Places());
  if (block_ == nullptr) {
    std::swap(numbers_, fresh.numbers_);
    std::swap(texts_, fresh.texts_);
    std::swap(choices_, fresh.choices_);
    std::swap(slotWidth_, fresh.slotWidth_);
    return;
  }
  // The entries below the new counts move to a block of the new shape, made
  // with room for all of them before anything changes. New places read 0, so
  // under a common flag word that is not 0 each gets an entry.
  const std::int32_t common = Head().CommonFlag;
  std::int32_t entries = 0;
  for (std::uint8_t kind : kKinds) {
    const std::int32_t kept = std::min(Count(kind), fresh.Count(kind));
    for (std::int32_t i = 0; i < kept; ++i) entries += EntryAt(FlagPlace(kind, i)) >= 0 ? 1 : 0;
    // Going from 3 numbers, 2 of them with entries, to 5 under a common word that is not 0 takes 2
    // + 2 = 4 entries.
    if (common != 0) entries += std::max(0, fresh.Count(kind) - Count(kind));
  }
  if (entries > 0 || common != 0) {
    fresh.block_ = fresh.NewBlock(entries);
    fresh.Head().CommonFlag = common;
  }
  for (std::uint8_t kind : kKinds) {
    const std::int32_t kept = std::min(Count(kind), fresh.Count(kind));
    for (std::int32_t i = 0; i < kept; ++i) {
      const std::int32_t entry = EntryAt(FlagPlace(kind, i));
      if (entry < 0) continue;
      const std::int32_t moved = fresh.AddEntry(fresh.FlagPlace(kind, i));
      // Leaves 0 behind, so the old block does not delete a text that the new one now owns.
      fresh.Values()[moved] = std::exchange(Values()[entry], 0);
      fresh.Flags()[moved] = Flags()[entry];
    }
    for (std::int32_t i = kept; i < fresh.Count(kind); ++i) fresh.SetFlag(kind, i, 0);
  }
  // The old block, with the texts beyond the new counts, goes with Fresh.
  std::swap(block_, fresh.block_);
  std::swap(numbers_, fresh.numbers_);
  std::swap(texts_, fresh.texts_);
  std::swap(choices_, fresh.choices_);
  std::swap(slotWidth_, fresh.slotWidth_);
}

void TGroupValues::Clear(std::int32_t flags) {
  FreeBlock();
  // Flags of 0 need no block, since places read as 0 without one. Other flags are kept once, as
  // the common word, and not in an entry per place.
  if (flags == 0 || Places() == 0) return;
  block_ = NewBlock(std::min(Places(), kFirstRoom));
  Head().CommonFlag = flags;
}

void TGroupValues::ClearFlagBits(std::int32_t bits) {
  if (block_ == nullptr) return;
  Head().CommonFlag &= ~bits;
  std::int32_t* flags = Flags();
  for (std::int32_t i = 0; i < Head().Used; ++i) flags[i] &= ~bits;
}

// The counts are not compared: this object must already have at least as many places of each kind
// as from, which LoadRecordOf ensures by calling Resize. Places beyond them keep what they hold.
// If only from lacks a block the copy still runs, to overwrite old values with 0.
void TGroupValues::CopyFrom(const TGroupValues& from) {
  if (block_ == nullptr && from.block_ == nullptr) return;
  for (std::int32_t i = 0; i < from.numbers_; ++i) SetNumber(i, from.Number(i));
  for (std::int32_t i = 0; i < from.texts_; ++i) {
    if (from.Text(i) != Text(i)) SetText(i, from.Text(i));
  }
  for (std::int32_t i = 0; i < from.choices_; ++i) SetChoice(i, from.Choice(i));
  for (std::uint8_t kind : kKinds) {
    for (std::int32_t i = 0; i < from.Count(kind); ++i) SetFlag(kind, i, from.Flag(kind, i));
  }
}

bool TGroupValues::ValuesEmpty() const {
  if (block_ == nullptr) return true;
  const std::uint64_t* values = Values();
  // Only entries can hold something other than 0. One made for its flags alone does not count as a
  // value.
  return std::all_of(values, values + Head().Used, [](std::uint64_t word) { return word == 0; });
}

bool TGroupValues::NoFlagHas(std::int32_t mask) const {
  if (block_ == nullptr) return true;
  // The common word counts only while some place has no entry and so reads it.
  if (Head().Used < Places() && (Head().CommonFlag & mask) != 0) return false;
  const std::int32_t* flags = Flags();
  return std::none_of(flags, flags + Head().Used, [mask](std::int32_t word) { return (word & mask) != 0; });
}

void TGroupValues::SetText(std::int32_t index, const std::string& value) {
  if (value.empty()) {
    StoreText(index, nullptr);
    return;
  }
  if (std::string* text = AsText(Word(numbers_ + index))) {
    *text = value;
    return;
  }
  StoreText(index, new std::string(value));
}

void TGroupValues::SetText(std::int32_t index, std::string&& value) {
  StoreText(index, value.empty() ? nullptr : new std::string(std::move(value)));
}

// Of the old flags only those in keepMask stay, and bits are added: old 5, mask 4 and bits 2 give
// 6.
void TGroupValues::PutKeepingFlags(std::int32_t index, const std::string& value, std::int32_t bits,
                                   std::int32_t keepMask) {
  const std::int32_t place = numbers_ + index;
  std::int32_t entry = block_ != nullptr ? EntryAt(place) : -1;
  const std::int32_t old = FlagOf(entry);
  const std::int32_t flag = bits | (keepMask & old);
  if (entry < 0) {
    if (value.empty() && flag == old) return;
    // Held by a smart pointer because AddEntry may throw when it allocates.
    std::unique_ptr<std::string> text(value.empty() ? nullptr : new std::string(value));
    entry = AddEntry(place);
    Values()[entry] = TextWord(text.release());
  } else if (std::string* text = AsText(Values()[entry])) {
    if (value.empty()) {
      delete text;
      Values()[entry] = 0;
    } else {
      *text = value;
    }
  } else if (!value.empty()) {
    Values()[entry] = TextWord(new std::string(value));
  }
  Flags()[entry] = flag;
}

// Text (owned from here, null for empty) replaces the text at Index.
void TGroupValues::StoreText(std::int32_t index, std::string* text) {
  std::unique_ptr<std::string> owned(text);
  const std::int32_t place = numbers_ + index;
  std::int32_t entry = block_ != nullptr ? EntryAt(place) : -1;
  if (entry < 0) {
    if (text == nullptr) return;
    entry = AddEntry(place);
  }
  // Taken only now, because AddEntry may have moved the values to a new block.
  std::uint64_t& word = Values()[entry];
  delete AsText(word);
  word = TextWord(owned.release());
}
