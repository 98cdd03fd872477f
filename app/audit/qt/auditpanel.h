// The auditor panel below the form tabs: the caption "Audit messages:", a
// close button and the audit list box.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;
class TAuditListBox;

inline constexpr char kAuditPanelCaption[] = "Audit messages:";

class TAuditPanel : public QWidget {
 public:
  explicit TAuditPanel(QWidget* parent = nullptr);

  TAuditListBox& AuditBox() const { return *auditBox_; }
  QToolButton& CloseButton() const { return *close_; }

  // The close button was clicked.
  std::function<void()> OnClose;

 private:
  TAuditListBox* auditBox_;
  QToolButton* close_;
};
