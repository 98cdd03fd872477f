/*
 * Fetches the client's file and form set, and has the set calculate the file only when both exist.
 */
#include "app/viewer/browser/recalculate.h"

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

void RecalculateReturn(IKBClient* client) {
  if (!client) return;
  IKBFile* file = client->GetFile();
  IKBFormSet* formSet = client->GetFormSet();
  if (file && formSet) formSet->CalculateFile(file);
}
