// TKBFormSet::UpdatePredictiveTyping: the update rule of a field's typing
// history.
#include "framework/formset/formset.h"
#include "platform/cp1252.h"

namespace {

// Keeps only the entries that the caller's (shorter) list still holds.
void FollowCallerList(TPredictiveStrings& entry, const TStringList& strings, bool sorted) {
  if (strings.Count() >= entry.Count()) return;
  // An unsorted list carries its own order and replaces the history whole; a sorted one would lose
  // the latest-first order, so entries are deleted in place.
  if (!sorted) {
    entry.Clear();
    entry.AddStrings(strings);
    return;
  }
  // Runs from the end so that a deletion shifts only entries already checked.
  for (int i = entry.Count() - 1; i >= 0; --i)
    if (strings.IndexOf(entry.Strings(i)) < 0) entry.Delete(i);
}

void MoveToTop(TPredictiveStrings& entry, int index) {
  for (int i = index; i > 0; --i) entry.Exchange(i, i - 1);
}

}  // namespace

void TKBFormSet::UpdatePredictiveTyping(int16_t selector, int16_t group, int16_t field, const TStringList& strings,
                                        const std::string* newText) {
  if (selector == 1) return;
  // A negative selector is itself the owner, with key 0, and group and field are ignored.
  const int16_t owner = selector < 0 ? selector : group;
  const int16_t key = selector < 0 ? int16_t{0} : field;
  TPredictiveStrings* entry = PredictiveTyping.Find(owner, key);
  if (!entry) {
    if (newText) PredictiveTyping.Add(owner, key)->Add(*newText);
    return;
  }
  FollowCallerList(*entry, strings, strings.IsSorted());
  if (!newText) return;
  for (int i = 0; i < entry->Count(); ++i)
    if (platform::cp1252::SameText(entry->Strings(i), *newText)) {
      entry->Put(i, *newText);
      MoveToTop(*entry, i);
      return;
    }
  // The last entry is the least recently used: with limit 3, adding W to X, Y, Z leaves W, X, Y. A
  // limit of 0 or less drops nothing.
  if (PredictiveTypingLimit > 0 && entry->Count() >= PredictiveTypingLimit) entry->Delete(entry->Count() - 1);
  entry->Add(*newText);
  MoveToTop(*entry, entry->Count() - 1);
}
