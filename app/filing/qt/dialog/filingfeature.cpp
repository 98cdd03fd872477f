/*
 * Shows the filing dialog for one file at a time and registers that service with the host.
 */
#include "app/filing/qt/dialog/filingfeature.h"

#include <memory>

#include "app/filing/qt/dialog/dlgfilebyinternet.h"
#include "app/filing/qt/dialog/filingframewidget.h"
#include "app/host/featurenames.h"

// The frame lets the file go before the dialog does.
void TFilingFeature::FileByInternet(IKBFile& file) {
  TDlgFileByInternet dialog(ProgramFilingConfig(), nullptr, &window_);
  dialog.Frame().SetFile(&file);
  // Blocks until the dialog closes, so the file stays bound for just that time.
  dialog.exec();
  dialog.Frame().SetFile(nullptr);
}

void RegisterFilingFeature(IFeatureHost& host) {
  auto feature = std::make_unique<TFilingFeature>(host.Window());
  // Offer comes before Keep because the move empties the pointer; the object itself stays at the
  // same address.
  host.Offer<IReturnFiling>(feature.get());
  host.Keep(std::move(feature));
}

TFeatureRegistration FilingFeature() { return {{kFilingFeature, {}}, RegisterFilingFeature}; }
