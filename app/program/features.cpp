#include "app/program/features.h"

#include "app/audit/qt/auditfeature.h"
#include "app/fields/qt/fieldsfeature.h"
#include "app/filing/qt/dialog/filingfeature.h"
#include "app/finish/qt/finishfeature.h"
#include "app/help/qt/helpfeature.h"
#include "app/import/qt/importfeature.h"
#include "app/interview/qt/interviewfeature.h"
#include "app/print/qt/printfeature.h"

std::vector<TFeatureRegistration> ProgramFeatures() {
  // Listed in their start order (each after what it needs), which is the
  // order their commands take in the menus: help goes first, so the dialogs
  // of the others show their help from the start; the auditor's commands
  // come first at the Form menu's place for features, then printing's; the
  // finish commands follow printing and filing, whose services they take;
  // the accounting import's hidden command follows them on the File menu;
  // the field dialogs' commands go on the Edit menu where its layout names
  // them, and the interview's tasks open those dialogs.
  return {HelpFeature(),   AuditFeature(),  PrintFeature(),  FilingFeature(),
          FinishFeature(), ImportFeature(), FieldsFeature(), InterviewFeature()};
}

void InstallProgramFonts(const std::string& programFolder) { InstallReviewMarkFont(programFolder); }
