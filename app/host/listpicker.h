// The selection dialog the fields feature offers through the host
// (IFeatureHost::Service): the program's host services show it when a
// module asks the user to pick a code from a list.
#pragma once

#include <string>

class TStringList;

class IListPicker {
 public:
  virtual ~IListPicker() = default;
  // The selection dialog over Items (each string a description, each object
  // its code), owned by the window, Code preselected; True with Code set
  // to the code chosen, False when none was.
  virtual bool PickFromList(const TStringList& items, std::string& code) = 0;
};
