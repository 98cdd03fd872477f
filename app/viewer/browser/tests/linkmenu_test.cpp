/*
 * Fills a Qt menu from a list of links and checks the order, shortcuts, tick, submenu and
 * separator of the actions made, then triggers two of them to see which link the callback is
 * given.
 */
#include "app/viewer/browser/linkmenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "qtshared/testing/widgetapp.h"

namespace {

TLinkMenuItem Item(TLinkItemAction action, const char* caption, int32_t tag = 0) {
  TLinkMenuItem item;
  item.Action = action;
  item.Caption = caption;
  item.Tag = tag;
  return item;
}

TEST(LinkMenuActions, ItemsGoInAtTheIndexWithShortCutsChecksAndTheSubmenu) {
  // Qt needs a widget application before a QMenu can be made.
  TestWidgetApplication();
  TLinkMenu links;
  TLinkMenuItem form = Item(liFollowLink, "Employment", 1);
  form.ShortCut = scF6;
  form.Checked = true;
  TLinkMenuItem more = Item(liMoreLinks, "More links");
  more.SubItems = {Item(liFollowLink, "Pensions", 9)};
  links.Items = {Item(liFollowLink, "Help", 0), form, more, Item(liSeparator, "-")};
  links.Items[0].ShortCut = scF1;

  QMenu menu;
  menu.addAction("First");
  menu.addAction("Last");
  QList<QAction*> added;
  std::vector<int32_t> clicked;
  // Four links go in at index 1: First stays at 0, the links take 1 to 4 and Last moves from 1 to
  // 5.
  FillLinkList(
      menu, 1, links, [&](const TLinkMenuItem& item) { clicked.push_back(item.Tag); }, &added);

  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), 6);
  EXPECT_EQ(actions[0]->text(), "First");
  EXPECT_EQ(actions[1]->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(actions[2]->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_TRUE(actions[2]->isChecked());
  ASSERT_NE(actions[3]->menu(), nullptr);
  EXPECT_TRUE(actions[4]->isSeparator());
  EXPECT_TRUE(actions[4]->text().isEmpty()) << "a separator's text shows as a heading";
  EXPECT_EQ(actions[5]->text(), "Last");
  // The link inside the submenu is not counted, only the four in the menu itself.
  EXPECT_EQ(added.size(), 4);

  actions[2]->trigger();
  actions[3]->menu()->actions().at(0)->trigger();
  EXPECT_EQ(clicked, (std::vector<int32_t>{1, 9}));
}

}  // namespace
