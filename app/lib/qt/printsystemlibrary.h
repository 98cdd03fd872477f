// The print system library beside the program: the only part of the program
// that links the print system's client library (CUPS), loaded by absolute
// path from the program folder when a queue's paper sources are first read
// or a document is first handed to a queue, so a start that prints nothing
// never loads it. Both the library and its loader include this header.
#pragma once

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

}  // namespace printsystem
