#include "module/datamodel/singlegroup.h"

#include <algorithm>

#include "framework/errors.h"
#include "framework/eval/mask.h"
#include "framework/moduledef/fielddefault.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/emptiness.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/tablegroup.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/writejournal.h"

namespace {

// What a kept value hands to the client: an amount as it is, a choice as a
// whole-number amount, a text as its text with the amount 0.
Amount KeptAmount(Amount value) { return value; }
Amount KeptAmount(std::uint8_t value) { return value * kAmountScale; }
Amount KeptAmount(const std::string&) { return 0; }
std::string KeptText(Amount) { return {}; }
std::string KeptText(std::uint8_t) { return {}; }
std::string KeptText(const std::string& value) { return value; }

template <class T>
void CheckIndex(const std::vector<T>& values, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= values.size()) throw EInvalidIndex();
}

constexpr char kMaskBlank = '_';

}  // namespace

TSingleGroup::TSingleGroup(TGroupClient* client, const std::string& name, std::int16_t groupIndex,
                           std::int16_t rowNo, std::int16_t numbers, std::int16_t texts, std::int16_t choices)
    : TPrimativeGroup(TGroupStructure::Page, client, name, numbers, texts, choices) {
  Resize(numbers, texts, choices);
  SetGroupIndexOnly(groupIndex);
  SetRowNo(rowNo);
  if (groupIndex >= 0) ApplyDefaults();
  RegisterWithClient(groupIndex < 0);
}

TSingleGroup::~TSingleGroup() { Resize(0, 0, 0); }

TSingleGroup* TSingleGroup::CreateForModule(TGroupClient* client, const std::string& name, std::int16_t numbers,
                                            std::int16_t texts, std::int16_t choices) {
  return new TSingleGroup(client, name, -1, 0, numbers, texts, choices);
}

HRESULT TSingleGroup::QueryInterface(const GUID& iid, void** object) {
  if (object != nullptr && iid == ISingleGroup::kIid) {
    *object = static_cast<ISingleGroup*>(this);
    return S_OK;
  }
  return TPrimativeGroup::QueryInterface(iid, object);
}

void TSingleGroup::Resize(std::int16_t numbers, std::int16_t texts, std::int16_t choices) {
  auto length = [](std::int16_t count) { return static_cast<std::size_t>(std::max<std::int16_t>(count, 0)); };
  numbers_.resize(length(numbers), 0);
  numberFlags_.resize(length(numbers), 0);
  texts_.resize(length(texts));
  textFlags_.resize(length(texts), 0);
  choices_.resize(length(choices), 0);
  choiceFlags_.resize(length(choices), 0);
}

void TSingleGroup::ResetShape() { Resize(DefinedNumbers(), DefinedTexts(), DefinedChoices()); }

// --- defaults and clearing --------------------------------------------------

void TSingleGroup::ApplyDefaults() {
  if (Client() == nullptr || GroupIndex() < 0) return;
  TFieldDefaultCollection* defaults = Client()->GetFieldDefaults();
  if (defaults == nullptr) return;
  TQReference first = MakeQReference(GroupIndex(), 0, 0, 0, 0);
  std::int32_t index = 0;
  defaults->Search(&first, index);
  for (; index < defaults->Count() && defaults->Item(index)->Field.Form == GroupIndex(); ++index) {
    const TFieldDefault& entry = *defaults->Item(index);
    std::int32_t field = entry.Field.Field;
    switch (QRefValueKind(entry.Field)) {
      case kQRefNumber:
        if (field >= 0 && field < GetNumberCount()) numbers_[field] = entry.Amount;
        break;
      case kQRefText:
        if (field >= 0 && field < GetTextCount()) texts_[field] = entry.Text;
        break;
      case kQRefChoice:
        if (field >= 0 && field < GetChoiceCount()) choices_[field] = entry.Choice;
        break;
      default: break;
    }
  }
}

void TSingleGroup::ClearValues() {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  std::fill(numbers_.begin(), numbers_.end(), 0);
  std::fill(choices_.begin(), choices_.end(), 0);
  for (std::string& text : texts_) std::string().swap(text);
  for (auto* flags : {&numberFlags_, &textFlags_, &choiceFlags_}) {
    std::fill(flags->begin(), flags->end(), ChangeSource());
  }
  AttachmentSlot().reset();
  ApplyDefaults();
  AddToChangeMask(ChangeSource());
}

