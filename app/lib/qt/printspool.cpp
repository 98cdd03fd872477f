/*
 * Hands a finished file to a CUPS queue, with the job's copies, duplex, collation and paper bin
 * turned into CUPS options.
 */
#include "app/lib/qt/printspool.h"

#include <cups/cups.h>

#include <algorithm>

#include "app/lib/core/devicemode.h"
#include "app/lib/qt/papersources.h"

namespace {

const char* SidesOf(int duplex) {
  switch (duplex) {
    case kDuplexVertical: return "two-sided-long-edge";
    case kDuplexHorizontal: return "two-sided-short-edge";
    default: return "one-sided";
  }
}

}  // namespace

bool SubmitToPrintQueue(const TSpoolJob& job) {
  cups_option_t* options = nullptr;
  int count = 0;
  // A count of 0 or below goes out as one copy.
  const std::string copies = std::to_string(std::max(1, job.Copies));
  // Each call may move the option array and returns its new length, so both are carried on to the
  // next call.
  count = cupsAddOption("copies", copies.c_str(), count, &options);
  count = cupsAddOption("sides", SidesOf(job.Duplex), count, &options);
  count = cupsAddOption("collate", job.Collate ? "true" : "false", count, &options);
  // A bin the queue no longer has leaves the source to the queue.
  const std::string source = job.PaperSource ? MediaSourceForBin(ReadQueueSources(job.Queue).Sources, job.PaperSource) : "";
  if (!source.empty()) count = cupsAddOption(CUPS_MEDIA_SOURCE, source.c_str(), count, &options);
  const QByteArray file = job.FileName.toLocal8Bit();
  const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.Queue.c_str(), file.constData(), job.Title.c_str(), count,
                                options);
  // The options are this function's to free, whether or not the queue took the job.
  cupsFreeOptions(count, options);
  return id > 0;
}
