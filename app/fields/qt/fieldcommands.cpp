/*
 * Fixes the choices the dialogs leave open: memos go without the review group, tapes with the
 * description column.
 */
#include "app/fields/qt/fieldcommands.h"

#include "app/fields/additionalinfo.h"
#include "app/fields/qt/dlgadditionalinfo.h"
#include "app/fields/qt/dlgmemo.h"
#include "app/fields/qt/dlgtape.h"
#include "app/viewer/view/kbviewer.h"

void EditAttachMemo(IKBViewer* viewer) { ShowFieldMemo(viewer, false); }

void EditAttachTape(IKBViewer* viewer, const std::string& caption) { ShowFieldTape(viewer, true, caption); }

void EnterAdditionalInformation(QWidget* owner, IKBViewer* viewer) {
  // Without a viewer there is neither a client nor a form to ask for.
  if (viewer == nullptr) return;
  IKBClient* client = nullptr;
  viewer->GetClient(client);
  EditAdditionalInformation(owner, client, AdditionalInformationRefOf(viewer));
}
