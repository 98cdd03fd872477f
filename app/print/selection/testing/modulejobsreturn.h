// A new return of the built calculation module printed with the module's own
// print jobs, nothing set by hand: the module's settings are read as the
// program reads them when it starts (they name the print sets), the
// taxpayer is named, and the main return and an employment page have been
// worked on, which marks them as typing on a page does.
#pragma once

#include <cstdint>

#include "app/viewer/shot/shotreturn.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sainfo.h"
#include "module/testing/modulepath.h"

class TModuleJobsReturn {
 public:
  static constexpr std::int16_t kMainReturn = fields::SA100::kForm;
  static constexpr std::int16_t kEmployment = fields::SA101::kForm;
  static constexpr std::int16_t kPersonalInformation = fields::SAInfo::kForm;
  static constexpr std::int16_t kTextValue = 1;
  static constexpr std::int16_t kChoiceValue = 2;

  // Needs the user's folders pointed at a test folder first: the settings
  // are read from there.
  TModuleJobsReturn() {
    ret.Open("");
    ret.FormSet()->LoadSettings("", {}, {});
    ret.SetFields({{"SAInfo", kTextValue, fields::SAInfo::kAboutYouFirstNamesText, "Alexandra"},
                   {"SAInfo", kTextValue, fields::SAInfo::kAboutYouLastNameText, "Quinton"}});
    employmentCopy = ret.EnsureCopy(kEmployment, 0);
    Taxpayer()->SetFormIncluded(MakeFormRef(kMainReturn, 0, 0), true);
    Taxpayer()->SetFormIncluded(MakeFormRef(kEmployment, employmentCopy, 0), true);
  }

  // The answer to "You file the return by internet": "1" yes, "0" no.
  void FileByInternet(const char* answer) {
    ret.SetFields({{"SAInfo", kChoiceValue, fields::SAInfo::kYouFileTheReturnByInternetChoice, answer}});
  }

  IKBClient* Taxpayer() const { return ret.Client(); }

  TShotReturn ret{ModuleLibraryPath()};
  std::int16_t employmentCopy = 0;
};
