// The status bar's panels as widgets: panel 0 the "Modified" indicator,
// then one panel per monitor with its description at the left and its
// value at the right, red or bold as the model says.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/shell/statusbar/monitorpanels.h"

class QLabel;
class QObject;
class QStatusBar;
class QToolButton;

class TStatusMonitors {
 public:
  // plusClicked: the plus button at the bar's end; doubleClicked: a double
  // click on the bar, with the panel under the mouse (-1 past the panels).
  TStatusMonitors(QStatusBar& bar, std::function<void()> plusClicked,
                  std::function<void(std::int32_t panel)> doubleClicked);
  ~TStatusMonitors();
  QToolButton& PlusButton() const { return *plus_; }

  // Shows the model's panels; panels are added or removed to match.
  void Show(const TStatusPanels& panels);
  // Each panel a fifth of the bar (less a scroll arrow), so a few monitors
  // leave room after them to drop a field on; a panel whose texts need more
  // takes what they need. A bar too narrow for that shortens the
  // descriptions, never the figures.
  void Layout();
  // The right edge of the last panel in the bar.
  int PanelsRight() const;
  // The panel at a point of the bar; -1 past the last panel.
  std::int32_t PanelAt(const QPoint& point) const;
  // The panel widgets in order (panel 0 first).
  std::size_t PanelCount() const { return panels_.size(); }
  QString PanelText(std::size_t panel) const;
  QString PanelValue(std::size_t panel) const;
  bool PanelBold(std::size_t panel) const;
  bool PanelRed(std::size_t panel) const;

 private:
  struct TPanelWidgets {
    QWidget* Box = nullptr;
    QLabel* Left = nullptr;
    QLabel* Right = nullptr;
  };
  TPanelWidgets AddPanel();

  QStatusBar& bar_;
  std::vector<TPanelWidgets> panels_;
  QToolButton* plus_ = nullptr;
  std::unique_ptr<QObject> doubleClicks_;
};
