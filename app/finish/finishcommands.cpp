/*
 * Runs the checks before internet filing in order; a file without a client is stopped only after
 * the reminder was asked.
 */
#include "app/finish/finishcommands.h"

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

void TFinishCommands::FileByInternet(IKBFile* file) {
  if (!file) return;
  if (!host_.ConfirmUpdateBeforeFiling()) return;
  IKBClient* first = file->GetClient();
  if (!first || !host_.CheckAuditBeforeOutput(*first)) return;
  host_.ShowFileByInternet(*file);
}
