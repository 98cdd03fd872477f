// The audit's parts in a main window as a test reaches them: the feature
// the window's host registered, found among the window's children, and the
// walk pane of the window's "Check" page.
#pragma once

#include <QObject>
#include <QString>

#include "app/audit/qt/auditfeature.h"
#include "app/audit/qt/auditwalkpane.h"

inline TAuditFeature* FindAuditFeature(QObject& window) {
  return dynamic_cast<TAuditFeature*>(window.findChild<QObject*>(QString::fromLatin1(kAuditFeatureName)));
}

inline TAuditFeature& AuditFeatureOf(QObject& window) { return *FindAuditFeature(window); }

// Window: a main window, which builds the page's pane the first time it is
// asked for it (CheckPage).
template <class Window>
TFrameAudit& AuditWalkOf(Window& window) {
  return *dynamic_cast<TFrameAudit*>(window.CheckPage());
}
