// TAuditPrinter: the audit report, one row per audit entry that the
// filter shows: its heading, location and message side by side.
#pragma once

#include <cstdint>

#include "app/print/attach/rowprinter.h"

class TAuditPrinter : public TRowPrinter {
 public:
  // Categories: a set of category numbers; SignOff: a set of review marks
  // (0 from the print run); Division: a mask of divisions.
  TAuditPrinter(IKBClient* client, std::int32_t categories, std::int32_t signOff, std::uint16_t division)
      : TRowPrinter(client), categories_(categories), signOff_(signOff), division_(division) {}

 private:
  std::vector<TPrintRow> BuildRows(QPaintDevice& device) override;

  std::int32_t categories_;
  std::int32_t signOff_;
  std::uint16_t division_;
};
