// The return's field plug-ins: the employment a working sheet belongs to,
// the worksheets of the main return, and the capital gains disposals that
// show a gain.
#pragma once

#include <string>
#include <vector>

#include "framework/datamodel.h"
#include "module/client/formlinkplugin.h"

class TKBFormSet;

// Links a working sheet to one employment page: every employment page, then
// every ministers', MPs', Welsh Assembly members', Scottish and Northern
// Ireland members' page, each in copy order.
class TEmploymentList : public TFormLinkPlugIn {
 protected:
  std::vector<TPrimativeGroup*> GetCandidates(IKBClient* client) override;
  // "<employer> (SA101#n)" or "new employment (SA101#n)"; "<post>
  // (SA101M#n)" or "new post or appointment (SA101M#n)"; other pages none.
  std::string GetCandidateText(TPrimativeGroup& group) override;
};

// The seventeen worksheets of the main return (forms 78 to 94).
class TSA100Worksheets : public TFieldPlugIn {
 public:
  void GetFormRefs(IKBClient* client, std::int32_t unused, TFieldRefs& refs) override;
};

// The descriptions of the capital gains disposals that show a gain, sorted,
// duplicates kept; "new disposal" for one without a description.
class TCapitalGainsAssetList : public TFieldPlugIn {
 public:
  TLineList* GetChoiceList(IKBClient* client, std::int32_t unused, std::int16_t key) override;
  bool HasChoices(IKBClient* client) override;
};

// Registers the three plug-in classes with the module's form set.
void RegisterModulePlugIns(TKBFormSet& formSet);
