// The tab control with sub-tabs on screen: tabs of one fixed width drawn
// with their accelerator underlined, a drop-down arrow on tabs with several
// sub-tabs (framed while the mouse is over it), the sub-tab menu from the
// arrow or the Down key, and Alt+character taken for the whole window
// before any other shortcut (the tab texts register none of their own).
#pragma once

#include <QIcon>
#include <QTabBar>
#include <vector>

#include "app/lib/controls/subtabs.h"

class QMenu;

class TKBTabControl : public QTabBar {
 public:
  explicit TKBTabControl(QWidget* parent = nullptr);

  TKBSubTabs& Model() { return model_; }
  std::vector<QIcon> Images;
  void RebuildTabs(const QString& selectName);
  void ShowSubTabMenu(int tabIndex);
  QMenu* Menu() const { return menu_; }
  int HotArrowTab() const { return hotArrowTab_; }
  // The 16 × 16 arrow box of a tab.
  QRect ArrowBox(int tabIndex) const;

 protected:
  QSize tabSizeHint(int index) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SyncTabs();
  void SetHot(int tab);

  TKBSubTabs model_;
  QMenu* menu_ = nullptr;
  int hotArrowTab_ = -1;
  int tabWidth_ = 0;
  bool syncing_ = false;
};
