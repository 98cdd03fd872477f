// Tab bars with the tab extensions (controls/exttabs.h): check boxes drawn
// as the tab icons 0 and 1 of Images and toggled on the icon area, tabs
// of disabled pages that neither select nor drag, tab hints, and tabs
// dragged onto other tabs of the same bar. TExtTabControl is such a bar;
// TExtPageControl puts one over pages.
//
// A tab is dragged within its bar only (no other control takes it): the
// press on a tab selects it, moving the mouse past the drag distance shows
// the drag picture beside the pointer, in a small window of its own that
// follows it (the cursor is the forbidden one where no tab takes the drop),
// and releasing it over another tab moves the page there. The
// bar's tabs and the model's pages stay one list: tabs inserted, removed
// and moved by anyone, and the current tab, are followed by the model.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "app/lib/controls/exttabs.h"

class TExtTabBar : public QTabBar {
 public:
  explicit TExtTabBar(QWidget* parent = nullptr);

  TExtTabs& Model() { return model_; }
  // The image list: with check boxes, image 0 is the empty box and 1 the ticked one.
  std::vector<QIcon> Images;
  void SetCheckBoxes(bool on);
  void SetChecked(int pageIndex, bool value);
  // Adds a tab (a page) with its caption and image.
  int AddTab(const QString& caption, int imageIndex = -1);
  void SetPageEnabled(int pageIndex, bool enabled);
  // The part of a tab that toggles its check box.
  QRect IconArea(int tabIndex) const;
  // Tab images set again from the checks (or the pages' images).
  void RefreshImages();
  // The 23 × 22 picture a dragged tab shows: a raised edge around the
  // page's image, the rest see-through.
  QPixmap DragPicture(int tabIndex) const;

  // Captions drawn by the bar itself (the page control's look): grey for a
  // disabled page, 4 pixels down, 7 to the right on an inactive tab,
  // centred on the bottom. OwnerDrawTab, when set, draws them instead.
  bool DrawCaptions = false;
  std::function<void(QPainter& painter, int tabIndex, const QRect& rect, bool active)> OwnerDrawTab;
  QRect CaptionRect(int tabIndex) const;
  QColor CaptionColor(int tabIndex) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  QSize tabSizeHint(int index) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void tabInserted(int index) override;
  void tabRemoved(int index) override;

 private:
  void SyncCurrent();
  void SyncActivePage();
  // The picture follows the pointer; the cursor is forbidden where no tab
  // takes the drop.
  void FollowDrag(const QPoint& point);
  void ShowDragPicture(int tabIndex, const QPoint& hotSpot);
  void Drop(const QPoint& point);
  void EndDrag();

  TExtTabs model_;
  int dragTab_ = -1;
  bool dragging_ = false;
  QPoint pressPoint_;
  QPoint hotSpot_;
  QLabel* dragWindow_ = nullptr;
};

using TExtTabControl = TExtTabBar;

class TExtPageControl : public QTabWidget {
 public:
  explicit TExtPageControl(QWidget* parent = nullptr);
  TExtTabBar& Tabs() { return *bar_; }
  int AddPage(QWidget* page, const QString& caption, int imageIndex = -1);
  bool GotoNextPage(bool goForward);

 private:
  TExtTabBar* bar_ = nullptr;
};
