// Takes a field dragged from a page onto the status bar: over a monitor's
// panel it replaces that monitor, past the last panel it adds one. Drags of
// another return's fields, of group references and over the "Modified"
// panel are refused.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "app/shell/statusbar/monitorpanels.h"

class IKBFormSet;
class QMimeData;
class QPoint;
class QStatusBar;
class TStatusMonitors;

class TMonitorDrop : public QObject {
 public:
  // formSet: the open return's form set (null without one); drop: stores
  // the monitor for the reference text as the target says.
  TMonitorDrop(QStatusBar& bar, TStatusMonitors& monitors, std::function<IKBFormSet*()> formSet,
               std::function<void(const TMonitorDropTarget&, const std::string&)> drop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TMonitorDropTarget TargetAt(const QPoint& point, const QMimeData* data) const;

  QStatusBar& bar_;
  TStatusMonitors& monitors_;
  std::function<IKBFormSet*()> formSet_;
  std::function<void(const TMonitorDropTarget&, const std::string&)> drop_;
};