void TSingleGroup::ClearFlagBits(std::int32_t bits) {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  for (auto* flags : {&numberFlags_, &textFlags_, &choiceFlags_}) {
    for (std::int32_t& word : *flags) word &= ~bits;
  }
}

void TSingleGroup::ClearChangeFlags(std::int32_t mask, std::int32_t source) {
  SetChangeSourceOnly(source);
  if ((OwnChangeMask() & mask) != 0) ClearFlagBits(mask);
  RemoveFromChangeMask(mask);
}

// --- the write rule ---------------------------------------------------------

void TSingleGroup::KeepValue(std::int32_t index, std::uint8_t kind, Amount amount, const std::string& text) {
  Client()->StoreKeptValue(MakeFieldRef(static_cast<std::int16_t>(index), kind), amount, text);
}

template <class T>
void TSingleGroup::Write(std::vector<T>& values, std::vector<std::int32_t>& flags, std::int32_t index,
                         const T& value, std::uint8_t kind) {
  CheckIndex(values, index);
  std::int32_t& word = flags[index];
  const std::int32_t source = ChangeSource();
  if (TWriteJournal* journal = Journal()) journal->Write(values[index], word, value, source);
  const bool overridden = (word & ofaOverride) != 0;
  if ((overridden && source != kSourceEntry) || source == kSourceLocked) {
    // The stored value stands; a different one goes to the client.
    if (value == values[index] || Client() == nullptr) return;
    KeepValue(index, kind, KeptAmount(value), KeptText(value));
    if (source == kSourceLocked && !overridden) word |= ffFilingDifference;
    return;
  }
  if (source == kSourceEntry && value != values[index] && Client() != nullptr) {
    Client()->CheckEntry(MakeFieldRef(static_cast<std::int16_t>(index), kind), KeptAmount(value), KeptText(value));
  }
  if (value != values[index]) {
    word = source | (word & ~ffResetOnStore);
    AddToChangeMask(source);
    values[index] = value;
  } else if ((source & kSourceTransferBit) != 0) {
    word |= ffTransferred;
  }
}

void TSingleGroup::SetNumber(std::int32_t index, Amount value) {
  Write(numbers_, numberFlags_, index, value, kQRefNumber);
}

void TSingleGroup::SetText(std::int32_t index, const std::string& text) {
  Write(texts_, textFlags_, index, text, kQRefText);
}

void TSingleGroup::SetChoice(std::int32_t index, std::uint8_t value) {
  Write(choices_, choiceFlags_, index, value, kQRefChoice);
}

Amount TSingleGroup::GetNumber(std::int32_t index) {
  CheckIndex(numbers_, index);
  return numbers_[index];
}

std::string TSingleGroup::GetText(std::int32_t index) {
  CheckIndex(texts_, index);
  return texts_[index];
}

std::uint8_t TSingleGroup::GetChoice(std::int32_t index) {
  CheckIndex(choices_, index);
  return choices_[index];
}

// --- flag words -------------------------------------------------------------

std::vector<std::int32_t>* TSingleGroup::FlagsOfKind(std::uint8_t kind) {
  switch (kind) {
    case kQRefNumber: return &numberFlags_;
    case kQRefText: return &textFlags_;
    case kQRefChoice: return &choiceFlags_;
    default: return nullptr;
  }
}

std::int32_t& TSingleGroup::FlagAt(std::vector<std::int32_t>& flags, std::int32_t index) {
  CheckIndex(flags, index);
  return flags[index];
}

void TSingleGroup::WriteFlags(std::vector<std::int32_t>& flags, std::int32_t index, std::int32_t newFlags) {
  std::int32_t& word = FlagAt(flags, index);
  // A word that differs only in the source bits is left as it is.
  if (((word ^ newFlags) & ~ffSourceBits) == 0) return;
  if (TWriteJournal* journal = Journal()) journal->Flags(word, newFlags | ChangeSource());
  word = newFlags | ChangeSource();
  AddToChangeMask(ChangeSource());
}

