// A form set for the Print Setup tests: the return module's three printer
// classes with its design defaults, module strings for their captions, and
// print options kept in memory.
#pragma once

#include <map>
#include <string>

#include "app/print/setup/printsetupmodel.h"
#include "framework/formset/formset.h"

// Stands in for a real form set by answering from its own members, so a test can set the state the
// model reads and then look at what a commit wrote.
class TFakePrintSetupFormSet : public TPrintSetupFormSet {
 public:
  explicit TFakePrintSetupFormSet(std::string family, std::uint8_t featureFlags = 0)
      : family_(std::move(family)), featureFlags_(featureFlags) {
    // The order fixes the class indexes, 0 for the jacket, 1 for the forms and 2 for the letters.
    // The numbers are keys into strings_, so CaptionText(72) gives "SA forms".
    for (auto [name, number] : {std::pair{"SA jacket", 71}, {"SA forms", 72}, {"Letters", 73}}) {
      auto* info = NewRecord<TKBPrinterInformation>();
      info->Name = name;
      info->NameString = number;
      info->Settings[kDefaultSizeToFitOffset] = 1;
      info->Settings[kDefaultLeftMarginOffset] = info->Settings[kDefaultRightMarginOffset] = 200;
      info->Settings[kDefaultTopMarginOffset] = info->Settings[kDefaultBottomMarginOffset] = 50;
      // The record's own margins start equal to the design defaults in Settings, so a test can
      // tell an edited margin from an untouched one.
      info->LeftMargin = info->RightMargin = 200;
      info->TopMargin = info->BottomMargin = 50;
      printers_.Add(info);
      strings_[number] = name;
    }
  }

  // Public, so tests can preset and inspect it. SetPrintOptions replaces the whole value, so a
  // caller must itself preserve the bits it does not mean to change.
  std::uint16_t options = 0;

  std::string Family() override { return family_; }
  std::string Caption() override { return family_ + " product"; }
  std::uint8_t FeatureFlags() override { return featureFlags_; }
  // The family is part of the key, which keeps the stored printers of two form sets apart.
  std::string PrintersKey() override { return "\\Software\\Orvane\\Fiscora2003\\" + family_ + "\\Printers"; }
  TKBPrinterCollection& Printers() override { return printers_; }
  std::uint16_t PrintOptions() override { return options; }
  void SetPrintOptions(std::uint16_t value) override { options = value; }
  // An unknown number gives an empty caption, and operator[] adds that entry to the map.
  std::string CaptionText(std::int32_t number) override { return strings_[number]; }
  std::vector<std::string> FormsPrintedOn(std::int32_t printerClass) override {
    return {"Forms of class " + std::to_string(printerClass)};
  }

 private:
  std::string family_;
  std::uint8_t featureFlags_;
  TKBPrinterCollection printers_;
  std::map<std::int32_t, std::string> strings_;
};
