// The filing folder in the main window: it offers the other features the
// File by Internet dialog through the host (IReturnFiling), over the
// program's gateway settings, owned by the window.
#pragma once

#include "app/host/featurehost.h"
#include "app/host/returnfiling.h"

class TFilingFeature : public IFeature, public IReturnFiling {
 public:
  explicit TFilingFeature(QWidget& window) : window_(window) {}

  void FileByInternet(IKBFile& file) override;

 private:
  QWidget& window_;
};

// Keeps the feature on Host and offers its filing.
void RegisterFilingFeature(IFeatureHost& host);

// The feature as the program is composed of it: filing needs no other feature.
TFeatureRegistration FilingFeature();