std::int32_t TSingleGroup::GetNumberFlags(std::int32_t index) { return FlagAt(numberFlags_, index); }
std::int32_t TSingleGroup::GetTextFlags(std::int32_t index) { return FlagAt(textFlags_, index); }
std::int32_t TSingleGroup::GetChoiceFlags(std::int32_t index) { return FlagAt(choiceFlags_, index); }
void TSingleGroup::SetNumberFlags(std::int32_t index, std::int32_t flags) { WriteFlags(numberFlags_, index, flags); }
void TSingleGroup::SetTextFlags(std::int32_t index, std::int32_t flags) { WriteFlags(textFlags_, index, flags); }
void TSingleGroup::SetChoiceFlags(std::int32_t index, std::int32_t flags) { WriteFlags(choiceFlags_, index, flags); }

void TSingleGroup::SetNumberFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
  std::int32_t& word = FlagAt(numberFlags_, index);
  if (TWriteJournal* journal = Journal()) journal->Flags(word, bits | (keepMask & word));
  word = bits | (keepMask & word);
}

void TSingleGroup::SetTextFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
  std::int32_t& word = FlagAt(textFlags_, index);
  if (TWriteJournal* journal = Journal()) journal->Flags(word, bits | (keepMask & word));
  word = bits | (keepMask & word);
}

void TSingleGroup::SetChoiceFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
  std::int32_t& word = FlagAt(choiceFlags_, index);
  if (TWriteJournal* journal = Journal()) journal->Flags(word, bits | (keepMask & word));
  word = bits | (keepMask & word);
}

void TSingleGroup::SetNumberFlagBitsList(const std::vector<std::int32_t>& indexes, std::int32_t keepMask,
                                         std::int32_t bits) {
  for (std::int32_t index : indexes) SetNumberFlagBits(index, keepMask, bits);
}

// --- copying ------------------------------------------------------------------

void TSingleGroup::AssignFrom(ISingleGroup* other) {
  if (other == nullptr || other == this) return;
  Resize(other->GetNumberCount(), other->GetTextCount(), other->GetChoiceCount());
  for (std::int32_t i = GetNumberCount() - 1; i >= 0; --i) {
    SetNumber(i, other->GetNumber(i));
    SetNumberFlags(i, other->GetNumberFlags(i));
  }
  for (std::int32_t i = GetTextCount() - 1; i >= 0; --i) {
    SetText(i, other->GetText(i));
    SetTextFlags(i, other->GetTextFlags(i));
  }
  for (std::int32_t i = GetChoiceCount() - 1; i >= 0; --i) {
    SetChoice(i, other->GetChoice(i));
    SetChoiceFlags(i, other->GetChoiceFlags(i));
  }
}

// --- formatted texts --------------------------------------------------------

std::string TSingleGroup::GetFormattedText(std::int32_t index) {
  std::string text = GetText(index);
  if (text.empty() || (textFlags_[index] & ofaFormatOverride) != 0 || Client() == nullptr) return text;
  TQReference ref = MakeQReference(GroupIndex(), static_cast<std::uint8_t>(CopyNo() & 0xFF), RowNo(),
                                   static_cast<std::int16_t>(index), kQRefText);
  std::string mask = Client()->GetPictureMask(ref);
  return mask.empty() ? text : ApplyPictureMask(text, mask, nullptr, false, kMaskBlank);
}

void TSingleGroup::SetFormattedText(std::int32_t index, const std::string& text) {
  CheckIndex(texts_, index);
  std::string stored = text;
  if (!text.empty() && (textFlags_[index] & ofaFormatOverride) == 0 && Client() != nullptr) {
    TQReference ref = MakeQReference(GroupIndex(), static_cast<std::uint8_t>(CopyNo() & 0xFF), RowNo(),
                                     static_cast<std::int16_t>(index), kQRefText);
    std::string mask = Client()->GetPictureMask(ref);
    if (!mask.empty()) {
      stored = StripPictureMask(ApplyPictureMask(text, mask, nullptr, false, kMaskBlank), mask, kMaskBlank);
    }
  }
  SetText(index, stored);
}

// --- emptiness and marks ----------------------------------------------------

bool TSingleGroup::IsEmpty() {
  for (const std::string& text : texts_) {
    if (!text.empty()) return false;
  }
  return IsZeroBlock(numbers_.data(), static_cast<std::int32_t>(numbers_.size() * sizeof(Amount))) &&
         IsZeroBlock(choices_.data(), GetChoiceCount()) &&
         HasNoContentBits(numberFlags_.data(), GetNumberCount()) &&
         HasNoContentBits(textFlags_.data(), GetTextCount()) &&
         HasNoContentBits(choiceFlags_.data(), GetChoiceCount()) && GetLinkCount() == 0;
}

