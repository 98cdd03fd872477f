// A printing system for tests: one printer whose contexts report the given
// measures and accept every document and page call. Drawing goes wherever
// the test points its own painter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/core/kbprinter.h"

class TMeasuredDriver : public TPrinterDriver {
 public:
  TDeviceMetrics metrics;

  std::vector<TPrinterDevice> EnumPrinters() override { return {{"", "Sheet", ""}}; }
  std::string DefaultPrinter() override { return "Sheet"; }
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice&) override { return TDeviceMode{}; }
  std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice&, const TDeviceMode*, bool) override {
    return std::make_unique<Device>(metrics);
  }

 private:
  class Device : public TPrintDevice {
   public:
    explicit Device(TDeviceMetrics m) : m_(m) {}
    TDeviceMetrics Metrics() const override { return m_; }
    bool StartDoc(const std::string&) override { return true; }
    bool StartPage() override { return true; }
    bool EndPage() override { return true; }
    bool EndDoc() override { return true; }
    void AbortDoc() override {}
    bool ResetDC(const TDeviceMode&) override { return true; }

   private:
    TDeviceMetrics m_;
  };
};
