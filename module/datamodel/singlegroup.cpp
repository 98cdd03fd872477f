/*
 * Holds the numbers, texts and choices of one page or row in values_, with a flag word beside each
 * value. SetNumber, SetText and SetChoice all go through Write, which weighs the current change
 * source against the field's override flag and either stores the value or hands it to the client.
 * The source is state of the group, not an argument, so it has to be set before the writes it
 * should describe. Writes to values and flags tell the client's open journal before they change
 * anything. Defaults, picture masks and the row's table are looked up through the client by group
 * index, so a group without a client or index works on its bare values.
 */
#include "module/datamodel/singlegroup.h"

#include <algorithm>
#include <utility>

#include "framework/errors.h"
#include "framework/eval/mask.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/fielddefault.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/tablegroup.h"
#include "module/datamodel/writejournal.h"

namespace {

// What a kept value hands to the client: an amount as it is, a choice as a
// whole-number amount, a text as its text with the amount 0.
Amount KeptAmount(Amount value) { return value; }
// The scale makes a choice comparable with amounts: choice 2 is handed over as 2 * kAmountScale.
Amount KeptAmount(std::uint8_t value) { return value * kAmountScale; }
Amount KeptAmount(const std::string&) { return 0; }
std::string KeptText(Amount) { return {}; }
std::string KeptText(std::uint8_t) { return {}; }
std::string KeptText(const std::string& value) { return value; }

constexpr char kMaskBlank = '_';

[[noreturn, gnu::noinline, gnu::cold]] void ThrowInvalidIndex() { throw EInvalidIndex(); }

// Small enough to inline on every read and write: the throw is out of line.
void CheckIndex(std::int32_t index, std::int16_t count) {
  // Valid places run from 0 to count - 1, so with a count of 0 every index raises EInvalidIndex.
  if (index < 0 || index >= count) [[unlikely]]
    ThrowInvalidIndex();
}

// True when every value of Kind in Values equals the template's at the same
// place; a value beyond the template's count is compared with 0 or empty.
template <class T>
bool SameValues(const TGroupValues& values, const TGroupValues& templateValues, std::uint8_t kind) {
  static const T empty{};
  const std::int16_t templateCount = templateValues.Count(kind);
  // Only the places in values are visited. A row of 2 values against a template of 5 is compared
  // at places 0 and 1, and the template's other three are ignored.
  for (std::int32_t i = 0; i < values.Count(kind); ++i) {
    const T& expected = i < templateCount ? templateValues.Get(i, empty) : empty;
    if (values.Get(i, empty) != expected) return false;
  }
  return true;
}

}  // namespace

// The arrays are sized before the defaults are loaded, because ApplyDefaults skips a field beyond
// the counts. A group built with an index gets its defaults now and is left to its container; one
// built with a negative index is offered to the client's collection and gets its defaults later,
// from SetGroupIndex. Registration comes last, when nothing else is left to build.
TSingleGroup::TSingleGroup(TGroupClient* client, TGroupName name, std::int16_t groupIndex, std::int16_t rowNo,
                           std::int16_t numbers, std::int16_t texts, std::int16_t choices)
    : TPrimativeGroup(TGroupStructure::Page, client, std::move(name), numbers, texts, choices) {
  Resize(numbers, texts, choices);
  SetGroupIndexOnly(groupIndex);
  SetRowNo(rowNo);
  if (groupIndex >= 0) ApplyDefaults();
  RegisterWithClient(groupIndex < 0);
}

TSingleGroup::~TSingleGroup() = default;

TSingleGroup* TSingleGroup::CreateForModule(TGroupClient* client, TGroupName name, std::int16_t numbers,
                                            std::int16_t texts, std::int16_t choices) {
  // Index -1 selects the registering path of the constructor. With a client and a name, the
  // client's collection owns the result and the caller must not delete it; without either, nothing
  // has taken ownership yet.
  return new TSingleGroup(client, std::move(name), -1, 0, numbers, texts, choices);
}

HRESULT TSingleGroup::QueryInterface(const GUID& iid, void** object) {
  if (object != nullptr && iid == ISingleGroup::kIid) {
    *object = static_cast<ISingleGroup*>(this);
    return S_OK;
  }
  // A null object pointer also lands here, and the base answers it with E_POINTER.
  return TPrimativeGroup::QueryInterface(iid, object);
}

