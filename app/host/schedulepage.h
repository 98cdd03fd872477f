// A form's schedule page on a form tab. The print folder makes the schedule
// page viewer and hands its maker to the feature host
// (IFeatureHost::SetSchedulePages); the window's form tabs show what it
// makes and drive it as they drive every page viewer, naming no print class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class IKBClient;
class IKBViewer;
class QWidget;
class TFormInformationAbstract;
struct TPagePosition;

// What a tab asks a schedule page of: the form for the client at the
// position, in the client's colour and the window's view options, and what
// the page's pop-up "Print" runs.
struct TSchedulePageSetup {
  IKBClient& Client;
  TFormInformationAbstract& Form;
  const TPagePosition& Position;
  std::uint32_t ViewOptions = 0;
  std::int32_t Colour = 0;
  std::function<void()> PrintForm;
};

// The viewer as the tab shows it (the tab owns it), and the same viewer as
// the window's commands drive every page viewer.
struct TSchedulePage {
  std::unique_ptr<QWidget> Widget;
  IKBViewer* Viewer = nullptr;
};

using TSchedulePageMaker = std::function<TSchedulePage(const TSchedulePageSetup& setup)>;
