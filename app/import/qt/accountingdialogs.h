// The windows of the accounting import: warnings and the count as message
// boxes, the "Conduit Setup" and "Import Filter" dialogs, and the "Status"
// dialog while the accounting application opens.
#pragma once

#include <QPointer>
#include <memory>

#include "app/import/accountingimport.h"

class QWidget;
class TDlgImportFilter;

class TAccountingImportDialogs : public IAccountingImportUi {
 public:
  explicit TAccountingImportDialogs(QWidget* owner);
  ~TAccountingImportDialogs() override;

  void Warn(const std::string& text) override;
  void Inform(const std::string& text) override;
  bool WhileOpening(const std::function<bool()>& open) override;
  std::uintptr_t ApplicationWindow() override;
  std::optional<TImportSetup> AskSetup(const std::string& fileName) override;
  TLineAnswer AskLine(const std::string& line, const std::string& target) override;

 private:
  QPointer<QWidget> owner_;
  QPointer<TDlgImportFilter> filter_;  // made for the first line asked
};
