#include "module/ret2003/ret2003client.h"

#include "module/calc/taxconstants.h"

void TRet2003Client::CreateForms() { forms_ = CreateRet2003Forms(*this); }

void TRet2003Client::BeginCalculation() {
  TKBComClient::BeginCalculation();
  taxConstants_ = &ModuleTaxConstants();
}
