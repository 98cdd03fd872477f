// The host services' selection list: the dialog of the field dialogs.
#include "app/fields/qt/dlgpicklist.h"
#include "app/shell/qt/fiscoraservices.h"

bool TKBFiscoraServices::PickFromList(TStringList& items, std::string& code) {
  return PickFromListDialog(mainWindow_.data(), items, code);
}
