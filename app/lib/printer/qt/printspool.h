// A printed document goes to its print queue only when it is complete: the
// printer draws it into a private temporary file, and ending the document
// hands that file to the queue with the job's copies, sides, collation and
// paper source.
// An aborted document is never handed over; its file is removed.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

struct TSpoolJob {
  std::string Queue;  // the print queue's name
  QString FileName;   // the document, a PDF
  std::string Title;
  int Copies = 1;
  int Duplex = 0;  // 0 simplex, 1 vertical (long edge), 2 horizontal (short edge)
  bool Collate = false;
  std::int16_t PaperSource = 0;  // the device mode's bin number; 0: the queue's own choice
};

// Hands a finished document to its queue; false when the queue refused it.
using TSpoolSubmit = std::function<bool(const TSpoolJob&)>;

// Submits the job to the local print system (CUPS).
bool SubmitToPrintQueue(const TSpoolJob& job);
