// The schedule page viewer on a form tab: a form of the schedule kind, or a
// form's schedule page when its view is asked for. Its pop-up menu prints
// the form or closes the tab.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/shell/engine/formtabs.h"

class IKBClient;
class IKBViewer;
class QWidget;
class TFormInformationAbstract;
class TKBRSIViewer;

class TScheduleTabView : public IFormTabView {
 public:
  // Takes the viewer.
  explicit TScheduleTabView(TKBRSIViewer* viewer);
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
  void InstantUpdate(std::intptr_t, std::intptr_t) override {}

  TKBRSIViewer& Viewer() const { return *viewer_; }
  // The schedule page's viewer as the window's commands drive every viewer.
  IKBViewer& KBViewer() const;
  QWidget* Widget() const;

 private:
  TKBRSIViewer* viewer_;
};

// The widget a tab's view shows (forms or schedule viewer); null for none.
QWidget* TabWidgetOf(IFormTabView* view);

// A schedule page view of the form for the client at the position, in the
// client's colours and the window's view options. PrintForm: the pop-up's
// "Print".
std::unique_ptr<IFormTabView> CreateScheduleView(IKBClient& client, TFormInformationAbstract& form,
                                                 const TPagePosition& position, std::uint32_t viewOptions,
                                                 std::int32_t colour, const std::function<void()>& printForm);
