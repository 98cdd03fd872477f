/*
 * Passes the calculation driver's audit calls on to the 2003 return. Each call narrows the general
 * client through ReturnClient first, so a wrong client is refused before any work on it, and no
 * state is kept here between calls.
 */
#include "module/ret2003/ret2003auditor.h"

#include "framework/errors.h"
#include "framework/stream.h"
#include "module/audit/validatereturn.h"
#include "module/calc/taxconstants.h"
#include "module/ret2003/ret2003client.h"

namespace {

TRet2003Client& ReturnClient(TKBClient& client) {
  auto* returnClient = dynamic_cast<TRet2003Client*>(&client);
  if (returnClient == nullptr) throw EInvalidCast();
  return *returnClient;
}

}  // namespace

// The leading :: below is needed: inside the class the plain name finds this method, not the free
// function.
void TRet2003Auditor::ValidateReturn(TKBClient& client) {
  TRet2003Client& returnClient = ReturnClient(client);
  // The record the file bound to the client, else the module's one record.
  const T2003TaxConstants* constants = returnClient.TaxConstants();
  ::ValidateReturn(returnClient, constants != nullptr ? *constants : ModuleTaxConstants());
}

std::unique_ptr<TMemoryStream> TRet2003Auditor::PrepareFilingDocument(TKBClient& client,
                                                                      TXMLDocumentParameters* parameters) {
  return ReturnClient(client).BuildFilingDocument(parameters);
}

Amount TRet2003Auditor::ComputeIRMark(TKBClient& client) { return ReturnClient(client).GetIRMark(); }
