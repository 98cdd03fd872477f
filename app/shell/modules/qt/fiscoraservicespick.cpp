// The host services' selection list: the selection dialog a feature offers
// through the window's feature host; without one nothing is picked.
#include "app/host/listpicker.h"
#include "app/shell/modules/qt/fiscoraservices.h"

bool TKBFiscoraServices::PickFromList(TStringList& items, std::string& code) {
  IListPicker* picker = listPicker_ ? listPicker_() : nullptr;
  return picker != nullptr && picker->PickFromList(items, code);
}