void TSingleGroup::Resize(std::int16_t numbers, std::int16_t texts, std::int16_t choices) {
  values_.Resize(numbers, texts, choices);
}

// Returns to the counts given at construction, which AssignFrom may have replaced with those of
// another group.
void TSingleGroup::ResetShape() { Resize(DefinedNumbers(), DefinedTexts(), DefinedChoices()); }

// --- defaults and clearing --------------------------------------------------

void TSingleGroup::ApplyDefaults() {
  if (Client() == nullptr || GroupIndex() < 0) return;
  TFieldDefaultCollection* defaults = Client()->GetFieldDefaults();
  if (defaults == nullptr) return;
  // The lowest reference of this group index. The search result is not needed, only the position
  // it leaves in index, from which the loop walks the neighbours of the same Form. With defaults
  // for forms 3, 3, 5, 5, 8 and group index 5, it starts at position 2 and stops at position 4.
  TQReference first = MakeQReference(GroupIndex(), 0, 0, 0, 0);
  std::int32_t index = 0;
  defaults->Search(&first, index);
  for (; index < defaults->Count() && defaults->Item(index)->Field.Form == GroupIndex(); ++index) {
    const TFieldDefault& entry = *defaults->Item(index);
    std::int32_t field = entry.Field.Field;
    switch (QRefValueKind(entry.Field)) {
      case kQRefNumber:
        // A default for a field this group does not have is skipped, not raised. Defaults go
        // straight into values_, past Write, so they meet no override check, are not journalled
        // and leave the change mask alone.
        if (field >= 0 && field < GetNumberCount()) values_.SetNumber(field, entry.Amount);
        break;
      case kQRefText:
        if (field >= 0 && field < GetTextCount()) values_.SetText(field, entry.Text);
        break;
      case kQRefChoice:
        if (field >= 0 && field < GetChoiceCount()) values_.SetChoice(field, entry.Choice);
        break;
      default: break;
    }
  }
}

void TSingleGroup::ClearValues() {
  // Old values are not recorded one by one here, so the journal is told to refuse before the first
  // of them is lost.
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  values_.Clear(ChangeSource());
  FreeAttachments();
  // Has to follow the clearing, which would otherwise wipe the defaults again. Links are not
  // touched.
  ApplyDefaults();
  AddToChangeMask(ChangeSource());
}

void TSingleGroup::ClearFlagBits(std::int32_t bits) {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  values_.ClearFlagBits(bits);
}

void TSingleGroup::ClearChangeFlags(std::int32_t mask, std::int32_t source) {
  SetChangeSourceOnly(source);
  // The change mask saves a walk over every flag word when none of the bits was recorded. With a
  // change mask of binary 0101, a mask of 0100 clears the words and leaves 0001, while a mask of
  // 0010 skips the walk.
  if ((OwnChangeMask() & mask) != 0) ClearFlagBits(mask);
  RemoveFromChangeMask(mask);
}

// --- the write rule ---------------------------------------------------------

void TSingleGroup::KeepValue(std::int32_t index, std::uint8_t kind, Amount amount, const std::string& text) {
  // The client is used without a null check, so the caller must have made one, as Write does.
  Client()->StoreKeptValue(MakeFieldRef(static_cast<std::int16_t>(index), kind), amount, text);
}

