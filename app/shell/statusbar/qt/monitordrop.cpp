/*
 * Filters the status bar's events to turn drags of fields into monitor changes. Each drag move and
 * the final drop work out the target anew from the point and the dragged data, so no state is
 * carried between events. An accepted drop goes to the callback, which does the storing.
 */
#include "app/shell/statusbar/qt/monitordrop.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QStatusBar>

#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/viewer/browser/htmldrag.h"

TMonitorDrop::TMonitorDrop(QStatusBar& bar, TStatusMonitors& monitors, std::function<IKBFormSet*()> formSet,
                           std::function<void(const TMonitorDropTarget&, const std::string&)> drop)
    : QObject(&bar), bar_(bar), monitors_(monitors), formSet_(std::move(formSet)), drop_(std::move(drop)) {
  bar_.setAcceptDrops(true);
  bar_.installEventFilter(this);
}

TMonitorDropTarget TMonitorDrop::TargetAt(const QPoint& point, const QMimeData* data) const {
  const THTMLDragObject* object = THTMLDragMime::From(data);
  if (object == nullptr) return {};
  // Stays empty for a point in a gap between panels, which differs from -1, a point at or beyond
  // the last panel's right edge.
  std::optional<std::int32_t> panel;
  const std::int32_t at = monitors_.PanelAt(point);
  if (at >= 0) panel = at;
  else if (point.x() >= monitors_.PanelsRight()) panel = -1;  // past the last panel
  IKBFormSet* formSet = formSet_();
  return MonitorDropTarget(panel, static_cast<std::int32_t>(monitors_.PanelCount()),
                           formSet != nullptr && object->FormSet == formSet, object->ReferenceText);
}

bool TMonitorDrop::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &bar_) return false;
  switch (event->type()) {
    // Returning false lets the bar handle its own resize as well.
    case QEvent::Resize: monitors_.Layout(); return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      const bool accepted =
          TargetAt(drag->position().toPoint(), drag->mimeData()).Action != TMonitorDropAction::Refused;
      accepted ? drag->acceptProposedAction() : drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const TMonitorDropTarget target = TargetAt(drop->position().toPoint(), drop->mimeData());
      // Consumed without being accepted, so the list stays as it was.
      if (target.Action == TMonitorDropAction::Refused) return true;
      drop->acceptProposedAction();
      drop_(target, THTMLDragMime::From(drop->mimeData())->ReferenceText);
      return true;
    }
    default: return false;
  }
}
