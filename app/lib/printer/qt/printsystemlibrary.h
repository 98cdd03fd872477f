// The print system library beside the program: the only part of the program
// that links the print system's client library (CUPS), loaded by absolute
// path from the program folder when the queues are first listed, a queue's
// paper sources first read or a document first handed to a queue. Both the library and its loader include this header.
#pragma once

struct TPrintQueues;
struct TQueueSources;

namespace printsystem {

inline constexpr char kPrintSystemLibraryFile[] = "libFiscoraPrintSystem.so";

// A finished document for a queue, with the options of its job.
struct TPrintFileRequest {
  const char* Queue;
  const char* FileName;  // in the file system's encoding
  const char* Title;
  int Copies;
  const char* Sides;        // "one-sided", "two-sided-long-edge" or "two-sided-short-edge"
  int Collate;              // 0 or 1
  const char* MediaSource;  // a source keyword of the queue; empty for the queue's own choice
};

// extern "C" int FiscoraPrintFile(const TPrintFileRequest* request): hands
// the document to its queue; the job's number, or 0 when the queue refused it.
inline constexpr char kPrintFileEntry[] = "FiscoraPrintFile";
using TPrintFileEntry = int (*)(const TPrintFileRequest* request);

// extern "C" void FiscoraReadQueueSources(const char* queue, TQueueSources* sources):
// fills Sources with the queue's paper sources (papersources.h); leaves it
// empty when the queue or the print system cannot be reached.
inline constexpr char kReadQueueSourcesEntry[] = "FiscoraReadQueueSources";
using TReadQueueSourcesEntry = void (*)(const char* queue, TQueueSources* sources);

// extern "C" void FiscoraReadPrintQueues(TPrintQueues* queues): fills
// queues with the print system's queues and its default (printqueues.h);
// leaves it empty when the print system cannot be reached.
inline constexpr char kReadPrintQueuesEntry[] = "FiscoraReadPrintQueues";
using TReadPrintQueuesEntry = void (*)(TPrintQueues* queues);

}  // namespace printsystem