bool TSingleGroup::MatchesTemplate(TSingleGroup& templateRow) {
  auto matches = [](const auto& values, const auto& templateValues, const auto& empty) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto& expected = i < templateValues.size() ? templateValues[i] : empty;
      if (values[i] != expected) return false;
    }
    return true;
  };
  return matches(texts_, templateRow.texts_, std::string()) && matches(numbers_, templateRow.numbers_, Amount{0}) &&
         matches(choices_, templateRow.choices_, std::uint8_t{0});
}

bool TSingleGroup::IsEmptyRow(bool withFlags) {
  TExpandingGroup* table = nullptr;
  if (Client() != nullptr && GroupIndex() >= 0) {
    try {
      table = AsTable(Client()->GetGroup(GroupIndex(), CopyNo()));
    } catch (const EInvalidFormNo&) {
      table = nullptr;
    }
  }
  if (table == nullptr) return IsEmpty();
  if (!MatchesTemplate(*table->GetTemplateRow())) return false;
  if (!withFlags) return true;
  return HasNoContentBits(numberFlags_.data(), GetNumberCount()) &&
         HasNoContentBits(textFlags_.data(), GetTextCount()) &&
         HasNoContentBits(choiceFlags_.data(), GetChoiceCount()) && GetLinkCount() == 0;
}

void TSingleGroup::AuditMarks() {
  if (Client() == nullptr) return;
  const std::pair<std::vector<std::int32_t>*, std::uint8_t> kinds[] = {
      {&numberFlags_, kQRefNumber}, {&textFlags_, kQRefText}, {&choiceFlags_, kQRefChoice}};
  for (const auto& [flags, kind] : kinds) {
    for (std::size_t i = 0; i < flags->size(); ++i) {
      std::int32_t word = (*flags)[i];
      if ((word & ffAuditMask) == 0) continue;
      Client()->AddFieldMarkAudits(MakeFieldRef(static_cast<std::int16_t>(i), kind), word);
    }
  }
}

// --- attachments ------------------------------------------------------------

void TSingleGroup::AddAttachment(TAttachmentAbstract* attachment) {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  auto* item = dynamic_cast<TAttachment*>(attachment);
  if (item == nullptr) throw EInvalidIndex();
  std::vector<std::int32_t>* flags = FlagsOfKind(item->Key.Kind & kQRefKindMask);
  if (flags == nullptr) throw EInvalidIndex();
  std::int32_t& word = FlagAt(*flags, item->Key.Field);
  if (!Attachments()) AttachmentSlot() = std::make_unique<TAttachmentCollection>();
  Attachments()->Insert(ObjectItem(item));
  item->Owner = this;
  word |= ffAttachment;
  if (Client() != nullptr) Client()->SetModified();
}

TAttachmentAbstract* TSingleGroup::FindAttachment(TAttachmentKey key) {
  return Attachments() != nullptr ? Attachments()->Find(key) : nullptr;
}

void TSingleGroup::RemoveAttachment(TAttachmentAbstract* attachment) {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  auto* item = dynamic_cast<TAttachment*>(attachment);
  std::int32_t index = 0;
  // Only an attachment this group holds is removed and freed.
  if (Attachments() == nullptr || item == nullptr || !Attachments()->Search(&item->Key, index) ||
      Attachments()->Item(index) != item) {
    return;
  }
  if (std::vector<std::int32_t>* flags = FlagsOfKind(item->Key.Kind & kQRefKindMask)) {
    if (item->Key.Field >= 0 && item->Key.Field < static_cast<std::int32_t>(flags->size())) {
      (*flags)[item->Key.Field] &= ~ffAttachment;
    }
  }
  Attachments()->FreeAt(index);
  if (Attachments()->Count() == 0) AttachmentSlot().reset();
}

void TSingleGroup::AppendAttachmentNote(std::int16_t field, std::uint8_t kind, bool setNoteFlag,
                                        const std::string& text) {
  if (text.empty() || Client() == nullptr) return;
  TAttachment* attachment = Client()->CreateAttachment(MakeFieldRef(field, kind));
  if (attachment == nullptr) return;
  attachment->Note = attachment->Note.empty() ? text : attachment->Note + "\r\n" + text;
  if (setNoteFlag) attachment->Flags |= kAttachmentCarryForward;
}
