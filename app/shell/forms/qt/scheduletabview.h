// The schedule page viewer on a form tab: a form of the schedule kind, or a
// form's schedule page when its view is asked for. The viewer is made by the
// maker a feature offers (app/host/schedulepage.h); its pop-up menu prints
// the form or closes the tab.
#pragma once

#include <cstdint>
#include <memory>

#include "app/host/schedulepage.h"
#include "app/shell/forms/formtabs.h"

class IKBViewer;
class QWidget;

class TScheduleTabView : public IFormTabView {
 public:
  explicit TScheduleTabView(TSchedulePage page);
  ~TScheduleTabView() override;

  TPagePosition GetPosition() override;
  void SetSlipNumber(std::uint16_t slip) override;
  void Refresh() override;
  void GoToFirstField() override {}
  void LeaveField() override {}
  void PostEdit() override {}
  bool ValidateField() override { return true; }
  void Focus() override;
  void MoveTo(const TPagePosition& position, std::int32_t flags) override;
  // A schedule page has no highlighter, stopping place or editor.
  void ClearMarks() override {}
  void InstantUpdate(const msg::TInstantUpdateMessage&) override {}

  // The schedule page's viewer as the window's commands drive every viewer.
  IKBViewer& KBViewer() const { return *page_.Viewer; }
  QWidget* Widget() const { return page_.Widget.get(); }

 private:
  TSchedulePage page_;
};

// The widget a tab's view shows (forms or schedule viewer), a forms viewer
// built first when it has not been; null for none.
QWidget* TabWidgetOf(IFormTabView* view);
// TabWidgetOf for a view already built; null for a forms viewer not built yet.
QWidget* BuiltTabWidgetOf(IFormTabView* view);

// A schedule page view made by Maker, at the setup's position.
std::unique_ptr<IFormTabView> CreateScheduleView(const TSchedulePageMaker& maker, const TSchedulePageSetup& setup);
