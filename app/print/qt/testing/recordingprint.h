// A print feature whose one-form printing is recorded instead of run: its
// "Print One Form" answers the whole form once, and each request handed to
// it is kept. File > Print and Print setup stay the real ones.
#pragma once

#include <optional>
#include <vector>

#include "app/print/qt/printfeature.h"

class TRecordingPrint : public TPrintFeature {
 public:
  TRecordingPrint(IFeatureHost& host, std::vector<TFormPrintRequest>& jobs) : TPrintFeature(host), jobs_(jobs) {}

  std::optional<TFormPrintRequest> AskFormPrint(const TFormPrintRequest& request) override {
    TFormPrintRequest whole = request;
    const TFormPrintRequest defaults;
    whole.PageFrom = defaults.PageFrom;
    whole.PageTo = defaults.PageTo;
    return whole;
  }
  void PrintOneForm(IKBClient&, const TFormPrintRequest& request) override { jobs_.push_back(request); }

 private:
  std::vector<TFormPrintRequest>& jobs_;
};
