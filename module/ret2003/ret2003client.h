// TRet2003Client: one taxpayer's 2003 return. It creates the return's 151
// named groups (TRet2003Forms) and binds the year's tax-parameter record
// before each calculation.
#pragma once

#include "module/calc/returnforms.h"
#include "module/client/comclient.h"

struct T2003TaxConstants;

class TRet2003Client : public TKBComClient {
 public:
  using TKBComClient::TKBComClient;

  // The return's groups; set once the client is initialised.
  const TRet2003Forms& Forms() const { return forms_; }
  // The tax-parameter record; null until the first BeginCalculation.
  const T2003TaxConstants* TaxConstants() const { return taxConstants_; }

  void BeginCalculation() override;

 protected:
  void CreateForms() override;

 private:
  TRet2003Forms forms_;
  const T2003TaxConstants* taxConstants_ = nullptr;
};
