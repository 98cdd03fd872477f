// The audit folder in the main window: it registers the auditor's commands
// (the auditor itself, next and previous audit message) at the Form menu's
// place for features, the auditor pane below the form tabs and the walk
// pane of the interview's "Check" page, both built when first shown. The
// list follows each change of the return in front it hears as a kept
// feature, choosing a message opens its form with
// its fields circled, and the list's pop-up offers the forms, review marks,
// the auditor and the audit form's printing.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "app/host/auditwindow.h"
#include "app/host/featurehost.h"
#include "framework/auditref.h"

class QAction;
class QPoint;
class TAuditPanel;
class TFrameAudit;

// Kept by the host (a feature the host owns), which outlives it.
class TAuditFeature : public QObject, public IFeature, public IAuditEntries {
 public:
  TAuditFeature(IFeatureHost& host, IAuditWindow& window);
  ~TAuditFeature() override;

  // Adds the commands and the panes to the host.
  void Register();

  // The auditor pane, built hidden the first time it is asked for.
  TAuditPanel& Panel();
  // The walk pane, once the "Check" page has built it; null before.
  TFrameAudit* WalkPane() const { return walk_; }
  // A copy of the message chosen last; none while nothing is chosen.
  const std::optional<TAuditRef>& Selected() const { return selected_; }
  // The message's link (a form link from the audit's definition, or the
  // form of its field) followed, its fields circled on the form in front.
  void SelectEntry(const TAuditRef& entry, std::int32_t linkIndex);

  // After a recalculation, a return shown or closed; ClientChanged: another
  // client is shown, so the message chosen last is forgotten.
  void RefreshAudit(bool clientChanged);

  // IFeature
  void ReturnChanged(TReturnChange change) override;

  // IAuditEntries
  void ShowAuditor(bool visible) override;
  void CheckPageShown() override;

 private:
  QWidget* BuildPanel(QWidget& parent);
  QWidget* BuildWalkPane(QWidget& parent);
  bool PanelShown() const;
  bool AuditorEnabled(const TFeatureState& state);
  bool WalkEnabled(const TFeatureState& state);
  void RefreshList();
  // The walk pane, once built, loads the current client's messages.
  void LoadWalk();
  // Next (forward) or previous audit message.
  void WalkMessages(bool forward);
  void PopUp(const QPoint& point);
  void SetReviewMark(const TAuditRef& entry, std::uint8_t mark);
  // Message 0x240C for the current client, to every form.
  void BroadcastClearMarks();

  IFeatureHost& host_;
  IAuditWindow& window_;
  TAuditPanel* panel_ = nullptr;
  TFrameAudit* walk_ = nullptr;
  QAction* auditShow_ = nullptr;
  std::optional<TAuditRef> selected_;
  // The list's width at its last refresh; a resize to another reloads it.
  int listWidth_ = -1;
};

// Offers Host the audit's lists (IAuditLists) and registers the audit with
// it when its window has places for it.
void RegisterAuditFeature(IFeatureHost& host);

// The feature as the program is composed of it: the auditor needs no other feature.
TFeatureRegistration AuditFeature();
