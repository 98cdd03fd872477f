/*
 * Turns a client's filing method, audit state and lock into what the Finish page shows, and makes
 * the page's two changes. ReadFinishPage joins the update reminder and the readiness sentence into
 * one text. Both changes end with a recalculation of the client's file, so the new value has to be
 * set before it.
 */
#include "app/finish/finishpage.h"

#include "app/finish/finishtexts.h"
#include "app/host/helpcommands.h"
#include "base/strutil.h"
#include "framework/header/clientinfo.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/variantarray.h"

namespace {

void RecalculateFileOf(IKBClient& client) {
  if (IKBFile* file = client.GetFile()) file->Recalculate();
}

}  // namespace

std::string UpdateReminder() {
  return finish_text::kUpdateReminderStart + StripAmpersands(kCheckForUpdatesCaption) + finish_text::kUpdateReminderEnd;
}

std::string ReadinessSentence(bool hasAuditMessages, bool internet) {
  if (hasAuditMessages) return finish_text::kHasErrors;
  return internet ? finish_text::kReadyForInternet : finish_text::kReadyForPaper;
}

std::int64_t FilingMethodOf(IKBClient& client) {
  // A client without the item counts as 0, the value of Paper.
  TKBVariant* item = client.GetInformationValue(kInfoFilingMethod);
  return item ? item->GetInteger() : 0;
}

TFinishPageState ReadFinishPage(IKBClient* client, bool reminderDue, bool paperAllowed) {
  TFinishPageState state;
  // Comes before the client check, so a due reminder shows even when no return is open.
  if (reminderDue) state.StatusText = UpdateReminder();
  if (!client) return state;
  const std::int64_t method = FilingMethodOf(*client);
  state.PaperEnabled = paperAllowed;
  state.PaperChecked = method == static_cast<std::int64_t>(TFilingMethod::Paper);
  state.InternetChecked = method == static_cast<std::int64_t>(TFilingMethod::Internet);
  const bool hasAuditMessages = !client->HasNoAuditMessages(kDefaultAuditCategories);
  // A method other than Paper gets the internet wording: 2 would leave both buttons clear and
  // still read as internet.
  state.StatusText += ReadinessSentence(hasAuditMessages, method != static_cast<std::int64_t>(TFilingMethod::Paper));
  state.Locked = client->GetLocked() != 0;
  return state;
}

void ChooseFilingMethod(IKBClient* client, TFilingMethod method) {
  if (!client) return;
  // Without the item nothing is set, yet the file still recalculates.
  if (TKBVariant* item = client->GetInformationValue(kInfoFilingMethod))
    item->SetInteger(static_cast<std::int64_t>(method));
  RecalculateFileOf(*client);
}

void LockClient(IKBClient* client, bool locked) {
  if (!client) return;
  client->SetLocked(locked ? kWordTrue : kWordFalse);
  RecalculateFileOf(*client);
}
