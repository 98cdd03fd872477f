/*
 * Run drives one import: it opens the sessions through TAccountingLink, asks for the set-up and
 * passes both on to ImportAccountingData. There the library loads the period and shows its own
 * dialog, ImportLineItems walks the items and adds them up by target, and HandSumsTo offers the
 * sums to the file. The file is offered nothing until the last item has been read, so a cancel on
 * the way leaves it without any of the sums.
 */
#include "app/import/accountingimport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/import/accountingtexts.h"
#include "framework/errors.h"
#include "framework/module/ikbfile.h"

namespace {

// The item's amount: its amount field when it carries one (status 0).
double AmountOf(const XbrgLineItem& item) { return item.Status == 0 ? item.Amount : 0.0; }

// Hands every sum, ascending by target, to the file's hook; the number of
// items whose sums the file took.
int HandSumsTo(IKBFile& file, const TImportSums& sums, const std::map<std::int32_t, int>& itemsPerTarget) {
  int itemsTaken = 0;
  bool first = true;
  for (const auto& [target, amount] : sums) {
    // The count grows by items, not by targets: amounts of 100 and 50 on target 7 make one sum of
    // 150, and a hook that takes it adds 2. The key is found in both maps because ImportLineItems
    // writes them together.
    if (file.SpareHookA(target, first, amount)) itemsTaken += itemsPerTarget.at(target);
    first = false;
  }
  return itemsTaken;
}

}  // namespace

bool TAccountingImport::Run(IKBFile* file, IKBClient* client) {
  if (!file) return false;
  int itemsTaken = 0;
  {
    // The link lives only in this block, so its destructor runs before Recalculate; after the
    // explicit closing it finds no library and does nothing more.
    TAccountingLink link(linkFolder_, ui_);
    std::string fileName;
    if (client && link.OpenAccountingSession(fileName)) {
      if (std::optional<TImportSetup> setup = ui_.AskSetup(fileName))
        itemsTaken = ImportAccountingData(link, *file, *setup);
    }
    link.CloseAccountingSessions();
  }
  file->Recalculate();
  return itemsTaken > 0;
}

int TAccountingImport::ImportAccountingData(TAccountingLink& link, IKBFile& file, TImportSetup setup) {
  // Entries() is null until a library is loaded, so this method may run only after
  // OpenAccountingSession has succeeded.
  const TDataLinkEntries& entries = *link.Entries();
  const char* fileName = link.FileName();
  if (!entries.LoadData(fileName, &setup.Start, &setup.End)) {
    ui_.Warn(accounting_text::kConduitDataError);
    return 0;
  }
  const std::uintptr_t window = ui_.ApplicationWindow();
  const bool goOn = setup.UseFiscalYear ? entries.ShowFiscalDialog(fileName, window, &setup.Start, &setup.End)
                                        : entries.ShowDialog(fileName, window);
  if (!goOn) return 0;
  std::map<std::int32_t, int> itemsPerTarget;
  const std::optional<TImportSums> sums = ImportLineItems(entries, setup.AskEachLine, itemsPerTarget);
  // No value means the user cancelled, which ends without a message; an empty map goes on and is
  // reported as a return not changed.
  if (!sums) return 0;
  const int itemsTaken = HandSumsTo(file, *sums, itemsPerTarget);
  ui_.Inform(itemsTaken > 0 ? FormatPlaceholders(accounting_text::kItemsImported, {std::to_string(itemsTaken)})
                            : std::string(accounting_text::kReturnNotChanged));
  return itemsTaken;
}

std::optional<TImportSums> TAccountingImport::ImportLineItems(const TDataLinkEntries& link, bool askEachLine,
                                                              std::map<std::int32_t, int>& itemsPerTarget) {
  const TSCDMapping mapping = LoadSCDMapping();
  TImportSums sums;
  int line = 1;
  XbrgLineItem item{};
  for (bool delivered = link.FirstItem(&item) != 0; delivered; delivered = link.NextItem(&item) != 0) {
    const auto entry = mapping.find(item.ScdNumber);
    const std::string text = entry == mapping.end() ? std::string() : entry->second.Text;
    if (askEachLine) {
      const TLineAnswer answer =
          ui_.AskLine(FormatPlaceholders(accounting_text::kLinePrompt, {std::to_string(line)}), text);
      if (answer == TLineAnswer::Cancel) return std::nullopt;
      if (answer == TLineAnswer::Skip) continue;
    }
    const std::int32_t target = TargetOf(mapping, item.ScdNumber);
    // An item whose status is not 0 adds 0.0 but still creates its target's key and is counted
    // below.
    sums[target] += AmountOf(item);
    ++itemsPerTarget[target];
    ++line;
  }
  return sums;
}

TSCDMapping TAccountingImport::LoadSCDMapping() {
  std::ifstream in(std::filesystem::path(mappingFolder_) / kSCDMappingFileName, std::ios::binary);
  if (!in) {
    // The import goes on after this warning, with an empty text for each item.
    ui_.Warn(accounting_text::kMappingError);
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseSCDMapping(text);
}
