// What the audit folder asks of the main window beyond its feature host,
// and what the window tells it: the auditor's place below the form tabs,
// the interview's "Check" and "Finish" pages around the audit walk, a
// message's link followed to its form. The window's feature host offers
// IAuditWindow as a service (IFeatureHost::Service); the form in front is
// IFeatureHost::FormInFront.
#pragma once

#include <cstdint>

class QWidget;
struct TXRefAndFlags;

// The panes the window places for the audit: the auditor below the form
// tabs, and the walk of the interview's "Check" page.
inline constexpr char kAuditorPane[] = "Auditor";
inline constexpr char kCheckPane[] = "Check";

// What the window tells the audit feature.
class IAuditEntries {
 public:
  virtual ~IAuditEntries() = default;
  // A layout or the interview pages show or hide the auditor.
  virtual void ShowAuditor(bool visible) = 0;
  // The "Check" page came forward with its walk.
  virtual void CheckPageShown() = 0;
};

class IAuditWindow {
 public:
  virtual ~IAuditWindow() = default;

  virtual void SetAuditEntries(IAuditEntries* entries) = 0;
  // The auditor pane (kAuditorPane) in its place below the form tabs, in a
  // vertical splitter; built hidden the first time it is asked for.
  virtual QWidget* AuditorPane() = 0;
  // The layout in use keeps whether the auditor shows.
  virtual void RecordAuditorShown(bool visible) = 0;
  // Whether the interview's pages are shown (the auditor is not, then).
  virtual bool InterviewPagesShown() = 0;
  // The form link followed as the form's own links are; False when it was not.
  virtual bool FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) = 0;
  virtual void ShowFinishPage() = 0;
};
