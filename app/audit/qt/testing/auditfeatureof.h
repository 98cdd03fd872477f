// The audit's parts in a main window as a test reaches them: the feature
// the window's host registered, found among the features its registry
// keeps, and the walk pane of the window's "Check" page.
#pragma once

#include "app/audit/qt/auditfeature.h"
#include "app/audit/qt/auditwalkpane.h"

// Keeper: what keeps the features (a main window's registry, a feature
// host double); null when the audit was not kept.
template <class Keeper>
TAuditFeature* FindAuditFeature(Keeper& keeper) {
  return keeper.template Kept<TAuditFeature>();
}

// Window: a main window.
template <class Window>
TAuditFeature& AuditFeatureOf(Window& window) {
  return *FindAuditFeature(window.Features());
}

// Window: a main window, which builds the page's pane the first time it is
// asked for it (CheckPage).
template <class Window>
TFrameAudit& AuditWalkOf(Window& window) {
  return *dynamic_cast<TFrameAudit*>(window.CheckPage());
}
