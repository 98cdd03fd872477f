// The return a screenshot shows: the calculation module loaded from its
// absolute path and registered, a return opened or created through it,
// fields set by reference, and the module's page of a form read for the
// viewer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/viewer/shot/shotoptions.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"

class IKBClient;
class IKBFormSet;
class THTMLData;

class TShotReturn {
 public:
  // Loads the module; throws std::runtime_error when it cannot.
  explicit TShotReturn(const std::string& modulePath);
  ~TShotReturn();
  TShotReturn(const TShotReturn&) = delete;
  TShotReturn& operator=(const TShotReturn&) = delete;

  // Opens a saved return, or creates a new one for an empty path.
  void Open(const std::string& path);
  // Writes each field, then works the return out again.
  void SetFields(const std::vector<TFieldAssignment>& fields);
  // Makes sure the return holds that copy of the form (a new return holds
  // only the forms it starts with); answers the copy.
  int16_t EnsureCopy(int16_t form, int16_t copy);
  // The form's page from the module data; throws when the form has none.
  std::unique_ptr<THTMLData> LoadPage(int16_t form);

  IKBFile* File() const { return file_.Get(); }
  IKBClient* Client() const;
  IKBFormSet* FormSet() const;

 private:
  void MakeRow(const TFieldAssignment& field);

  com::ComPtr<IKBModule> module_;
  com::ComPtr<IKBFile> file_;
};
