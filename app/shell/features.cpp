#include "app/shell/features.h"

#include <memory>

#include "app/finish/qt/finishfeature.h"
#include "app/interview/window/interviewfeature.h"
#include "app/print/selection/qt/printfeature.h"

std::vector<TFeatureRegistration> ProgramFeatures() {
  // The finish commands print through the print feature registered first.
  auto print = std::make_shared<TPrintFeature*>(nullptr);
  return {
      [print](IFeatureHost& host) { *print = &RegisterPrintFeature(host); },
      [print](IFeatureHost& host) { RegisterFinishFeature(host, *print); },
      RegisterInterviewFeature,
  };
}
