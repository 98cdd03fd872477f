// IKBFormSet: the interface of a module definition (the form set). It
// continues IKBModule, sharing the module object's implementation of it.
//
// Declared here are the operations the module object calls; the rest of
// the interface's fixed order is added with the form set itself.
#pragma once

#include <string>

#include "framework/interfaceids.h"
#include "framework/module/ikbmodule.h"

class IKBFormSet : public virtual IKBModule {
 public:
  static constexpr GUID kIid = IID_IKBFormSet;

  // The user's template file name; empty when none is set. Safe-call.
  virtual std::u16string GetFileTemplate() = 0;

 protected:
  ~IKBFormSet() = default;
};
