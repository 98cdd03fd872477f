// IKBCarryForwardWarnings: a carry forward of last year's file that hands
// back, beside the new return, every line of the file whose reading
// departed from the file's layout (an empty line skipped before a figure, a
// figure that does not convert, a text without the shape its field has...).
// The file is carried as it reads; the caller tells the user which lines to
// check. A module that has it answers QueryInterface for it; a caller falls
// back to IKBModule::CarryForwardFromFile without it.
//
// Conventions as in ikbmodule.h; texts are Windows-1252.
#pragma once

#include <string>

#include "framework/interfaceids.h"
#include "framework/module/carryforwardwarning.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

class IKBCarryForwardWarnings : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBCarryForwardWarnings;

  // As IKBModule::CarryForwardFromFile; Warnings is replaced by the file's
  // departures from its layout, in file order (empty: it read cleanly).
  virtual com::ComPtr<IKBFile> CarryForwardWithWarnings(const std::u16string& fileName,
                                                        TCarryForwardWarnings& warnings) = 0;

 protected:
  ~IKBCarryForwardWarnings() = default;
};

// Module's carry of the file, with its warnings where the module tells
// them (IKBCarryForwardWarnings), else CarryForwardFromFile with none.
inline com::ComPtr<IKBFile> CarryForwardTelling(const com::ComPtr<IKBModule>& module, const std::u16string& fileName,
                                                TCarryForwardWarnings& warnings) {
  warnings.clear();
  if (const auto telling = module.As<IKBCarryForwardWarnings>()) {
    return telling->CarryForwardWithWarnings(fileName, warnings);
  }
  return module->CarryForwardFromFile(fileName);
}
