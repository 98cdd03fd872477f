// Which view a form tab opens a form in: its kind, the view asked for and
// whether it names a schedule page.
#include "app/shell/forms/formview.h"

#include <gtest/gtest.h>

#include "framework/moduledef/formdef.h"

namespace {

TEST(FormView, TheKindAndTheAskedViewChooseTheViewer) {
  struct Case {
    bool defined;
    std::uint8_t kind;
    std::int16_t schedulePage;
    std::uint8_t viewFlags;
    TFormViewKind view;
  };
  const Case cases[] = {
      {true, kScheduleFormKind, 0, 0, TFormViewKind::SchedulePage},
      {true, 3, 5, 1, TFormViewKind::None},
      {true, 11, 0, 0, TFormViewKind::None},
      {true, 0, 5, 1, TFormViewKind::SchedulePage},
      {true, 2, -1, 1, TFormViewKind::SchedulePage},  // the module's forms: -1 names no page, but not 0
      {true, 0, 0, 1, TFormViewKind::FormPage},
      {true, 1, 5, 0, TFormViewKind::FormPage},
      {true, 0, 5, 2, TFormViewKind::FormPage},  // only the secondary language asked for
      {false, 0, 0, 1, TFormViewKind::FormPage},
  };
  for (const Case& c : cases) {
    TFormInformation definition;
    definition.Attributes.FormKind = c.kind;
    definition.RSINumber = c.schedulePage;
    EXPECT_EQ(ChooseFormView(c.defined ? &definition : nullptr, c.viewFlags), c.view)
        << int(c.kind) << " page " << c.schedulePage << " flags " << int(c.viewFlags);
  }
}

}  // namespace