// Inlined into each setter, so the kind is known where the value is placed.
template <class T>
[[gnu::always_inline]] inline void TSingleGroup::Write(std::int32_t index, const T& value, std::uint8_t kind) {
  // The range check comes first because everything below reads the field by this index.
  CheckIndex(index, values_.Count(kind));
  const std::int32_t source = ChangeSource();
  if (TWriteJournal* journal = Journal()) {
    // Called before the rule is applied, so the journal also hears of writes that end up not being
    // stored. It gets the old value and old flag word along with the new value.
    journal->Write(*this, kind, index, values_.Get(index, value), values_.Flag(kind, index), value, source);
  }
  // An override gives way only to kSourceEntry, and kSourceLocked never replaces a value. Take a
  // stored 100 and an incoming 120: with an override, a calculated 120 goes to the client and 100
  // stays; without one, a locked source does the same and also marks the field; an entry replaces
  // 100 in both cases.
  const bool overridden = (values_.Flag(kind, index) & ofaOverride) != 0;
  // The client's calls below may change the field: each step reads it afresh.
  if ((overridden && source != kSourceEntry) || source == kSourceLocked) {
    // The stored value stands; a different one goes to the client, and so
    // does an equal one for an override (what the calculation gave, so the
    // audit tells a figure it agrees with from a box it left alone).
    if (Client() == nullptr) return;
    const bool same = value == values_.Get(index, value);
    if (same && !overridden) return;
    KeepValue(index, kind, KeptAmount(value), KeptText(value));
    if (same) return;
    // The mark means that a locked figure differs from a new result. An overridden field differs
    // by choice and does not get it.
    if (source == kSourceLocked && !overridden) {
      values_.SetFlag(kind, index, values_.Flag(kind, index) | ffFilingDifference);
    }
    return;
  }
  // The client sees the entry while the old value is still stored. It may change the field during
  // the call, which is why the comparison is made again below and not remembered.
  if (source == kSourceEntry && value != values_.Get(index, value) && Client() != nullptr) {
    Client()->CheckEntry(MakeFieldRef(static_cast<std::int16_t>(index), kind), KeptAmount(value), KeptText(value));
  }
  if (value != values_.Get(index, value)) {
    // The last argument names the flags that survive: all but those in ffResetOnStore, which
    // described the old value. The change mask grows only when a value really changes.
    values_.PutKeepingFlags(index, value, source, ~ffResetOnStore);
    AddToChangeMask(source);
  } else if ((source & kSourceTransferBit) != 0) {
    // A transfer that brings an equal value still marks the field as transferred, though nothing
    // is stored and the change mask stays as it was.
    values_.SetFlag(kind, index, values_.Flag(kind, index) | ffTransferred);
  }
}

void TSingleGroup::SetNumber(std::int32_t index, Amount value) { Write(index, value, kQRefNumber); }

void TSingleGroup::SetText(std::int32_t index, const std::string& text) { Write(index, text, kQRefText); }

void TSingleGroup::SetChoice(std::int32_t index, std::uint8_t value) { Write(index, value, kQRefChoice); }

Amount TSingleGroup::GetNumber(std::int32_t index) {
  CheckIndex(index, values_.Numbers());
  return values_.Number(index);
}

std::string TSingleGroup::GetText(std::int32_t index) {
  CheckIndex(index, values_.Texts());
  return values_.Text(index);
}

std::uint8_t TSingleGroup::GetChoice(std::int32_t index) {
  CheckIndex(index, values_.Choices());
  return values_.Choice(index);
}

// --- flag words -------------------------------------------------------------

[[gnu::always_inline]] inline std::int32_t TSingleGroup::FlagAt(std::uint8_t kind, std::int32_t index) const {
  CheckIndex(index, values_.Count(kind));
  return values_.Flag(kind, index);
}

void TSingleGroup::WriteFlags(std::uint8_t kind, std::int32_t index, std::int32_t newFlags) {
  // FlagAt also checks the index, so a bad one raises before the journal or the word is touched.
  const std::int32_t word = FlagAt(kind, index);
  // A word that differs only in the source bits is left as it is.
  if (((word ^ newFlags) & ~ffSourceBits) == 0) return;
  if (TWriteJournal* journal = Journal()) journal->Flags(*this, kind, index, word, newFlags | ChangeSource());
  // The whole word is replaced: a bit missing from newFlags is lost, and the current source is
  // added to what the caller passed.
  values_.SetFlag(kind, index, newFlags | ChangeSource());
  AddToChangeMask(ChangeSource());
}

// Changes part of a word, unlike WriteFlags, and adds neither the change source nor anything to
// the change mask. The result is the kept bits plus the new ones: word 0110 with keepMask 1100 and
// bits 0001 gives 0101.
[[gnu::always_inline]] inline void TSingleGroup::SetFlagBits(std::uint8_t kind, std::int32_t index,
                                                             std::int32_t keepMask, std::int32_t bits) {
  CheckIndex(index, values_.Count(kind));
  if (TWriteJournal* journal = Journal()) {
    const std::int32_t word = values_.Flag(kind, index);
    // Must stay the same formula as the one values_ applies below, or the journal records a word
    // that was never stored.
    journal->Flags(*this, kind, index, word, bits | (keepMask & word));
  }
  values_.SetFlagBits(kind, index, keepMask, bits);
}

