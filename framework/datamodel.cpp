/*
 * Gives the data model's abstract classes their base behaviour. The topic stack and window form
 * list set record ownership on construction, before any entry exists, and the form list merges
 * repeated forms while keeping its current position in step. The line list keeps texts with their
 * objects, optionally sorted. The plug-in's hooks mostly answer "nothing", but its choice list
 * goes through a one-entry cache filled by the virtual CreateChoiceList.
 */
#include "framework/datamodel.h"

#include "platform/cp1252.h"

TQReference TFormInformationAbstract::GetFirstQReference() { return NoQReference(); }

// --- abstract lists ---------------------------------------------------------

TTopicStackAbstract::TTopicStackAbstract(IKBClient* client) : Client(client) { SetOwnership(kOwnsRecords); }

TWindowFormListAbstract::TWindowFormListAbstract() { SetOwnership(kOwnsRecords); }

const TFormRef* TWindowFormListAbstract::FormAt(std::int32_t index) const {
  return static_cast<const TFormRef*>(At(index));
}

void TWindowFormListAbstract::AddForm(const TFormRef& formRef, bool select) {
  auto sameForm = [&formRef](const TFormRef& entry) {
    // Only the low 16 bits of FormNo count: 0x10005 matches 5.
    return static_cast<std::uint16_t>(entry.FormNo) == static_cast<std::uint16_t>(formRef.FormNo) &&
           entry.SlipNo == formRef.SlipNo && entry.Row == formRef.Row && entry.Kind == formRef.Kind;
  };
  std::int32_t found = -1;
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TFormRef* entry = FormAt(i);
    if (entry != nullptr && sameForm(*entry)) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    auto entry = MakeRecord<TFormRef>(formRef);
    // A Current past the end is pulled back first, so Current + 1 is a valid position. With Count
    // 2 and Current 5, Current becomes 1 and the entry goes in at 2; in an empty list -1 gives 0.
    if (select && Current > Count() - 1) Current = Count() - 1;
    InsertAt(select ? Current + 1 : Count(), entry.get());
    // Released only after InsertAt returns: if that raises, the entry still frees the record.
    entry.release();
    if (select) Current = Current + 1;
    return;
  }
  if (select) Current = found;
  *static_cast<TFormRef*>(At(found)) = formRef;
}

// --- TLineList --------------------------------------------------------------

std::int32_t TLineList::AddObject(const std::string& text, std::intptr_t object) {
  size_t index = lines_.size();
  if (sorted_) {
    // The first line not below the text: a duplicate goes before its equals.
    size_t low = 0, high = lines_.size();
    // Equal texts move high down, so the search ends at the first of them: adding "b" to "a", "B",
    // "b" gives index 1.
    while (low < high) {
      const size_t mid = (low + high) / 2;
      if (platform::cp1252::CompareText(lines_[mid].text, text) < 0) low = mid + 1;
      else high = mid;
    }
    index = low;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{text, object});
  return static_cast<std::int32_t>(index);
}

// The reference points into the list, so adding a line or clearing the list can invalidate it.
const std::string& TLineList::Strings(std::int32_t index) const {
  if (index < 0 || index >= Count()) TKBCollection::Error(index);
  return lines_[static_cast<size_t>(index)].text;
}

std::intptr_t TLineList::Objects(std::int32_t index) const {
  if (index < 0 || index >= Count()) TKBCollection::Error(index);
  return lines_[static_cast<size_t>(index)].object;
}

// --- TFieldPlugIn -----------------------------------------------------------

std::int32_t TFieldPlugIn::GetLinkCount(IKBClient*, const TQReference&) { return 0; }

std::unique_ptr<TLineList> TFieldPlugIn::CreateChoiceList(std::int16_t) { return nullptr; }

void TFieldPlugIn::ExecuteLink(IKBClient*, std::int32_t, const TQReference&) {}

void TFieldPlugIn::GetChoice(IKBClient*, const TQReference&, std::string&, std::int16_t&) {}

bool TFieldPlugIn::CanApplyLink(IKBClient*, const TQReference&) { return false; }

void TFieldPlugIn::GetLinkRecord(IKBClient*, const TQReference&, std::int32_t, TXRefAndFlags& link) {
  link = TXRefAndFlags{};
}

std::string TFieldPlugIn::GetPicture(IKBClient*, const TQReference&) { return {}; }

TLineList* TFieldPlugIn::GetChoiceList(IKBClient*, std::int32_t, std::int16_t key) {
  if (cached_ && cached_->Key() == key) return cached_.get();
  // The old list goes before the new one is built, so pointers handed out earlier end here, and a
  // raise in CreateChoiceList leaves the cache empty. A null result is not remembered: the next
  // call asks again.
  cached_.reset();
  cached_ = CreateChoiceList(key);
  return cached_.get();
}

void TFieldPlugIn::GetLink(IKBClient*, const TQReference&, std::int32_t, std::string& caption, std::int32_t& value,
                           std::uint16_t& shortCut, std::string& hint) {
  caption.clear();
  value = 0;
  shortCut = 0;
  hint.clear();
}

std::int32_t TFieldPlugIn::GetLinkEntryCount(IKBClient*, const TQReference&) { return 0; }

void TFieldPlugIn::GetFormRefs(IKBClient*, std::int32_t, TFieldRefs& refs) { refs.clear(); }

bool TFieldPlugIn::HasChoices(IKBClient*) { return false; }

void TFieldPlugIn::SetChoice(IKBClient*, const TQReference&, std::string&, std::int16_t&) {}

bool TFieldPlugIn::Validate(IKBClient*, const TQReference&, std::string&, const TArgument&) { return false; }
