#include "module/datamodel/groupvalues.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

std::int16_t NotNegative(std::int16_t count) { return std::max<std::int16_t>(count, 0); }

}  // namespace

TGroupValues::~TGroupValues() { FreeBlock(); }

std::byte* TGroupValues::NewBlock(std::int16_t numbers, std::int16_t texts, std::int16_t choices) {
  auto* block = static_cast<std::byte*>(::operator new(BlockBytes(numbers, texts, choices)));
  std::uninitialized_value_construct_n(reinterpret_cast<Amount*>(block), numbers);
  std::uninitialized_value_construct_n(reinterpret_cast<std::int32_t*>(block + FlagsOffset(numbers)),
                                       numbers + texts + choices);
  std::uninitialized_value_construct_n(reinterpret_cast<TextSlot*>(block + SlotsOffset(numbers, texts, choices)),
                                       texts);
  std::uninitialized_value_construct_n(
      reinterpret_cast<std::uint8_t*>(block + ChoicesOffset(numbers, texts, choices)), choices);
  return block;
}

void TGroupValues::AllocateBlock() { block_ = NewBlock(numbers_, texts_, choices_); }

void TGroupValues::FreeBlock() {
  if (block_ == nullptr) return;
  TextSlot* slots = Slots();
  for (std::int32_t i = 0; i < texts_; ++i) delete slots[i];
  ::operator delete(block_);
  block_ = nullptr;
}

void TGroupValues::Resize(std::int16_t numbers, std::int16_t texts, std::int16_t choices) {
  numbers = NotNegative(numbers);
  texts = NotNegative(texts);
  choices = NotNegative(choices);
  if (numbers == numbers_ && texts == texts_ && choices == choices_) return;
  if (numbers + texts + choices == 0) FreeBlock();
  if (block_ == nullptr) {
    numbers_ = numbers;
    texts_ = texts;
    choices_ = choices;
    return;
  }
  // The values below the new counts move to a block of the new shape, made
  // before anything changes; the texts beyond them are freed with the old
  // block.
  std::byte* fresh = NewBlock(numbers, texts, choices);
  std::byte* old = block_;
  const std::int16_t oldNumbers = numbers_;
  const std::int16_t oldTexts = texts_;
  const std::int16_t oldChoices = choices_;
  const Amount* oldAmounts = NumberArray();
  const std::int32_t* oldFlags = FlagArray();
  TextSlot* oldSlots = Slots();
  const std::uint8_t* oldChoiceBytes = ChoiceArray();

  block_ = fresh;
  numbers_ = numbers;
  texts_ = texts;
  choices_ = choices;
  const std::int16_t keptNumbers = std::min(numbers, oldNumbers);
  const std::int16_t keptTexts = std::min(texts, oldTexts);
  const std::int16_t keptChoices = std::min(choices, oldChoices);
  std::copy_n(oldAmounts, keptNumbers, MutableNumbers());
  std::copy_n(oldFlags, keptNumbers, MutableFlags());
  std::copy_n(oldFlags + oldNumbers, keptTexts, MutableFlags() + numbers);
  std::copy_n(oldFlags + oldNumbers + oldTexts, keptChoices, MutableFlags() + numbers + texts);
  std::copy_n(oldSlots, keptTexts, Slots());
  for (std::int32_t i = keptTexts; i < oldTexts; ++i) delete oldSlots[i];
  std::copy_n(oldChoiceBytes, keptChoices, MutableChoices());
  ::operator delete(old);
}

void TGroupValues::Clear(std::int32_t flags) {
  FreeBlock();
  if (flags == 0) return;
  MakeBlock();
  std::fill_n(MutableFlags(), FlagCount(), flags);
}

void TGroupValues::ClearFlagBits(std::int32_t bits) {
  if (block_ == nullptr) return;
  std::int32_t* flags = MutableFlags();
  for (std::int32_t i = 0; i < FlagCount(); ++i) flags[i] &= ~bits;
}

void TGroupValues::CopyFrom(const TGroupValues& from) {
  if (block_ == nullptr && from.block_ == nullptr) return;
  MakeBlock();
  if (from.block_ == nullptr) {
    std::fill_n(MutableNumbers(), from.numbers_, 0);
    std::fill_n(MutableChoices(), from.choices_, 0);
  } else {
    std::copy_n(from.NumberArray(), from.numbers_, MutableNumbers());
    std::copy_n(from.ChoiceArray(), from.choices_, MutableChoices());
  }
  for (std::uint8_t kind : {kQRefNumber, kQRefText, kQRefChoice}) {
    std::int32_t* flags = MutableFlags() + FlagPlace(kind, 0);
    const std::int32_t* fromFlags = from.FlagsOf(kind);
    if (fromFlags == nullptr) {
      std::fill_n(flags, from.Count(kind), 0);
    } else {
      std::copy_n(fromFlags, from.Count(kind), flags);
    }
  }
  for (std::int32_t i = 0; i < from.texts_; ++i) {
    if (from.Text(i) != Text(i)) SetText(i, from.Text(i));
  }
}

void TGroupValues::SetText(std::int32_t index, const std::string& value) {
  if (value.empty()) {
    StoreText(index, nullptr);
  } else if (block_ != nullptr && Slots()[index] != nullptr) {
    *Slots()[index] = value;
  } else {
    StoreText(index, new std::string(value));
  }
}

void TGroupValues::SetText(std::int32_t index, std::string&& value) {
  if (value.empty()) {
    StoreText(index, nullptr);
  } else {
    StoreText(index, new std::string(std::move(value)));
  }
}

// Text (owned from here, null for empty) replaces the text at Index.
void TGroupValues::StoreText(std::int32_t index, std::string* text) {
  std::unique_ptr<std::string> owned(text);
  if (block_ == nullptr && text == nullptr) return;
  MakeBlock();
  TextSlot& slot = Slots()[index];
  delete slot;
  slot = owned.release();
}
