// The finish folder in the main window: it registers the File menu's
// filing, properties and accounting-import commands and the Form menu's
// Print (F12) with the window's feature host, and the printing other
// features run by name (the open return, a form at a place, the audit
// form); it keeps the Finish page the interview shows, and records what a
// print run printed once it is over. Printing goes through the printing a
// feature offers through the host (IReturnPrinting), when one does.
#pragma once

#include <memory>

#include "app/finish/finishcommands.h"
#include "app/host/featurehost.h"

class IReturnPrinting;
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
  // The printing offered through the host; null: the print commands stay disabled.
  IReturnPrinting* Printing();
  void RegisterFormPrint();
  void RegisterNamedPrinting();
  void RefreshFinishPage();
  // The accounting import; True only when sums reached the return.
  bool RunAccountingImport();
  QWidget* BuildFinishPage(QWidget& parent);
  void FileProperties();
  // IFinishHost
  bool CommitField() override;
  bool ConfirmUpdateBeforeFiling() override;
  bool CheckAuditBeforeOutput(IKBClient& client) override;
  bool PrintReturns(IKBClient& client) override;
  std::optional<TPagePosition> FrontViewPosition() override;
  TFormPrintChoice AskFormPrint() override;
  int PrinterIndex() override;
  void PrintOneForm(IKBClient& client, const TFormPrintJob& job) override;
  void ShowInformation(const std::string& text) override;
  void ShowFileByInternet(IKBFile& file) override;

  IFeatureHost& host_;
  TFinishCommands commands_;
  QAction* fileByInternet_ = nullptr;
  TFinishSheet* sheet_ = nullptr;
};

// Registers the finish commands with Host, printing through the printing a
// feature registered before offers (none: the print commands stay disabled).
void RegisterFinishFeature(IFeatureHost& host);
