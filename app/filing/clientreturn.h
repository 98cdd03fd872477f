// The open return as the filing engine files it: the first client of an
// IKBFile builds the document, and the file gives the name and taxpayer
// the frame shows (as UTF-8).
#pragma once

#include <string>

#include "app/filing/filingreturn.h"

class IKBClient;
class IKBFile;

class TClientFilingReturn : public IFilingReturn {
 public:
  // File must outlive this object.
  explicit TClientFilingReturn(IKBFile& file);

  std::string BuildFilingDocument(TXMLDocumentParameters& parameters) override;
  // The return's folder, name and extension.
  std::string CurrentFile() const;
  std::string Taxpayer() const;
  // The client's own name for a PDF file (the program's text), as a print
  // run of the return offers it.
  std::string PdfFileName() const;

 private:
  IKBFile& file_;
  IKBClient& Client() const;
};
