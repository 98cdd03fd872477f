// The "Additional information" dialog: one long text of a form in a plain
// text box. The driver (../additionalinfo.h) reads and stores the text.
#pragma once

#include <QDialog>
#include <string>

#include "framework/fieldref.h"

class QPlainTextEdit;
class IKBClient;

class TDlgAdditionalInformation : public QDialog {
 public:
  explicit TDlgAdditionalInformation(QWidget* parent = nullptr);

  // The text in the editor's form (lines ended by CR LF); the caret goes to
  // the end of its last line.
  void SetText(const std::string& text);
  std::string Text() const;
  QPlainTextEdit* mmoAdditionalInformation() const { return memo_; }

 private:
  QPlainTextEdit* memo_;
};

// Edits text field Ref of Client in the dialog, owned by Owner.
void EditAdditionalInformation(QWidget* owner, IKBClient* client, const TQReference& ref);
