// The import folder in the main window: it registers the File menu's
// accounting-import command (hidden; the interview's page action runs it by
// name) with the window's feature host, and imports the accounting
// product's sums into the return in front through its data link.
#pragma once

#include "app/host/featurehost.h"

class TImportFeature : public IFeature {
 public:
  explicit TImportFeature(IFeatureHost& host) : host_(host) {}

  // Adds the command to the host.
  void RegisterCommands();

 private:
  // The accounting import; True only when sums reached the return.
  bool RunAccountingImport();

  IFeatureHost& host_;
};

// Registers the import command with Host.
void RegisterImportFeature(IFeatureHost& host);

// The feature as the program is composed of it: it needs no other feature.
TFeatureRegistration ImportFeature();
