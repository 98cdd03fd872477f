#include "module/ret2003/calculatereturn.h"

#include <memory>
#include <span>
#include <utility>

#include "framework/errors.h"
#include "module/calc/calculation.h"
#include "module/calc/driver.h"
#include "module/calc/steptable.h"
#include "module/calc/taxconstants.h"
#include "module/file/returnfile.h"
#include "module/ret2003/ret2003client.h"

namespace {

// Set by SetSecondPass; empty for the module's own.
TSecondPass& ChosenSecondPass() {
  static TSecondPass pass;
  return pass;
}

TRet2003Client& CheckedReturnClient(TKBClient* client) {
  auto* returnClient = dynamic_cast<TRet2003Client*>(client);
  if (returnClient == nullptr) throw EInvalidCast();
  return *returnClient;
}

void CalculateReturnClient(TRet2003Client& client, TReturnAudit* audit) {
  // A client is bound to the record when the file prepares it; it is the
  // module's one record either way.
  const T2003TaxConstants* constants = client.TaxConstants();
  TCalculation calculation{client, client.Forms(), constants != nullptr ? *constants : ModuleTaxConstants()};
  const TSecondPass own = [&client](TCalculation& calc, std::span<const TCalculationStep> steps) {
    return SecondPassTotalDue(calc, steps, [&client] { return MakeWorkingCopy(client); });
  };
  const TSecondPass& chosen = ChosenSecondPass();
  CalculateClient(calculation, CalculationSteps(), chosen ? chosen : own, audit);
}

}  // namespace

// Its steps read the tax-parameter record through the calculation, the
// calculated client's own.
TWorkingCopy MakeWorkingCopy(TRet2003Client& client) {
  auto copy = std::make_unique<TRet2003Client>(client.Definitions(), nullptr, nullptr);
  copy->SetHost({client.Host().FormSet, nullptr, nullptr});
  copy->SetClientNumber(client.GetClientNumber());
  copy->Initialize();
  const TRet2003Forms* forms = &copy->Forms();
  return {std::move(copy), forms};
}

void SetSecondPass(TSecondPass pass) { ChosenSecondPass() = std::move(pass); }

void CalculateReturn(TKBFile& file, TReturnAudit* audit) {
  TRet2003Client& first = CheckedReturnClient(file.FirstClient());
  TRet2003Client* second = file.SecondClient() != nullptr ? &CheckedReturnClient(file.SecondClient()) : nullptr;
  CalculateReturnClient(first, audit);
  if (second != nullptr) CalculateReturnClient(*second, audit);
}
