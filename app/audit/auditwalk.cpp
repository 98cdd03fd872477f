/*
 * Keeps one message of a filtered copy of the audit list current and derives the pane's caption,
 * texts and button states from it. A load replaces entries_ but leaves current_ as it was, so
 * ShowCurrentMessage has to follow before the pane moves to the message now in that place. Next
 * and Previous find the place, set current_ and currentIndex_ together and end in
 * ShowCurrentMessage, which reports the message through OnShowAuditMessage and then updates the
 * buttons.
 */
#include "app/audit/auditwalk.h"

#include "app/audit/audittarget.h"
#include "app/lib/audit/audittexts.h"
#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

namespace {

// The form caption style that names a form with its copy.
constexpr std::int32_t kWalkFormCaptionStyle = 4;
// Review mark 1: the message's field is signed off.
constexpr std::uint8_t kSignedOffMark = 1;

// The audit order can rate two different entries equal, so the number, kind, form, field and text
// must agree too before FindCurrent reuses the remembered index.
bool SameMessage(const TAuditRef& a, const TAuditRef& b) {
  return CompareAuditRefs(a, b) == 0 && a.MessageNo == b.MessageNo && a.Kind == b.Kind && a.FormNo == b.FormNo &&
         a.Ref == b.Ref && a.Text == b.Text;
}

}  // namespace

void TAuditWalk::LoadAuditMessages(std::int32_t signOffSet, std::int32_t kinds, std::int32_t redKinds) {
  filter_.SignOffSet = signOffSet;
  filter_.Kinds = kinds;
  filter_.RedKinds = redKinds;
  filter_.HideSignedOff = hideSignedOff_;
  filter_.DivisionMask = kAllAuditDivisions;
  entries_.Clear();
  if (client_ != nullptr) {
    filter_.DivisionMask = client_->GetAuditCategories();
    entries_.Load(*client_, filter_);
  }
  UpdateAuditButtons();
}

void TAuditWalk::HideSignedOffClicked(bool hide) {
  hideSignedOff_ = hide;
  // The arguments go by value, so the load can overwrite filter_ with its own last settings.
  LoadAuditMessages(filter_.SignOffSet, filter_.Kinds, filter_.RedKinds);
  ShowCurrentMessage();
}

void TAuditWalk::ShowCurrentMessage() {
  std::int32_t index = 0;
  // The result is ignored because either answer will do: the message itself or its insertion
  // point. With five entries an insertion point of 5 lies past the end and wraps to 0.
  FindCurrent(index);
  if (index >= entries_.Count()) index = 0;
  if (client_ != nullptr && index < entries_.Count()) {
    MakeCurrent(index);
    const TAuditTexts texts = AuditTexts(*client_, current_, filter_.DivisionMask, kWalkTextLength);
    // The form the message opens, also for a message the module ties to
    // no form.
    view_.Form = client_->GetFormCaption(kWalkFormCaptionStyle, AuditEntryForm(*client_, current_), 0, 0,
                                         static_cast<std::int16_t>(current_.Ref.Copy));
    view_.Description = texts.Text;
    if (OnShowAuditMessage) OnShowAuditMessage(current_);
  } else {
    current_ = NoAuditMessage();
    currentIndex_ = -1;
    view_.Form.clear();
    view_.Description = kWalkReturnCorrect;
  }
  UpdateAuditButtons();
}

void TAuditWalk::UpdateAuditButtons() {
  const bool hasCurrent = !IsNoAuditMessage(current_);
  if (client_ != nullptr) {
    if (!hasCurrent) {
      view_.Caption = kWalkComplete;
    } else {
      view_.Caption = AuditTexts(*client_, current_, filter_.DivisionMask, kWalkTextLength).Heading;
      // The client's live list decides, not entries_, which is a filtered copy and may date from
      // before the correction.
      TAuditList* live = client_->GetAuditList();
      if (live == nullptr || !AuditListHolds(*live, current_)) {
        view_.Caption += kWalkCorrected;
        ClearMarks();
      } else if (client_->GetReviewMark(GetAuditFieldRef(&current_, 0)) == kSignedOffMark) {
        view_.Caption += kWalkSignedOff;
      }
    }
  }
  // Next stays enabled on an empty list while a message is current, since pressing it leads to the
  // closing text.
  view_.NextEnabled = entries_.Count() > 0 || hasCurrent;
  view_.PreviousEnabled = entries_.Count() > 0;
  // Offered only where it signs the message off.
  view_.SignOffEnabled = hasCurrent && CanSignOffAuditEntry(&current_);
  view_.FinishEnabled = client_ != nullptr && client_->HasNoAuditMessages(kDefaultAuditCategories);
}

void TAuditWalk::MakeCurrent(std::int32_t index) {
  current_ = entries_.Count() > 0 ? entries_.Entry(index) : NoAuditMessage();
  currentIndex_ = entries_.Count() > 0 ? index : -1;
}

bool TAuditWalk::FindCurrent(std::int32_t& index) {
  if (currentIndex_ >= 0 && currentIndex_ < entries_.Count() && SameMessage(entries_.Entry(currentIndex_), current_)) {
    index = currentIndex_;
    return true;
  }
  return entries_.Search(current_, index);
}

// A corrected current message is not found: its insertion point is the
// message that now follows it.
void TAuditWalk::Next() {
  std::int32_t index = 0;
  if (FindCurrent(index)) ++index;
  if (index >= entries_.Count()) index = 0;
  MakeCurrent(index);
  ShowCurrentMessage();
}

void TAuditWalk::Previous() {
  std::int32_t index = 0;
  FindCurrent(index);
  // One back is right for a found message and for an insertion point alike. With three entries, 0
  // wraps to 2; an empty list gives -1, which is raised to 0 below.
  index = index <= 0 ? entries_.Count() - 1 : index - 1;
  MakeCurrent(index < 0 ? 0 : index);
  ShowCurrentMessage();
}

void TAuditWalk::SignOff() {
  if (IsNoAuditMessage(current_) || client_ == nullptr || !CanSignOffAuditEntry(&current_)) return;
  client_->SetReviewMark(GetAuditFieldRef(&current_, 0), kSignedOffMark);
  if (IKBFile* file = client_->GetFile()) file->Recalculate();
  ClearMarks();
}

void TAuditWalk::ClearMarks() {
  if (OnClearMarks) OnClearMarks(client_);
}
