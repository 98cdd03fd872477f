/*
 * Fetches the print queues through an entry of the print system library; without that entry the
 * list stays as constructed.
 */
#include "app/lib/qt/printqueues.h"

#include "app/lib/qt/papersources.h"
#include "app/lib/qt/printsystemlibrary.h"
#include "app/lib/qt/programlibrary.h"

TPrintQueues ReadPrintQueues() {
  TPrintQueues queues;
  if (auto read = PrintSystemLibrary().EntryAs<printsystem::TReadPrintQueuesEntry>(printsystem::kReadPrintQueuesEntry))
    read(&queues);
  return queues;
}
