// Tests and benchmarks: a print run's view that shows nothing.
#pragma once

#include <cstdint>
#include <string>

#include "app/print/run/runhost.h"

class QuietView : public TPrintRunView {
 public:
  void ShowReturn(const std::string&, const std::string&) override {}
  void ShowForm(const std::string&) override {}
  void ShowPrinter(const std::string&) override {}
  void SetReturnState(std::int32_t, const std::string&) override {}
  void ProcessEvents() override {}
};
