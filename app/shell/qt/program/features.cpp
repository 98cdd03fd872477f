#include "app/shell/qt/program/features.h"

#include "app/audit/qt/auditfeature.h"
#include "app/fields/qt/fieldsfeature.h"
#include "app/filing/qt/dialog/filingfeature.h"
#include "app/finish/qt/finishfeature.h"
#include "app/help/qt/helpfeature.h"
#include "app/interview/qt/interviewfeature.h"
#include "app/print/qt/printfeature.h"

std::vector<TFeatureRegistration> ProgramFeatures() {
  // Help goes first, so the dialogs of the others show their help from the
  // start; the auditor's commands come first at the Form menu's place for
  // features; the finish commands print through the printing the print
  // feature registered before them offers; the field dialogs' commands go
  // on the Edit menu where its layout names them.
  return {
      [](IFeatureHost& host) { RegisterHelpFeature(host); },
      RegisterAuditFeature,
      [](IFeatureHost& host) { RegisterPrintFeature(host); },
      RegisterFilingFeature,
      RegisterFinishFeature,
      RegisterInterviewFeature,
      RegisterFieldsFeature,
  };
}

TPrinterSettingsHandlers ProgramPrinterSettings() { return {ProgramPrinterReader(), ProgramPrinterWriter()}; }
