// The audit walk pane of the interview's "Check" page: one message of the
// open return at a time with its form and text, Previous and Next (both
// wrapping round), Sign-off (marks the message's field as correct) and
// Finish, and the box "Hide signed off messages" (ticked at first).
//
// Its owner binds it to a client and loads it after each recalculation:
//   pane.SetClient(client);
//   pane.LoadAuditMessages(kWindowSignOffSet, kWindowAuditKinds, 1, kWindowRedKinds);
//   pane.ShowCurrentMessage();   // when the page comes forward
// and answers its events: OnShowAuditMessage opens the message's field,
// OnAuditFinish brings the "Finish" page forward, OnClearMarks broadcasts
// the clearing of the client's highlights (message 0x240C).
#pragma once

#include <QWidget>
#include <functional>

#include "app/audit/auditwalk.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TFrameAudit : public QWidget {
 public:
  explicit TFrameAudit(QWidget* parent = nullptr);

  void SetClient(IKBClient* client) { walk_.SetClient(client); }
  // Flag is not read: the box decides whether signed-off messages show.
  void LoadAuditMessages(std::int32_t signOffSet, std::int32_t kinds, std::int32_t flag, std::int32_t redKinds);
  void ShowCurrentMessage();
  // The Next and Previous buttons' steps (the window's walk keys use them
  // while the pane shows).
  void Next();
  void Previous();

  const TAuditWalk& Walk() const { return walk_; }
  QLabel& Caption() const { return *caption_; }
  QLabel& ErrorForm() const { return *errorForm_; }
  QLabel& ErrorDescription() const { return *errorDescription_; }
  QPushButton& PreviousButton() const { return *btnPrevious_; }
  QPushButton& NextButton() const { return *btnNext_; }
  QPushButton& SignOffButton() const { return *btnSignOff_; }
  QPushButton& FinishButton() const { return *btnFinish_; }
  QCheckBox& HideSignedOffBox() const { return *chkSignedOff_; }

  std::function<void(const TAuditRef& entry)> OnShowAuditMessage;
  std::function<void()> OnAuditFinish;
  std::function<void(IKBClient* client)> OnClearMarks;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Runs a step of the walk; a failure of the module is shown in the pane.
  void Run(const std::function<void()>& step);
  void ShowView();
  void Arrange();

  TAuditWalk walk_;
  QWidget* group_;
  QLabel* caption_;
  QLabel* errorForm_;
  QLabel* errorDescription_;
  QWidget* pnlButton_;
  QPushButton* btnPrevious_;
  QPushButton* btnNext_;
  QPushButton* btnSignOff_;
  QPushButton* btnFinish_;
  QCheckBox* chkSignedOff_;
};
