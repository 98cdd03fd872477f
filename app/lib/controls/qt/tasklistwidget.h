// The task list on screen: measures each caption in its item's font (the
// list's own unless the item has one), paints the items (the hot one in the
// hot colour and styles with its hot image, disabled ones engraved with
// their disabled image, the focused one framed; image and text centred on
// each other), over its background unless transparent, sizes itself to its
// content with AutoSize, shows an item's hint as its tool tip, and hands
// mouse, keys and accelerators to the model (controls/tasklist.h). Tab
// reaches it; a click runs a task without taking the keyboard.
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <vector>

#include "app/lib/controls/tasklist.h"

class QHelpEvent;

class TTaskListWidget : public QWidget {
 public:
  explicit TTaskListWidget(QWidget* parent = nullptr);

  TTaskList& Model() { return model_; }
  // The images; a hot item's from HotImages and a disabled item's from
  // DisabledImages when they hold any.
  std::vector<QIcon> Images, HotImages, DisabledImages;
  QSize ImageSize{16, 16};  // of the images in all three lists
  QColor HotColor;          // invalid: the font's colour stays
  // A caption wider than the room left to the list's right edge is cut
  // with an ellipsis where this says (a list that does not size itself to
  // its captions, in a narrow pane); Qt::ElideNone: never cut.
  Qt::TextElideMode Ellipsis = Qt::ElideNone;
  // An item's caption as the list draws it.
  QString ShownCaption(int index) const;
  // An item's own font, or the list's again.
  void SetItemFont(int index, const QFont& font);
  void SetUseParentFont(int index, bool use);
  static TTaskFont TaskFont(const QFont& font);
  static QFont ToQFont(const TTaskFont& font);
  // Lays the items out again (after any change of items or settings).
  void Relayout();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int TextFlags() const;
  void ShowHint(const QHelpEvent& help);
  const QIcon* ImageOf(int index) const;

  TTaskList model_;
  bool relayingOut_ = false;
};
