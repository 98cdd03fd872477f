// TMemoPrinter: the memos of a client's fields, one row per attachment with
// a note: the field's description and, indented below it, the note.
#pragma once

#include "app/print/attach/attachments.h"
#include "app/print/attach/rowprinter.h"

class TMemoPrinter : public TRowPrinter {
 public:
  explicit TMemoPrinter(IKBClient* client) : TRowPrinter(client), attachments_(client) {}

 private:
  std::vector<TPrintRow> BuildRows(QPaintDevice& device) override;

  TClientAttachments attachments_;
};
