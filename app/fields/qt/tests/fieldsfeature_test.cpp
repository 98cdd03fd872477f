// The field dialogs as a feature: their commands on the Edit menu, enabled
// and checked as the focused field's elements say, run on the field the
// host names (the memo and tape on the focused field, the additional
// information on the form in front).
#include "app/fields/qt/fieldsfeature.h"

#include <gtest/gtest.h>

#include <QAction>
#include <cstdint>
#include <string>
#include <vector>

#include "app/host/editcommands.h"
#include "app/host/focusedfield.h"
#include "app/host/testing/featurehostdouble.h"
#include "framework/module/commandelements.h"
#include "qtshared/testing/widgetapp.h"

namespace ce = command_element;

namespace {

// Records which field each command asked for; there is no viewer, so no dialog opens.
class RecordingField : public IFocusedField {
 public:
  IKBViewer* FocusedViewer() override {
    asked.push_back("focused");
    return nullptr;
  }
  // Kept in the order of the calls. FieldHost::Viewer() writes "front" into the same list, so one
  // comparison checks both the kind of request and the order.
  std::vector<std::string> asked;
};

class FieldHost : public TFeatureHostDouble {
 public:
  FieldHost() { Offer<IFocusedField>(&field); }
  // IFormInFront
  IKBViewer* Viewer() override {
    field.asked.push_back("front");
    return nullptr;
  }
  RecordingField field;
};

TEST(FieldsFeature, WithoutAFocusedFieldItAddsNothing) {
  TestWidgetApplication();
  FieldHost host;
  // Takes back the offer made in the constructor. It has to come before RegisterFieldsFeature,
  // which decides at that point whether to add its commands.
  host.Offer<IFocusedField>(nullptr);
  RegisterFieldsFeature(host);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_TRUE(host.kept.empty());
}

TEST(FieldsFeature, ItsCommandsFollowTheFocusedFieldAndRunOnTheFieldTheHostNames) {
  TestWidgetApplication();
  FieldHost host;
  RegisterFieldsFeature(host);
  ASSERT_EQ(host.kept.size(), 1u);
  const TFeatureCommand* memo = host.Find(kEditMemoCommand);
  const TFeatureCommand* addition = host.Find(kEditAdditionCommand);
  const TFeatureCommand* information = host.Find(kEditAdditionalInfoCommand);
  // Stops the test here if a command is missing, since the pointers are dereferenced from now on.
  ASSERT_TRUE(memo && addition && information);
  EXPECT_EQ(memo->Shortcut, QKeySequence(Qt::Key_F8));
  EXPECT_EQ(addition->Shortcut, QKeySequence(Qt::CTRL | Qt::Key_F8));
  for (const TFeatureCommand* command : {memo, addition, information}) {
    EXPECT_EQ(command->Menu, kEditMenu) << command->Name;
    EXPECT_TRUE(command->WindowKey) << command->Name << ": its key works with the menu bar hidden";
  }

  // The command elements that are set, and what the commands must answer for them. Memo and
  // addition are enabled or disabled, while additional information is shown or hidden.
  struct Case {
    std::vector<std::int32_t> elements;
    bool memoEnabled, memoChecked, additionEnabled, additionChecked, informationShown;
  };
  // In the third case the memo is enabled and checked while the addition stays disabled, and the
  // fourth is the reverse, so elements of one command that affected the other would be noticed.
  const Case cases[] = {
      {{}, false, false, false, false, false},
      {{ce::kMemo, ce::kAddition}, true, false, true, false, false},
      {{ce::kMemo, ce::kMemoAttached}, true, true, false, false, false},
      {{ce::kAddition, ce::kAdditionAttached, ce::kAdditionalInfo}, false, false, true, true, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A new state for each case, so that elements set for the one before do not linger.
    TFeatureState state;
    for (const std::int32_t element : c.elements) state.Commands.Set(element, true);
    EXPECT_EQ(memo->Enabled(state), c.memoEnabled) << "case " << i;
    EXPECT_EQ(memo->Checked(state), c.memoChecked) << "case " << i;
    EXPECT_EQ(addition->Enabled(state), c.additionEnabled) << "case " << i;
    EXPECT_EQ(addition->Checked(state), c.additionChecked) << "case " << i;
    EXPECT_EQ(information->Shown(state), c.informationShown) << "case " << i;
  }
  EXPECT_TRUE(memo->Checkable && addition->Checkable);

  // Memo and addition ask for the focused field's viewer, additional information for that of the
  // form in front. Each gets null and stops there; an open dialog would hold up the test.
  for (const char* name : {kEditMemoCommand, kEditAdditionCommand, kEditAdditionalInfoCommand}) host.RunCommand(name);
  EXPECT_EQ(host.field.asked, (std::vector<std::string>{"focused", "focused", "front"}));
}

}  // namespace
