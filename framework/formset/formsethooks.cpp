// TKBFormSet: the collections made on first use (audit and field tabs, the
// plug-in registry, the pricing group), recalculation and pricing.
#include "framework/formset/formset.h"
#include "framework/module/isinglegroup.h"
#include "framework/object.h"

namespace {

// The pricing group's shape.
constexpr std::int16_t kPricingNumbers = 400;
constexpr std::int16_t kPricingTexts = 0;
constexpr std::int16_t kPricingChoices = 5;

}  // namespace

void ModuleGroupDeleter::operator()(ISingleGroup* group) const {
  // Every group class of the data model is a TObject.
  delete dynamic_cast<TObject*>(group);
}

TAuditTabCollection* TKBFormSet::GetAuditTabs() {
  if (!auditTabs_) {
    auditTabs_ = std::make_unique<TAuditTabCollection>();
    FillAuditTabs(*auditTabs_);
  }
  return auditTabs_.get();
}

TFieldTabs* TKBFormSet::GetFieldTabs() {
  if (!fieldTabs_) {
    fieldTabs_ = std::make_unique<TFieldTabs>();
    FillFieldTabs(*fieldTabs_);
  }
  return fieldTabs_.get();
}

TPlugInRegistry* TKBFormSet::GetPlugInRegistry() {
  if (!plugInRegistry_) {
    plugInRegistry_ = std::make_unique<TPlugInRegistry>();
    RegisterPlugIns();
  }
  return plugInRegistry_.get();
}

void TKBFormSet::RegisterPlugIn(const std::string& className, TPlugInClass plugInClass) {
  if (!plugInRegistry_) plugInRegistry_ = std::make_unique<TPlugInRegistry>();
  plugInRegistry_->Register(className, plugInClass);
}

ISingleGroup* TKBFormSet::GetPricingGroup() {
  // Made on first use rather than while the form set is constructed: the
  // group class is the return module's, reached through its override.
  if (!pricingGroupMade_) {
    pricingGroupMade_ = true;
    pricingGroup_ = CreateModuleGroup("Pricing", kPricingNumbers, kPricingTexts, kPricingChoices);
  }
  return pricingGroup_.get();
}

void TKBFormSet::CalculateFile(IKBFile* file) {
  file->PrepareClients();
  try {
    file->Calculate(-1, 0);
  } catch (...) {
    file->CommitClients();
    throw;
  }
  file->CommitClients();
}

void TKBFormSet::ApplyPricing(ISingleGroup* target, ISingleGroup* source) {
  // Prices come from a parent module's form set; no module of this system
  // has a parent, so there is nothing to copy.
  com::ComPtr<IUnknown> parent = GetParentModule();
  if (!parent || !target || !source) return;
  com::ComPtr<IKBFormSet> parentSet = parent.As<IKBFormSet>();
  if (!parentSet) return;
  for (int32_t i = 0; i < Prices.Count(); ++i) {
    const TPriceInformationItem& own = *Prices.Items(i);
    if (own.Name.empty()) continue;
    const TPriceInformationItem* theirs = parentSet->FindPriceInformation(own.Name);
    if (!theirs || theirs->Kind() != own.Kind()) continue;
    switch (own.Kind()) {
      case kPriceNumber: target->SetNumber(own.Field(), source->GetNumber(theirs->Field())); break;
      case kPriceText: target->SetText(own.Field(), source->GetText(theirs->Field())); break;
      case kPriceChoice: target->SetChoice(own.Field(), source->GetChoice(theirs->Field())); break;
      default: break;
    }
  }
}
