// The finish folder in the main window: it registers the File menu's
// filing and properties commands with the window's feature host and keeps the Finish page the interview shows, whose
// Print is the print feature's File > Print. File by internet asks the print feature's pre-file warning
// (IPreFileWarning) and opens the filing feature's dialog (IReturnFiling), each offered through the host.
#pragma once

#include <memory>

#include "app/finish/finishcommands.h"
#include "app/host/featurehost.h"

class QAction;
class TFinishSheet;

class TFinishFeature : public IFeature, private IFinishHost {
 public:
  explicit TFinishFeature(IFeatureHost& host);
  ~TFinishFeature() override;

  // The Finish page, once built, follows the return in front.
  void ReturnChanged(TReturnChange change) override;

  // Adds the commands and the Finish page to the host.
  void RegisterCommands();

 private:
  void RefreshFinishPage();
  QWidget* BuildFinishPage(QWidget& parent);
  void FileProperties();
  // IFinishHost
  bool ConfirmUpdateBeforeFiling() override;
  bool CheckAuditBeforeOutput(IKBClient& client) override;
  void ShowFileByInternet(IKBFile& file) override;

  IFeatureHost& host_;
  TFinishCommands commands_;
  QAction* fileByInternet_ = nullptr;
  TFinishSheet* sheet_ = nullptr;
};

// Registers the finish commands with Host.
void RegisterFinishFeature(IFeatureHost& host);

// The feature as the program is composed of it: File by internet takes the print feature's pre-file warning and the
// filing feature's dialog, and the Finish page its Print.
TFeatureRegistration FinishFeature();
