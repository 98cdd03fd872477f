/*
 * Fills a queue list through the print system library's entry point and returns it empty when that
 * entry cannot be had.
 */
#include "app/lib/printer/qt/printqueues.h"

#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/printer/qt/papersources.h"
#include "app/lib/printer/qt/printsystemlibrary.h"

TPrintQueues ReadPrintQueues() {
  TPrintQueues queues;
  if (auto read = PrintSystemLibrary().EntryAs<printsystem::TReadPrintQueuesEntry>(printsystem::kReadPrintQueuesEntry))
    read(&queues);
  return queues;
}
