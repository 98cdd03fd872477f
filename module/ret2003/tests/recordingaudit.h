// A return audit that records the clients it audits, in order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/stream.h"
#include "module/client/returnaudit.h"

namespace ret2003test {

class RecordingAudit : public TReturnAudit {
 public:
  void ValidateReturn(TKBClient& client) override {
    audited.push_back(&client);
    if (onValidate) onValidate();
  }
  std::unique_ptr<TMemoryStream> PrepareFilingDocument(TKBClient&, TXMLDocumentParameters*) override { return nullptr; }
  Amount ComputeIRMark(TKBClient&) override { return 0; }

  std::vector<TKBClient*> audited;
  std::function<void()> onValidate;
};

}  // namespace ret2003test
