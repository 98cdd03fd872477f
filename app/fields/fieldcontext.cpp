/*
 * Collects the client, reference and rectangle of a viewer's focused field, and recalculates a
 * client's file if it has one.
 */
#include "app/fields/fieldcontext.h"

#include "app/viewer/view/kbviewer.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

TFocusedField FocusedFieldOf(IKBViewer* viewer) {
  TFocusedField field;
  if (viewer == nullptr) return field;
  viewer->GetClient(field.Client);
  // Posted first, so callers read the value just typed.
  viewer->PostEdit();
  viewer->FocusField();
  viewer->GetFocusedFieldRef(field.Ref);
  viewer->GetFocusedFieldRect(field.Rect);
  return field;
}

void RecalculateFile(IKBClient& client) {
  if (IKBFile* file = client.GetFile()) file->Recalculate();
}
