// TRet2003Auditor: the return audit as the calculation driver calls it. The
// audit runs on the 2003 return's client with the tax-parameter record bound
// to it; the filing document and the IR mark are the client's own.
#pragma once

#include "module/client/returnaudit.h"

class TRet2003Auditor final : public TReturnAudit {
 public:
  // Raises EInvalidCast for a client that is not a TRet2003Client.
  void ValidateReturn(TKBClient& client) override;
  std::unique_ptr<TMemoryStream> PrepareFilingDocument(TKBClient& client, TXMLDocumentParameters* parameters) override;
  Amount ComputeIRMark(TKBClient& client) override;
};
