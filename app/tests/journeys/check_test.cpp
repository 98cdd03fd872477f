// The "Check" page walks a couple's return message by message with F9:
// each message opens its form with its box circled and wholly in view, the
// keyboard in that box's editor, and the page's "Form:" naming the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QModelIndex>

#include "app/audit/auditlistmodel.h"
#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/auditwalkpane.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/highlighter.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "framework/module/ikbclient.h"

namespace journeys {
namespace {

std::string Shown(const TAuditWalk& walk) {
  return walk.View().Caption + " | " + walk.View().Form + " | " + walk.View().Description;
}

// What the user sees for the walk's current message.
void ExpectCurrentMessageShown(Journey& journey) {
  TFrameAudit& pane = AuditWalkOf(journey.Window());
  const std::string message = Shown(pane.Walk());
  SCOPED_TRACE(message);
  THTMLBrowser& browser = journey.FrontBrowser();
  IKBClient* client = nullptr;
  browser.KBViewer().GetClient(client);
  ASSERT_NE(client, nullptr);
  const QString form = ScreenText(client->GetFormCaption(
      4, browser.KBViewer().GetFormNumber(), 0, 0, static_cast<std::int16_t>(browser.KBViewer().GetSlipNumber())));
  EXPECT_FALSE(pane.ErrorForm().text().isEmpty());
  EXPECT_EQ(pane.ErrorForm().text().toStdString(), form.toStdString()) << "\"Form:\" names the form in front";

  const THighlighter& circle = browser.Highlighter();
  ASSERT_FALSE(circle.Empty()) << "the message's box is circled";
  const TFrameRect area = circle.Area();
  const TFramePoint scroll = browser.ScrollPosition();
  const TFrameRect view{scroll.X, scroll.Y, scroll.X + browser.ViewWidth(), scroll.Y + browser.ViewHeight()};
  EXPECT_TRUE(area.Top >= view.Top && area.Bottom <= view.Bottom && area.Left >= view.Left && area.Right <= view.Right)
      << "the circle (" << area.Left << "," << area.Top << ")-(" << area.Right << "," << area.Bottom
      << ") lies inside the view (" << view.Left << "," << view.Top << ")-(" << view.Right << "," << view.Bottom << ")";

  THTMLEdit* editor = browser.Editor();
  ASSERT_NE(editor, nullptr) << "no box has an editor";
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(editor)) << "the keyboard is in the box's editor";
  ASSERT_NE(editor->Frame, nullptr);
  const TFrameRect box = editor->Frame->GetPageRect();
  EXPECT_TRUE(box.Left >= area.Left && box.Right <= area.Right && box.Top >= area.Top && box.Bottom <= area.Bottom)
      << "the editor's box is the circled one";
}

TEST_F(Journey, TheCheckPageWalksEveryMessageWithTheCursorInTheCircledBox) {
  MakeReturn("Check.S03", "check.txt");
  StartWindow();
  Run({OpenFile("Check.S03"), Menu({"Options", "Dual"}), ClickPage("Check")});
  const TAuditWalk& walk = AuditWalkOf(Window()).Walk();
  const std::int32_t count = walk.Entries().Count();
  ASSERT_GE(count, 3) << "the return has several messages";
  // The page shows the first message as it comes forward; F9 then walks
  // each of the others in the list's order and wraps round to the first.
  std::int32_t step = 0;
  const auto expectShown = [&](Journey& journey) {
    const TAuditRef& expected = walk.Entries().Entry(step++ % count);
    const TAuditRef& current = walk.Current();
    EXPECT_TRUE(current.MessageNo == expected.MessageNo && current.Ref == expected.Ref &&
                current.Category == expected.Category)
        << "F9 went to message " << current.MessageNo << " copy " << int{current.Ref.Copy} << ", not to message "
        << expected.MessageNo << " copy " << int{expected.Ref.Copy};
    ExpectCurrentMessageShown(journey);
  };
  Steps walkAll{Check("the first message", expectShown)};
  for (std::int32_t i = 1; i < count; ++i)
    walkAll = walkAll + Steps{Press(Qt::Key_F9), Check("message " + std::to_string(i + 1), expectShown)};
  walkAll = walkAll + Steps{Press(Qt::Key_F9), Check("the first message again", expectShown)};
  // Shift+F9 on the first message goes back round to the last.
  walkAll = walkAll + Steps{Press(Qt::Key_F9, Qt::ShiftModifier), Check("the last message", [&](Journey& journey) {
                              step = count - 1;
                              expectShown(journey);
                            })};
  Run(walkAll);
  EXPECT_EQ(step, count);
}

// The auditor's rows each name the form their message concerns.
TEST_F(Journey, EveryAuditRowNamesItsForm) {
  MakeReturn("Check.S03", "check.txt");
  StartWindow();
  Run({OpenFile("Check.S03"), Press(Qt::Key_F9, Qt::ControlModifier)});
  TAuditListModel& rows = AuditFeatureOf(Window()).Panel().AuditBox().Model();
  ASSERT_GE(rows.Count(), 3);
  for (std::int32_t i = 0; i < rows.Count(); ++i) {
    const TAuditRowLook row = rows.Row(i);
    EXPECT_FALSE(row.Texts.Location.empty()) << "row " << i + 1 << ": " << row.Texts.Heading << " | " << row.Texts.Text;
  }
}

}  // namespace
}  // namespace journeys
