// A label showing a file path shortened in its middle so that the file
// name stays readable.
#pragma once

#include <QLabel>

class TFileLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The text as drawn in the label's width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
