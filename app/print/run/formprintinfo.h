// What printing reads of a form definition: its kind, its draft and
// not-printable flags, its paper and orientation, its printer categories and
// its schedule page. The definition keeps them in its attribute block.
#pragma once

#include <cstdint>

class TFormInformationAbstract;

// Form kinds.
enum : std::uint8_t {
  fkLastFormPage = 2,  // kinds 0 to 2: form pages
  fkAuditReport = 6,
  fkMemos = 7,
  fkTapes = 8,
  fkAuditList = 9,
  fkSchedulePage = 10,
};

// TFormPrintInfo::Flags holds the definition's print flags (kFormDraft; the
// not-printable bit is the client's to judge in IsFormBlocked).

// Orientation 2: the printer's default.
struct TFormPrintInfo {
  std::uint8_t Kind = 0;
  std::uint8_t Flags = 0;
  int Orientation = 0;
  std::int16_t PaperSize = 0, PaperWidth = 0, PaperLength = 0;
  std::int32_t PrinterCategory = 0;
  std::int32_t RSIPrinterCategory = -1;
  std::int32_t RSIPage = -1;
};

TFormPrintInfo FormPrintInfo(TFormInformationAbstract& form);
