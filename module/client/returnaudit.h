// What the return's client and the calculation driver need of the return's
// audit and internet-filing part: the audit of the whole return, the
// filing document and the IR mark. The filing part implements it; the
// module's client hands its filing-document and IR-mark requests to it.
#pragma once

#include <memory>

#include "framework/amount.h"

class TKBClient;
class TMemoryStream;
class TXMLDocumentParameters;

class TReturnAudit {
 public:
  virtual ~TReturnAudit() = default;

  // Audits the client's return against the filing rules, adding an audit
  // entry to the client for every rule that fails. Called last in each
  // calculation; its exceptions leave the calculation.
  virtual void ValidateReturn(TKBClient& client) = 0;
  // The complete filing document of the client, owned by the caller. It
  // first stores the taxpayer's reference into Parameters. A failure
  // raises EInvalidXMLDocument with "Unable to prepare the return for
  // Internet filing. %s Unable to continue." (%s the first failure).
  virtual std::unique_ptr<TMemoryStream> PrepareFilingDocument(TKBClient& client,
                                                               TXMLDocumentParameters* parameters) = 0;
  // The return's IR mark; a failure raises "Unable to generate an IR Mark
  // for this return. %s".
  virtual Amount ComputeIRMark(TKBClient& client) = 0;
};
