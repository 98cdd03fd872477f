// A return file of last year's program (".TAX"), read whole or only as far
// as its personal details. Nothing is ever written back. A read that fails
// raises and leaves the document holding what was read up to the failure;
// the caller discards it.
#pragma once

#include <filesystem>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/allowances.h"
#include "module/prevyear/capitalgains.h"
#include "module/prevyear/partnership.h"
#include "module/prevyear/personaldetails.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/topsections.h"

class TTaxDocument {
 public:
  // Out of line: the sections' constructors and destructors are large and
  // would be compiled again in every file that makes a document.
  TTaxDocument();
  ~TTaxDocument();
  TTaxDocument(const TTaxDocument&) = delete;
  TTaxDocument& operator=(const TTaxDocument&) = delete;

  // The title and the notes; the sections and FileName are left alone.
  void Clear();
  // Reads F from its first line: the header (ReadTaxFileHeader's errors),
  // the personal details and, unless HeaderOnly, the other sections, the
  // partnership statement when the personal details announce one, and the
  // notes. True, or an exception; every error names the file and the line
  // (ETaxFileError). The lines that departed from the layout are then the
  // document's Warnings; notes at the end cut short by the end of the file
  // are one of them.
  bool ReadTaxDocument(TTaxFileReader& F, bool HeaderOnly);
  // The whole file: a first pass for the short partner records, then the
  // full read. A file that cannot be opened reads as empty.
  void OpenTaxDocument(const std::filesystem::path& fileName);
  // The header and the personal details only; the other sections stay as
  // they were.
  void OpenTaxDocumentHeader(const std::filesystem::path& fileName);

  // The line of the file the value read into Field stood on; 0 for a
  // field that no read has filled.
  std::int64_t LineOf(const void* field) const;
  // The lines of the last read that depart from the layout, in file order.
  const TCarryForwardWarnings& Warnings() const { return warnings_; }

  std::filesystem::path FileName;
  std::string Title;
  std::string HeaderText;
  TPersonalDetails PersonalDetails;
  TIncome Income;
  TOutgoings Outgoings;
  TAllowances Allowances;
  TCapitalGains CapitalGains;
  TOtherInformation OtherInformation;
  TPartnership Partnership;
  TStringList Notes;

 private:
  bool ReadSections(TTaxFileReader& F, bool HeaderOnly);

  void ReadClosingNotes(TTaxFileReader& F, double version);

  TTaxFileReader::TValueLines valueLines_;
  TCarryForwardWarnings warnings_;
};
