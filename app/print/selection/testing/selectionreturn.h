// A new return of the built calculation module, with a spouse, whose
// clients keep their own print jobs, set by hand for the tick rules: the
// paper job is on, only its first two sets are named (the module's settings,
// which name all six, are not read here), every form may print in both and
// is ticked in the first. TModuleJobsReturn prints with the module's own.
#pragma once

#include <cstdint>
#include <string>

#include "app/viewer/shot/shotreturn.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/printjob.h"
#include "framework/variant.h"
#include "module/testing/modulepath.h"

class TSelectionTestReturn {
 public:
  static constexpr std::uint8_t kBothSets = 3;
  static constexpr char kPaperJob[] = "SAPaperV2";
  static constexpr std::int16_t kSpouseClient = 1;
  static constexpr std::int16_t kTextValue = 1;

  explicit TSelectionTestReturn(bool withSpouse = true) {
    ret.Open("");
    ret.SetFields({{"SAInfo", 1, 1, "Alexandra"}, {"SAInfo", 1, 2, "Quinton"}});
    TPrintJob* paper = ret.FormSet()->FindPrintJob(kPaperJob);
    paper->CopyNames.SetString(0, "Client copy");
    paper->CopyNames.SetString(1, "File copy");
    PreparePrintJobs(*ret.Client());
    if (withSpouse) {
      spouse = ret.File()->CreateSecondClient();
      ret.File()->SetFieldByCode(kSpouseClient, "SAInfo", Variant::FromString("Bernard"), kTextValue, 1, 0, 0);
      ret.File()->SetFieldByCode(kSpouseClient, "SAInfo", Variant::FromString("Quinton"), kTextValue, 2, 0, 0);
      PreparePrintJobs(*spouse);
    }
    ret.File()->Set_ModifiedSinceSave(kWordFalse);
  }

  IKBClient* Taxpayer() const { return ret.Client(); }
  static TClientPrintJobListAbstract& Jobs(IKBClient& client) { return *client.GetPrintJobs(true); }
  static TClientPrintJobAbstract& PaperJob(IKBClient& client) { return *Jobs(client).Job(0); }

  TShotReturn ret{ModuleLibraryPath()};
  IKBClient* spouse = nullptr;

 private:
  static void PreparePrintJobs(IKBClient& client) {
    client.SetHasPrintJobs(true);
    TClientPrintJobListAbstract& jobs = Jobs(client);
    for (std::int32_t i = 0; i < jobs.Count(); ++i) jobs.Job(i)->Active = jobs.Job(i)->Name == kPaperJob ? 1 : 0;
    TClientPrintJobAbstract& paper = PaperJob(client);
    for (std::int32_t e = 0; e < paper.Count(); ++e) {
      paper.Entry(e)->EntryByteB = kBothSets;
      paper.Entry(e)->EntryByteA = 1;
    }
  }
};
