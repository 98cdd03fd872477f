// What the main window does when the interview shows a page: which viewer
// follows the page (the form the page names, the form of its first field
// to mark, or the interview's own page), the fields marked there and the
// stopping place that viewer takes.
#pragma once

#include <cstdint>
#include <vector>

#include "app/viewer/view/kbviewer.h"
#include "framework/pageformat/pagelocation.h"

class TFormInformationAbstract;
class TTutorialData;

// The forms an interview page can name lie above 0 and below this.
inline constexpr std::int32_t kLastNamedForm = 0xFFFE;

enum class TPageShownViewer : std::uint8_t { None, Form, Interview };

struct TPageShownPlan {
  TPageShownViewer Viewer = TPageShownViewer::None;
  std::int16_t Form = 0;  // the form to open when Viewer is Form
  // The page's fields to mark (none: the marks are cleared), and how.
  std::vector<TPagePosition> Highlights;
  std::uint8_t HighlightStyle = 0;
};

TPageShownPlan PlanPageShown(const TTutorialData& page);

// The page's own stopping place when it has one on the viewer's form, else
// the empty location.
TPageLocation TutorialStopFor(const TTutorialData& page, std::int32_t viewerForm);

// The interview section a form's definition names (a section number, -1
// for none); the interview shows it for the form in
// front when the focused field is asked on no interview page.
std::int32_t InterviewSectionOfForm(TFormInformationAbstract& form);
