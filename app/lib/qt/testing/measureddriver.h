// A printing system for tests: printers (each with ports, its own device
// mode and paper bins) whose contexts report the given measures, accept
// every document and page call and log them. Drawing goes wherever the test
// points its own painter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/core/kbprinter.h"

class TMeasuredDriver : public TPrinterDriver {
 public:
  struct Printer {
    TPrinterDevice Device;
    std::optional<TDeviceMode> Mode;  // nullopt: the printer cannot be opened
    std::vector<TPaperBin> Bins;
  };

  TDeviceMetrics metrics;
  std::vector<Printer> printers{{{"", "Sheet", ""}, TDeviceMode{}, {}}};
  std::string defaultPrinter = "Sheet";
  std::vector<std::string> log;  // "CreateDC", "StartDoc <title>", ...

  std::vector<TPrinterDevice> EnumPrinters() override {
    std::vector<TPrinterDevice> devices;
    for (const Printer& printer : printers) devices.push_back(printer.Device);
    return devices;
  }
  std::string DefaultPrinter() override { return defaultPrinter; }
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice& device) override {
    const Printer* printer = Find(device);
    return printer ? printer->Mode : std::nullopt;
  }
  std::vector<TPaperBin> PaperBins(const TPrinterDevice& device) override {
    const Printer* printer = Find(device);
    return printer ? printer->Bins : std::vector<TPaperBin>{};
  }
  std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice& device, const TDeviceMode*,
                                             bool forOutput) override {
    const Printer* printer = Find(device);
    if (!printer || !printer->Mode) return nullptr;
    if (forOutput) log.push_back("CreateDC");
    return std::make_unique<Device>(metrics, log);
  }

  // A printer of the given name on each given port, with Mode and Bins.
  void AddPrinter(const std::string& name, std::vector<std::string> ports, std::optional<TDeviceMode> mode,
                  std::vector<TPaperBin> bins = {}) {
    if (ports.empty()) ports.push_back("");
    for (const std::string& port : ports) printers.push_back({{"", name, port}, mode, bins});
  }

 private:
  const Printer* Find(const TPrinterDevice& device) const {
    for (const Printer& printer : printers)
      if (printer.Device.Device == device.Device && printer.Device.Port == device.Port) return &printer;
    return nullptr;
  }

  class Device : public TPrintDevice {
   public:
    Device(TDeviceMetrics m, std::vector<std::string>& log) : m_(m), log_(log) {}
    TDeviceMetrics Metrics() const override { return m_; }
    bool StartDoc(const std::string& title) override { return Log("StartDoc " + title); }
    bool StartPage() override { return Log("StartPage"); }
    bool EndPage() override { return Log("EndPage"); }
    bool EndDoc() override { return Log("EndDoc"); }
    void AbortDoc() override { Log("AbortDoc"); }
    bool ResetDC(const TDeviceMode&) override { return Log("ResetDC"); }

   private:
    bool Log(std::string entry) {
      log_.push_back(std::move(entry));
      return true;
    }
    TDeviceMetrics m_;
    std::vector<std::string>& log_;
  };
};