std::int32_t TSingleGroup::GetNumberFlags(std::int32_t index) { return FlagAt(kQRefNumber, index); }
std::int32_t TSingleGroup::GetTextFlags(std::int32_t index) { return FlagAt(kQRefText, index); }
std::int32_t TSingleGroup::GetChoiceFlags(std::int32_t index) { return FlagAt(kQRefChoice, index); }
void TSingleGroup::SetNumberFlags(std::int32_t index, std::int32_t flags) { WriteFlags(kQRefNumber, index, flags); }
void TSingleGroup::SetTextFlags(std::int32_t index, std::int32_t flags) { WriteFlags(kQRefText, index, flags); }
void TSingleGroup::SetChoiceFlags(std::int32_t index, std::int32_t flags) { WriteFlags(kQRefChoice, index, flags); }

void TSingleGroup::SetNumberFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
  SetFlagBits(kQRefNumber, index, keepMask, bits);
}

void TSingleGroup::SetTextFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
  SetFlagBits(kQRefText, index, keepMask, bits);
}

void TSingleGroup::SetChoiceFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
  SetFlagBits(kQRefChoice, index, keepMask, bits);
}

// A bad index raises in the middle of the list, and the words before it keep their new bits.
void TSingleGroup::SetNumberFlagBitsList(const std::vector<std::int32_t>& indexes, std::int32_t keepMask,
                                         std::int32_t bits) {
  for (std::int32_t index : indexes) SetNumberFlagBits(index, keepMask, bits);
}

// --- copying ------------------------------------------------------------------

