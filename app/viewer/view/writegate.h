// The one road of the page viewer's writes into the return. Values, flag
// bits, rows, review marks, repeated values and whole-form pastes all ask
// here first: a page without a client, a locked form (the viewer's
// OnWriteLocked hook is told, so the user is warned), a read-only page or
// field, a row the client does not hold, and a field whose rules refuse the
// write are turned away. Reading never creates a group.
#pragma once

#include <cstdint>

#include "framework/fieldref.h"

class IKBClient;
class ISingleGroup;
class TBasicFieldFrame;
class THTMLViewer;

enum class TWriteKind : uint8_t {
  Value,       // a value with the flag bits that come with it (Flags is judged)
  Override,    // the override bit alone
  ReviewMark,  // a review mark
  Rows,        // adding, inserting or deleting rows of a table
  Form,        // a whole form at once (no single field's rules)
};

enum class TWriteRefusal : uint8_t { None, NoClient, Locked, ReadOnly, MissingRow, NotEditable };

struct TWriteRequest {
  TWriteKind Kind = TWriteKind::Value;
  const TBasicFieldFrame* Frame = nullptr;  // the field whose rules apply; null for Form
  uint32_t Flags = 0;                       // Value: the flag word the field's rules judge
  bool CreatesRow = false;                  // Value: a non-empty value, which may add the missing row it lands in
};

// Why the write is refused; None when it may go ahead.
TWriteRefusal CheckWrite(THTMLViewer& viewer, const TWriteRequest& request);
// The group to write the reference's row into, created when missing, once
// the check passed; null when refused or the client cannot hold the row.
ISingleGroup* OpenForWrite(THTMLViewer& viewer, const TWriteRequest& request, const TQReference& ref);
// The group of a reference for reading; never created (null when missing).
ISingleGroup* OpenForRead(IKBClient* client, const TQReference& ref);
