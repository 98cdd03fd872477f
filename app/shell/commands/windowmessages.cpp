/*
 * Carries out the main window's messages, one handler each, by passing them on to the tabs, the
 * panes and the interview. Most handlers first compare the client or file in the message with the
 * one commands_ has open and answer 0 without acting when it differs. The handlers keep no state
 * of their own, so every decision rests on what is open at that moment.
 */
#include "app/shell/commands/windowmessages.h"

#include <algorithm>
#include <cstring>

#include "app/lib/entry/commands.h"
#include "app/lib/text/clientname.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/returns/returncommands.h"
#include "framework/header/fileheader.h"
#include "framework/module/ikbfile.h"
#include "framework/module/messagerecords.h"
#include "framework/module/windowmessages.h"

// The zero goes right after the copied characters: an empty password writes just buffer[0], and
// one of kMaxFilePassword characters or more fills all kMaxFilePassword + 1 bytes.
void WritePasswordAnswer(char* buffer, const std::string& password) {
  const std::size_t length = std::min(password.size(), kMaxFilePassword);
  std::memcpy(buffer, password.data(), length);
  buffer[length] = '\0';
}

// The null test keeps a message without a client from matching when CurrentClient is null as well.
std::int64_t TWindowMessages::DisplayNameChanged(IKBClient* client) {
  if (client != nullptr && client == commands_.CurrentClient()) panes_.RefreshCaption();
  return 0;
}

// A file's values changed. The features hear it whatever the file (the
// interview pane refreshes); the rest only for the open file. A message without a file while no
// return is open refreshes nothing more.
std::int64_t TWindowMessages::FileChanged(IKBFile* file, bool valuesChanged) {
  panes_.ReturnFileChanged();
  IKBFile* open = commands_.OpenFile().Get();
  if (open == nullptr) return 0;
  // A null file passes this test, so with a return open it refreshes the panes as if the open file
  // had been named.
  if (file != nullptr && file != open) return 0;
  if (IFormTabView* view = tabs_.FrontView()) view->Refresh();
  panes_.RefreshMonitors(valuesChanged);
  if (valuesChanged) panes_.ReturnRecalculated();
  panes_.RefreshNavigator();
  return 0;
}

// The page-or-copy commands step a whole copy here, just like the plain copy commands. The answer
// is 0 whether or not the command was known.
std::int64_t TWindowMessages::MovementCommand(std::intptr_t command) {
  switch (command) {
    case cmd::kEscape: tabs_.CloseFrontTab(); break;
    case cmd::kNextTab: tabs_.SelectNextTab(true); break;
    case cmd::kPreviousTab: tabs_.SelectNextTab(false); break;
    case cmd::kNextPageOrCopy:
    case cmd::kNextCopy: tabs_.NextFormCopy(true); break;
    case cmd::kPreviousPageOrCopy:
    case cmd::kPreviousCopy: tabs_.NextFormCopy(false); break;
    default: break;
  }
  return 0;
}

std::int64_t TWindowMessages::FormCopyDeleted(const TOpenFormInfo* info) {
  if (info == nullptr) return 0;
  // Negative numbers are turned away before the casts: a Slip of -1 would become 65535 as an
  // unsigned 16-bit value and name another copy.
  if (info->Client != nullptr && info->Client == commands_.CurrentClient() && info->FormNo >= 0 && info->Slip >= 0)
    tabs_.FormCopyDeleted(static_cast<std::int16_t>(info->FormNo), static_cast<std::uint16_t>(info->Slip));
  // Outside the test above, so the interview also hears of copies of other clients and of those
  // without valid numbers.
  interview_.CopyDeleted(*info);
  return 0;
}

std::int64_t TWindowMessages::PlaceReached(const TPageLocation* place) {
  return place != nullptr ? interview_.PlaceReached(*place) : 0;
}

std::int64_t TWindowMessages::PrintForm(std::intptr_t mode, const TOpenFormInfo* info) {
  if (info == nullptr || info->Client == nullptr || info->Client != commands_.CurrentClient()) return 0;
  TPagePosition position;
  position.FormNo = static_cast<std::int16_t>(info->FormNo);
  position.Slip = static_cast<std::uint16_t>(info->Slip);
  position.ViewFlags = info->ViewFlags;
  // Only the low byte of mode counts: 0x0102 is passed on as 2.
  panes_.PrintForm(position, static_cast<std::uint8_t>(mode & 0xFF));
  return 0;
}

std::int64_t TWindowMessages::OpenStepForm(std::int32_t flags, const TOpenFormInfo* info) {
  if (info == nullptr || info->Client == nullptr || info->Client != commands_.CurrentClient()) return 0;
  TPagePosition position;
  position.FormNo = static_cast<std::int16_t>(info->FormNo);
  position.Slip = static_cast<std::uint16_t>(info->Slip);
  // The row is carried over here, unlike in PrintForm, which prints the whole form and leaves Row
  // as TPagePosition sets it.
  position.Row = static_cast<std::uint16_t>(info->Row);
  position.ViewFlags = info->ViewFlags;
  tabs_.OpenForm(position, flags);
  return 0;
}

std::int64_t TWindowMessages::ClearMarks(IKBClient* client) {
  if (client != nullptr && client == commands_.CurrentClient()) tabs_.ClearMarks();
  return 0;
}

std::int64_t TWindowMessages::InstantUpdate(IKBClient* client, const TInstantUpdate* update) {
  if (client == nullptr || client != commands_.CurrentClient()) return 0;
  // With no view in front the update is dropped; nothing holds it for a view opened later.
  if (IFormTabView* view = tabs_.FrontView()) view->InstantUpdate({client, update});
  return 0;
}

// Only the open return: a pointer to any other file cannot be checked.
std::int64_t TWindowMessages::RecalculateFile(IKBFile* file) {
  if (file != nullptr && file == commands_.OpenFile().Get()) file->Recalculate();
  return 0;
}

// A message without a header still brings up the dialog, with both names empty. The buffer is
// written only on the path that answers 1, so after a 0 the caller finds it as it was.
std::int64_t TWindowMessages::AskPassword(IKBFileHeader* header, char* buffer) {
  const std::u16string fileName = header != nullptr ? header->GetFileName() : std::u16string();
  const std::string clients = header != nullptr ? ReturnNameForUser(header->GetDisplayName()) : std::string();
  std::optional<std::string> password = panes_.AskPassword(fileName, clients);
  if (!password || buffer == nullptr) return 0;
  WritePasswordAnswer(buffer, *password);
  // The window keeps no copy of the password.
  std::fill(password->begin(), password->end(), '\0');
  return 1;
}

std::int64_t TWindowMessages::FileShown(IKBFile* file) {
  if (file != nullptr) panes_.RecentFileShown(file->GetFileName());
  return 0;
}

std::int64_t TWindowMessages::FileClosed(IKBFile* file) {
  if (file != nullptr) panes_.RecentFileClosed(file->GetFileName());
  return 0;
}

// Each step is reached only when the one before it agreed, and any refusal answers kInstallLater.
// An ask other than kInstallAsk gets that answer too, without a dialog.
std::int64_t TWindowMessages::MayInstall(std::intptr_t ask) {
  if (ask != kInstallAsk) return kInstallLater;
  if (!panes_.AskInstallUpdate()) return kInstallLater;
  // The return is saved or let go before the answer: once told 1, the update
  // program waits for the window to go and then replaces its files.
  if (!panes_.AgreeToClose()) return kInstallLater;
  // The closing is queued, not done here, so this handler can still return its answer to the
  // update program.
  panes_.PostClose();
  return kInstallNow;
}