void TSingleGroup::AssignFrom(ISingleGroup* other) {
  // Copying a group onto itself would resize the very arrays it reads from.
  if (other == nullptr || other == this) return;
  // Takes over the other group's counts, so that every index below is in range here too.
  Resize(other->GetNumberCount(), other->GetTextCount(), other->GetChoiceCount());
  for (std::int32_t i = GetNumberCount() - 1; i >= 0; --i) {
    // The value goes first and its flags second, because storing a value resets some flags. Both
    // go through the setters, so the change source, the write rule and the journal apply to a copy
    // as to any other write.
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
  // GetText has already checked the index, so the flag can be read directly. A field with a format
  // override shows its text exactly as stored.
  if (text.empty() || (values_.Flag(kQRefText, index) & ofaFormatOverride) != 0 || Client() == nullptr) return text;
  TQReference ref = MakeQReference(GroupIndex(), static_cast<std::uint8_t>(CopyNo() & 0xFF), RowNo(),
                                   static_cast<std::int16_t>(index), kQRefText);
  std::string mask = Client()->GetPictureMask(ref);
  return mask.empty() ? text : ApplyPictureMask(text, mask, nullptr, false, kMaskBlank);
}

void TSingleGroup::SetFormattedText(std::int32_t index, const std::string& text) {
  // Checked here as well as in SetText, because the flag word is read before SetText is reached.
  CheckIndex(index, values_.Texts());
  std::string stored = text;
  if (!text.empty() && (values_.Flag(kQRefText, index) & ofaFormatOverride) == 0 && Client() != nullptr) {
    TQReference ref = MakeQReference(GroupIndex(), static_cast<std::uint8_t>(CopyNo() & 0xFF), RowNo(),
                                     static_cast<std::int16_t>(index), kQRefText);
    std::string mask = Client()->GetPictureMask(ref);
    if (!mask.empty()) {
      // The mask is put on and taken off again with the same blank character, so the field stores
      // the text without its formatting and GetFormattedText can apply the mask afresh.
      stored = StripPictureMask(ApplyPictureMask(text, mask, nullptr, false, kMaskBlank), mask, kMaskBlank);
    }
  }
  // Goes through the write rule like any other text, so an override may keep the old one.
  SetText(index, stored);
}

// --- emptiness and marks ----------------------------------------------------

bool TSingleGroup::IsEmpty() {
  // A link counts as content: a group with no values but one link is not empty.
  return values_.ValuesEmpty() && values_.NoFlagHas(ffContentMask) && GetLinkCount() == 0;
}

bool TSingleGroup::MatchesTemplate(TSingleGroup& templateRow) {
  return SameValues<std::string>(values_, templateRow.values_, kQRefText) &&
         SameValues<Amount>(values_, templateRow.values_, kQRefNumber) &&
         SameValues<std::uint8_t>(values_, templateRow.values_, kQRefChoice);
}

// A table row counts as empty when it still equals the table's template row, not when it is blank.
// If the template holds 100 in a field, a row with 100 there is empty and a row with 0 is not.
// With withFlags, content flags and links also make it non-empty.
bool TSingleGroup::IsEmptyRow(bool withFlags) {
  TExpandingGroup* table = nullptr;
  if (Client() != nullptr && GroupIndex() >= 0) {
    // A client that does not know this index and copy raises EInvalidFormNo, which here only means
    // there is no table to compare with. Other exceptions pass through.
    try {
      table = AsTable(Client()->GetGroup(GroupIndex(), CopyNo()));
    } catch (const EInvalidFormNo&) {
      table = nullptr;
    }
  }
  // Outside a table there is no template, and IsEmpty looks at flags and links whatever withFlags
  // says.
  if (table == nullptr) return IsEmpty();
  if (!MatchesTemplate(*table->GetTemplateRow())) return false;
  if (!withFlags) return true;
  return values_.NoFlagHas(ffContentMask) && GetLinkCount() == 0;
}

void TSingleGroup::AuditMarks() {
  // One check over all words spares the three loops for a group without marks.
  if (Client() == nullptr || values_.NoFlagHas(ffAuditMask)) return;
  for (std::uint8_t kind : {kQRefNumber, kQRefText, kQRefChoice}) {
    for (std::int32_t i = 0; i < values_.Count(kind); ++i) {
      const std::int32_t word = values_.Flag(kind, i);
      if ((word & ffAuditMask) == 0) [[likely]]
        continue;
      // The client receives the whole flag word, not just the audit bits that selected it.
      Client()->AddFieldMarkAudits(MakeFieldRef(static_cast<std::int16_t>(i), kind), word);
    }
  }
}

// --- attachments ------------------------------------------------------------

void TSingleGroup::AddAttachment(TAttachmentAbstract* attachment) {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  auto* item = dynamic_cast<TAttachment*>(attachment);
  // Covers both a null argument and an attachment of another class.
  if (item == nullptr) throw EInvalidIndex();
  const std::uint8_t kind = item->Key.Kind & kQRefKindMask;
  // Reads the word early for its range check: a key for a field this group lacks raises before the
  // collection is made or the attachment is taken over.
  const std::int32_t word = FlagAt(kind, item->Key.Field);
  if (!Attachments()) AttachmentSlot() = std::make_unique<TAttachmentCollection>();
  // From here the collection owns the attachment, and RemoveAttachment or FreeAttachments frees
  // it.
  Attachments()->Insert(ObjectItem(item));
  item->Owner = this;
  values_.SetFlag(kind, item->Key.Field, word | ffAttachment);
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
  const std::uint8_t kind = item->Key.Kind & kQRefKindMask;
  // The counts may have shrunk since the attachment was added, for instance through AssignFrom.
  // Then there is no flag to clear, but the attachment is still freed.
  if (item->Key.Field >= 0 && item->Key.Field < values_.Count(kind)) {
    values_.SetFlag(kind, item->Key.Field, values_.Flag(kind, item->Key.Field) & ~ffAttachment);
  }
  // Frees item, so its key must not be read after this; the flag above is cleared first for that
  // reason.
  Attachments()->FreeAt(index);
  // Dropping the empty collection makes Attachments() answer null again, as for a group that never
  // had one.
  if (Attachments()->Count() == 0) FreeAttachments();
}

void TSingleGroup::AppendAttachmentNote(std::int16_t field, std::uint8_t kind, bool setNoteFlag,
                                        const std::string& text) {
  // Checked before CreateAttachment, so that an empty text does not leave an attachment without a
  // note.
  if (text.empty() || Client() == nullptr) return;
  TAttachment* attachment = Client()->CreateAttachment(MakeFieldRef(field, kind));
  if (attachment == nullptr) return;
  // A later note goes on a new line below the earlier ones: "A" followed by "B" gives two lines,
  // in that order.
  attachment->Note = attachment->Note.empty() ? text : attachment->Note + "\r\n" + text;
  // The flag is only ever added here; passing false leaves one set earlier in place.
  if (setNoteFlag) attachment->Flags |= kAttachmentCarryForward;
}
