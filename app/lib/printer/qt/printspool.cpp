/*
 * Turns a finished spool job into a plain C request and passes it to the print system library. The
 * paper source is looked up again from its bin number at this point, and the title and file name
 * are converted to the bytes the print system takes.
 */
#include "app/lib/printer/qt/printspool.h"

#include <QFile>
#include <algorithm>

#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/printer/devicemode.h"
#include "app/lib/printer/qt/papersources.h"
#include "app/lib/printer/qt/printsystemlibrary.h"
#include "app/lib/text/qt/screentext.h"

namespace {

// An unknown duplex number prints on one side.
const char* SidesOf(int duplex) {
  switch (duplex) {
    case kDuplexVertical: return "two-sided-long-edge";
    case kDuplexHorizontal: return "two-sided-short-edge";
    default: return "one-sided";
  }
}

}  // namespace

bool SubmitToPrintQueue(const TSpoolJob& job) {
  const auto print = PrintSystemLibrary().EntryAs<printsystem::TPrintFileEntry>(printsystem::kPrintFileEntry);
  if (print == nullptr) return false;
  // A bin the queue no longer has leaves the source to the queue.
  const std::string source =
      job.PaperSource ? MediaSourceForBin(ReadQueueSources(job.Queue).Sources, job.PaperSource) : "";
  const QByteArray file = QFile::encodeName(job.FileName);
  // The queue shows the title as the system writes text.
  const std::string title = Utf8Bytes(ScreenText(job.Title));
  // The request holds bare pointers, so source, file and title must stay alive until the call
  // returns. A copy count of 0 or less goes out as 1.
  const printsystem::TPrintFileRequest request{job.Queue.c_str(),       file.constData(),    title.c_str(),
                                               std::max(1, job.Copies), SidesOf(job.Duplex), job.Collate ? 1 : 0,
                                               source.c_str()};
  return print(&request) > 0;
}
