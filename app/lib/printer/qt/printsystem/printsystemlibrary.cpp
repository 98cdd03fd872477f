// The print system library's entry points (see app/lib/printer/qt/printsystemlibrary.h).
#include <cups/cups.h>

#include <memory>
#include <string_view>

#include "app/lib/printer/qt/papersources.h"
#include "app/lib/printer/qt/printqueues.h"
#include "app/lib/printer/qt/printsystemlibrary.h"

namespace {

// cupsGetNamedDest returns an array of one destination, so it is freed with a count of 1.
struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

}  // namespace

// C linkage keeps the exported name unmangled, so that it matches kPrintFileEntry when the loader
// looks it up.
extern "C" __attribute__((visibility("default"))) int FiscoraPrintFile(const printsystem::TPrintFileRequest* request) {
  if (request == nullptr) return 0;
  cups_option_t* options = nullptr;
  int count = 0;
  const std::string copies = std::to_string(request->Copies);
  // cupsAddOption may move the array and returns its new length, so both count and options are
  // carried from call to call, starting from 0 and null.
  count = cupsAddOption("copies", copies.c_str(), count, &options);
  count = cupsAddOption("sides", request->Sides, count, &options);
  count = cupsAddOption("collate", request->Collate ? "true" : "false", count, &options);
  // Without this option the queue picks its own paper source.
  if (request->MediaSource && *request->MediaSource)
    count = cupsAddOption(CUPS_MEDIA_SOURCE, request->MediaSource, count, &options);
  const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, request->Queue, request->FileName, request->Title, count, options);
  // The options belong to this function and are freed whether or not the job was accepted.
  cupsFreeOptions(count, options);
  return id > 0 ? id : 0;
}

extern "C" __attribute__((visibility("default"))) void FiscoraReadQueueSources(const char* queue,
                                                                               TQueueSources* sources) {
  // The result is cleared before the first call to the print system, so each early return below
  // leaves it empty rather than stale.
  if (queue == nullptr || sources == nullptr) return;
  *sources = {};
  std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue, nullptr));
  if (!dest) return;
  // Declared after dest, so it is freed before the destination it was made from.
  std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) return;
  ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE);
  // The default is read apart from the supported list and may be set even when that list is
  // missing; DefaultBinNumber copes with a default that is none of the sources.
  if (ipp_attribute_t* chosen = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE))
    if (const char* keyword = ippGetString(chosen, 0, nullptr)) sources->Default = keyword;
  for (int i = 0; supported && i < ippGetCount(supported); ++i) {
    const char* keyword = ippGetString(supported, i, nullptr);
    if (!keyword || !*keyword) continue;
    // The print system answers the keyword itself when it has no text for it.
    const char* label = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_SOURCE, keyword);
    // Compares the text, not the pointers. A label "tray-1" for the keyword "tray-1" is stored as
    // empty, which lets PaperBinsForSources name it "Tray 1".
    const bool hasLabel = label && *label && std::string_view(label) != keyword;
    sources->Sources.push_back({keyword, hasLabel ? label : ""});
  }
}

// Each destination by name, an instance of a queue as "queue/instance".
extern "C" __attribute__((visibility("default"))) void FiscoraReadPrintQueues(TPrintQueues* queues) {
  if (queues == nullptr) return;
  *queues = {};
  cups_dest_t* dests = nullptr;
  // When no destination is found the count is 0: the loop does not run and the result stays empty.
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    std::string name = dests[i].name;
    if (dests[i].instance != nullptr) name += std::string("/") + dests[i].instance;
    // The default is copied before the next line moves the name away. It carries the instance too,
    // as in "office/draft", so it matches its entry in Names.
    if (dests[i].is_default) queues->Default = name;
    queues->Names.push_back(std::move(name));
  }
  cupsFreeDests(count, dests);
}
