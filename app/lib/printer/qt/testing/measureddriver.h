// A printing system for tests: printers (each with ports, its own device
// mode, paper bins and fonts) whose contexts report the given measures,
// turned for a landscape device mode, and log every document and page call
// ("StartPage portrait" or "StartPage landscape"). Like a real printer job,
// a context keeps the copies and duplex it was made with: a ResetDC asking
// to change them is refused. Drawing goes wherever the test points its own
// painter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/lib/printer/kbprinter.h"

class TMeasuredDriver : public TPrinterDriver {
 public:
  struct Printer {
    TPrinterDevice Device;
    std::optional<TDeviceMode> Mode;  // nullopt: the printer cannot be opened
    std::vector<TPaperBin> Bins;
    std::vector<std::string> Fonts;
    // False: the driver gives no device mode of the printer's own, though
    // it opens (with Mode for a context made without one).
    bool ReportsMode = true;
  };

  TDeviceMetrics metrics;  // for a portrait page
  std::vector<Printer> printers{{{"", "Sheet", ""}, TDeviceMode{}, {}, {}, true}};
  std::string defaultPrinter = "Sheet";
  std::vector<std::string> log;  // "CreateDC", "StartDoc <title>", ...
  int fontLists = 0;             // font lists asked for

  std::vector<TPrinterDevice> EnumPrinters() override {
    std::vector<TPrinterDevice> devices;
    for (const Printer& printer : printers) devices.push_back(printer.Device);
    return devices;
  }
  std::string DefaultPrinter() override { return defaultPrinter; }
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice& device) override {
    const Printer* printer = Find(device);
    return printer && printer->ReportsMode ? printer->Mode : std::nullopt;
  }
  std::vector<TPaperBin> PaperBins(const TPrinterDevice& device) override {
    const Printer* printer = Find(device);
    return printer ? printer->Bins : std::vector<TPaperBin>{};
  }
  std::vector<std::string> PrinterFonts(const TPrinterDevice& device) override {
    ++fontLists;
    const Printer* printer = Find(device);
    return printer ? printer->Fonts : std::vector<std::string>{};
  }
  std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice& device, const TDeviceMode* mode,
                                             bool forOutput) override {
    const Printer* printer = Find(device);
    if (!printer || !printer->Mode) return nullptr;
    if (forOutput) log.push_back("CreateDC");
    return std::make_unique<Device>(metrics, log, mode ? *mode : *printer->Mode);
  }

  // A printer of the given name on each given port, with Mode and Bins.
  Printer& AddPrinter(const std::string& name, std::vector<std::string> ports, std::optional<TDeviceMode> mode,
                      std::vector<TPaperBin> bins = {}) {
    if (ports.empty()) ports.push_back("");
    for (const std::string& port : ports) printers.push_back({{"", name, port}, mode, bins, {}, true});
    return printers.back();
  }

 private:
  const Printer* Find(const TPrinterDevice& device) const {
    for (const Printer& printer : printers)
      if (printer.Device.Device == device.Device && printer.Device.Port == device.Port) return &printer;
    return nullptr;
  }

  class Device : public TPrintDevice {
   public:
    Device(TDeviceMetrics m, std::vector<std::string>& log, const TDeviceMode& mode)
        : m_(m), log_(log), mode_(mode), jobMode_(mode) {}
    TDeviceMetrics Metrics() const override {
      if (mode_.Orientation != kLandscape) return m_;
      return {m_.LogPixelsY,     m_.LogPixelsX,    m_.VertRes,         m_.HorzRes,
              m_.PhysicalHeight, m_.PhysicalWidth, m_.PhysicalOffsetY, m_.PhysicalOffsetX};
    }
    bool StartDoc(const std::string& title) override { return Log("StartDoc " + title); }
    bool StartPage() override {
      return Log(std::string("StartPage ") + (mode_.Orientation == kLandscape ? "landscape" : "portrait"));
    }
    bool EndPage() override { return Log("EndPage"); }
    bool EndDoc() override { return Log("EndDoc"); }
    void AbortDoc() override { Log("AbortDoc"); }
    bool ResetDC(const TDeviceMode& mode) override {
      if (mode.Copies != jobMode_.Copies || mode.Duplex != jobMode_.Duplex) return false;
      mode_ = mode;
      return Log("ResetDC");
    }

   private:
    bool Log(std::string entry) {
      log_.push_back(std::move(entry));
      return true;
    }
    TDeviceMetrics m_;
    std::vector<std::string>& log_;
    TDeviceMode mode_;
    TDeviceMode jobMode_;  // the job's copies and duplex
  };
};
