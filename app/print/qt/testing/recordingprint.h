// A print feature whose one-form printing is recorded instead of run: its
// "Print One Form" answers the whole form once, and each form handed to it
// is kept. File > Print and Print setup stay the real ones.
#pragma once

#include <optional>
#include <vector>

#include "app/print/qt/printfeature.h"
#include "app/print/selection/oneformprint.h"

class TRecordingPrint : public TPrintFeature {
 public:
  TRecordingPrint(IFeatureHost& host, std::vector<TSingleFormJob>& jobs) : TPrintFeature(host), jobs_(jobs) {}

  std::optional<TFormPrintAnswer> AskFormPrint() override {
    TFormPrintAnswer whole;
    whole.PageFrom = WholeFormPages().From;
    whole.PageTo = WholeFormPages().To;
    return whole;
  }
  void PrintSingleForm(IKBClient&, const TSingleFormJob& job) override { jobs_.push_back(job); }

 private:
  std::vector<TSingleFormJob>& jobs_;
};
