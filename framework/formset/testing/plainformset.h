// A form set with no field plug-ins of its own: the framework's form set as
// tests and benchmarks load it from the compiled module data.
#pragma once

#include "framework/formset/formset.h"

class PlainFormSet : public TKBFormSet {
 public:
  void RegisterPlugIns() override {}
};
