/*
 * Moves tool bar buttons between memory and two stores. In the binary form a button is its form
 * number and its copy; in the settings store it is a numbered value holding the form's name, which
 * the form set translates in both directions.
 */
#include "framework/moduledef/toolbarlist.h"

#include <string>

#include "base/custominifile.h"
#include "base/listcount.h"
#include "framework/filer.h"
#include "framework/moduledef/formsetservices.h"

namespace {

const char kSection[] = "ToolBar\\";

std::string ButtonName(std::int32_t index) { return "Button" + std::to_string(index); }

}  // namespace

void* TToolBarList::ReadItem(TKBFiler& filer) {
  auto button = MakeRecord<TToolBarButton>();
  button->FormNo = filer.ReadInt16();
  button->Copy = filer.ReadInt16();
  return button.release();
}

void TToolBarList::WriteItem(TKBFiler& filer, void* item) {
  const auto* button = static_cast<TToolBarButton*>(item);
  filer.WriteInt16(button->FormNo);
  filer.WriteInt16(button->Copy);
}

void TToolBarList::ReadRegistry(TCustomIniFile& iniFile) {
  std::int32_t count = iniFile.ReadInteger(kSection, kListCountValue, -1);
  // This return comes before FreeAll, so a missing or negative count leaves the present buttons
  // alone.
  if (count < 0) return;
  TStringList names;
  iniFile.ReadSection(kSection, names);
  // The names in the section limit a damaged count such as 2147483647, so the loop does not create
  // buttons without end.
  count = BoundedListCount(count, names.Count());
  FreeAll();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string name = iniFile.ReadString(kSection, ButtonName(i), "");
    auto* button = NewRecord<TToolBarButton>();
    // Copy keeps its initial 0, since only a name is stored.
    button->FormNo = static_cast<std::int16_t>(formSet_ != nullptr ? formSet_->FindUniqueName(name) : -1);
    Add(button);
  }
}

void TToolBarList::WriteRegistry(TCustomIniFile& iniFile) {
  iniFile.WriteInteger(kSection, kListCountValue, Count());
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TToolBarButton* button = Items(i);
    const std::string name = formSet_ != nullptr ? formSet_->GetFieldLocationText(
                                                       5, button->FormNo, static_cast<std::uint16_t>(button->Copy), 0)
                                                 : std::string();
    iniFile.WriteString(kSection, ButtonName(i), name);
  }
}
