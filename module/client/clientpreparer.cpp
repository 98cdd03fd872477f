// The preparer and partner of a return: the host's defaults for a new one,
// last year's for one brought forward, each as the module's options allow.
#include "framework/module/hostinterfaces.h"
#include "module/client/client.h"
#include "module/client/clientoptions.h"
#include "platform/cp1252.h"

com::ComPtr<IKBGlobalOptions> TKBClient::GlobalOptions() const {
  return host_.Services ? host_.Services->GetGlobalOptions() : nullptr;
}

void TKBClient::ApplyDefaultPreparerAndPartner() {
  const com::ComPtr<IKBGlobalOptions> options = GlobalOptions();
  if (!options) return;
  if (definitions_.IsGeneralOptionChecked(kOptionDefaultPreparer, false)) {
    Interface().Set_Preparer(platform::cp1252::ToUtf16(options->GetOptionText(kPreparerOptionText)));
  }
  if (definitions_.IsGeneralOptionChecked(kOptionDefaultPartner, false)) {
    Interface().Set_Partner(platform::cp1252::ToUtf16(options->GetOptionText(kPartnerOptionText)));
  }
}

void TKBClient::CarryForwardFromClient(TKBClient* prior) {
  if (prior == nullptr) return;
  if (definitions_.IsGeneralOptionChecked(kOptionCarryforwardPreparer, false)) {
    Interface().Set_Preparer(prior->Interface().Get_Preparer());
  }
  if (definitions_.IsGeneralOptionChecked(kOptionCarryforwardPartner, false)) {
    Interface().Set_Partner(prior->Interface().Get_Partner());
  }
}
