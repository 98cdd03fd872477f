// The form buttons of the main window's tool bar: blocks of a form number
// and a copy. The module index gives the defaults; the user's buttons are
// kept in the settings store by form name, so they survive renumbering.
#pragma once

#include <cstdint>

#include "framework/collection.h"
#include "framework/moduledef/recordlist.h"

class FormSetServices;
class TCustomIniFile;

struct TToolBarButton {
  std::int16_t FormNo = 0;
  std::int16_t Copy = 0;
};
static_assert(sizeof(TToolBarButton) == 4);

// Stored as the collection's Ownership byte, Int32 count and 4-byte blocks.
class TToolBarList : public TRecordListOf<TKBCollection, TToolBarButton> {
 public:
  // The form set names the buttons' forms; null: no names are known.
  explicit TToolBarList(FormSetServices* formSet = nullptr) : formSet_(formSet) {}

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  // Section "ToolBar\": a missing "Count" keeps the buttons; otherwise the
  // list becomes "Count" buttons whose forms are the unique names stored in
  // "Button<i>" (an unknown name gives the form number -1), copy 0.
  void ReadRegistry(TCustomIniFile& iniFile);
  // Writes "Count" and each button's form name (caption style 5).
  void WriteRegistry(TCustomIniFile& iniFile);

 private:
  FormSetServices* formSet_;
};
