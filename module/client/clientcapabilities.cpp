// The framework's capability set and colours of a client, which the
// module's client may replace.
#include "framework/module/commandelements.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/pageformat/pagetypes.h"
#include "module/client/client.h"

void TKBClient::GetCapabilities(TClientCapabilities& capabilities) {
  capabilities.fill(0);
  namespace ce = command_element;
  if (file_ && !file_->IsReadOnly()) IncludeCapability(capabilities, ce::kSave);
  // Member 9 is granted too, though no command of this program reads it.
  for (int member : {ce::kSaveAs, ce::kPrint, 9, ce::kPaperFiling}) IncludeCapability(capabilities, member);
  // Each client of a couple's return can show the other's forms.
  if (GetSpouseClient() != nullptr) IncludeCapability(capabilities, ce::kSpouse);
  if (host_.FormSet && host_.File && host_.FormSet->GetFamilyFiles(host_.File).size() > 1) {
    IncludeCapability(capabilities, ce::kFamilyFiles);
  }
  // The capability option is read only from host options; this host gives
  // none, which grants the member.
  com::ComPtr<IKBGlobalOptions> options = GlobalOptions();
  if (!options) IncludeCapability(capabilities, ce::kReviewMarksAllowed);
  if (host_.FormSet) {
    TLineInformationList* lines = host_.FormSet->GetLineInformation();
    if (lines && lines->Count() > 0) IncludeCapability(capabilities, ce::kLineInformation);
  }
}

bool TKBClient::HasCapability(std::int32_t member) {
  TClientCapabilities capabilities{};
  GetCapabilities(capabilities);
  return CapabilityIncluded(capabilities, member);
}

TClientColours TKBClient::GetClientColours(std::int32_t) {
  TClientColours colours;
  colours.Colour[0] = kColorWhite;
  colours.Colour[3] = kColorWhite;
  return colours;
}
