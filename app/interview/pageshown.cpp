#include "app/interview/pageshown.h"

#include "framework/datamodel.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

// A page's field is named as a field definition is: its number on the page
// in the high word, the page's form in the low word.
constexpr std::int32_t kFormMask = 0xFFFF;
constexpr int kFieldShift = 16;

TPagePosition FieldPosition(const TFormRef& field) {
  TPagePosition position;
  position.FormNo = static_cast<std::int16_t>(field.FormNo & kFormMask);
  position.Field = static_cast<std::int16_t>(field.FormNo >> kFieldShift);
  position.Slip = static_cast<std::uint16_t>(field.SlipNo);
  position.Row = static_cast<std::uint16_t>(field.Row);
  return position;
}

}  // namespace

TPageShownPlan PlanPageShown(const TTutorialData& page) {
  TPageShownPlan plan;
  // An entry without a field number names a form only: nothing to mark.
  for (const TFormRef& field : page.PageLinks)
    if ((field.FormNo >> kFieldShift) > 0) plan.Highlights.push_back(FieldPosition(field));
  plan.HighlightStyle = page.Option1;
  if (page.FormNumber > 0 && page.FormNumber < kLastNamedForm) {
    plan.Viewer = TPageShownViewer::Form;
    plan.Form = static_cast<std::int16_t>(page.FormNumber);
  } else if (page.FormNumber == 0) {
    plan.Viewer = plan.Highlights.empty() ? TPageShownViewer::Interview : TPageShownViewer::Form;
    if (!plan.Highlights.empty()) plan.Form = plan.Highlights.front().FormNo;
  }
  return plan;
}

TPageLocation TutorialStopFor(const TTutorialData& page, std::int32_t viewerForm) {
  const TPageLocation& stop = page.Location;
  if (stop.Page > 0 && (stop.Page & kFormMask) == viewerForm) return stop;
  return TPageLocation{};
}

std::int32_t InterviewSectionOfForm(TFormInformationAbstract& form) { return form.GetInterviewSection(); }
