#include "app/shell/features.h"

#include <memory>

#include "app/audit/qt/auditfeature.h"
#include "app/finish/qt/finishfeature.h"
#include "app/print/selection/qt/printfeature.h"

std::vector<TFeatureRegistration> ProgramFeatures() {
  // The finish commands print through the print feature registered first.
  auto print = std::make_shared<TPrintFeature*>(nullptr);
  // The auditor's commands go first at the Form menu's place for features.
  return {
      RegisterAuditFeature,
      [print](IFeatureHost& host) { *print = &RegisterPrintFeature(host); },
      [print](IFeatureHost& host) { RegisterFinishFeature(host, *print); },
  };
}
