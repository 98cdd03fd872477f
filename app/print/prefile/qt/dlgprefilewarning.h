// The pre-file warning ("Warning"): before returns are printed or filed,
// the clients of the family with audit messages still outstanding are
// listed, one numbered tab each, and the user chooses to go on ("Ok") or
// not ("Cancel", Esc, the close box). Ctrl+Tab and Ctrl+Shift+Tab move
// between the tabs with wrap-around; F5 shows the other client of the
// shown client's return. The window keeps its size and place between runs.
// Each tab's messages show in the list the audit feature lends through the
// host (IAuditLists); without one the warning lists no messages.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "app/print/prefile/familyfiles.h"

class IAuditLists;
class IKBClient;
class IOutstandingAuditList;
class QLabel;
class TExtTabBar;

class TDlgPreFileWarning : public QDialog {
 public:
  TDlgPreFileWarning(QWidget* owner, TFamilyFileList files, std::int32_t categories, std::int32_t signOff,
                     IAuditLists* lists);
  ~TDlgPreFileWarning() override;

  void SetMessage(const std::string& text);
  // Selects the client's tab (none when no tab holds it) and lists its messages.
  void ShowClient(IKBClient* client);

  TExtTabBar& ClientTabs() { return *clientTabs_; }
  // The list of the shown client's messages, named "AuditBox"; a blank
  // widget without the audit's lists.
  QWidget& AuditBox() { return *auditBox_; }
  // The audit's list in it; null without one.
  IOutstandingAuditList* AuditList() { return auditList_; }
  IKBClient* TabClient(int index) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void AddClientTabs();
  void ClientTabsChange();
  void SelectNextTab(bool forward);
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

  TFamilyFileList files_;
  std::int32_t categories_;
  std::int32_t signOff_;
  std::vector<IKBClient*> tabClients_;
  IKBClient* shown_ = nullptr;
  int listWidth_ = -1;  // the list's width at its last fill
  bool filled_ = false;

  QLabel* label_ = nullptr;
  TExtTabBar* clientTabs_ = nullptr;
  QWidget* auditBox_ = nullptr;
  IOutstandingAuditList* auditList_ = nullptr;
};

// Before output: True when it may go on, having asked when any client of the
// family has outstanding audit messages of the categories (below 0: the
// output categories). Owner: the program's main window; Lists: the audit's
// lists the warning shows the messages in (null: none).
bool CheckAuditBeforeOutput(IKBClient* client, std::int32_t categories, QWidget* owner, IAuditLists* lists);

inline constexpr char kPreFileWarningCaption[] = "Warning";
inline constexpr char kPreFileWarningSection[] = "PreFileWarning";
