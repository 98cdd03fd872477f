/*
 * Checks several small controls in one window: a memo, a list box, a list view, a combo box and a
 * file label. The fixture starts with a focused button, which serves as witness: if it still has
 * the focus after a click, the clicked control did not take it. Each test adds its control through
 * Add, which shows it and lets the layout run, and then clicks it, changes its items or has it
 * draw. The list view tests record the reports of OnChange2 and compare their kind, order and
 * state bits; the combo box is drawn into images and judged by its pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>
#include <vector>

#include "app/lib/controls/qt/disablememo.h"
#include "app/lib/controls/qt/extcombobox.h"
#include "app/lib/controls/qt/extlistbox.h"
#include "app/lib/controls/qt/extlistview.h"
#include "app/lib/controls/qt/filelabel.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class SmallControlsTest : public ::testing::Test {
 protected:
  SmallControlsTest() {
    window.resize(300, 300);
    auto* layout = new QVBoxLayout(&window);
    button = new QPushButton("OK", &window);
    layout->addWidget(button);
    window.show();
    button->setFocus();
    QApplication::processEvents();
  }
  // T needs a constructor that takes the parent widget. The window owns the result, so the caller
  // must not delete it; events are processed so that it has its real size on return.
  template <typename T>
  T* Add() {
    auto* widget = new T(&window);
    window.layout()->addWidget(widget);
    widget->show();
    QApplication::processEvents();
    return widget;
  }

  QApplication& app = TestWidgetApplication();
  QWidget window;
  QPushButton* button = nullptr;
};

TEST_F(SmallControlsTest, AboutTextTakesNoClicksButScrolls) {
  auto* memo = Add<TDisableMemo>();
  QString text;
  for (int i = 0; i < 80; ++i) text += QStringLiteral("line %1\n").arg(i);
  memo->setPlainText(text);
  // 80 lines cannot fit into 80 pixels of height, so the scroll bar is sure to have a range to
  // move in.
  memo->setFixedHeight(80);
  QApplication::processEvents();
  // In a scroll area the viewport is what receives the mouse, so clicks go there and not to the
  // memo itself.
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_TRUE(button->hasFocus()) << "the focus stays where it was";
  EXPECT_FALSE(memo->textCursor().hasSelection());
  QScrollBar* bar = memo->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // The same step as a click beside the scroll bar's handle: refusing clicks on the text must not
  // stop scrolling.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_GT(bar->value(), 0);
}

TEST_F(SmallControlsTest, ListBoxClicksOnlyWithMouseActivate) {
  auto* list = Add<TExtListBox>();
  list->addItems({"one", "two"});
  QApplication::processEvents();
  const QPoint second = list->visualItemRect(list->item(1)).center();
  list->SetMouseActivate(false);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  // -1 means no current row: the click was ignored altogether, not just kept from taking the
  // focus.
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_TRUE(button->hasFocus());
  list->SetMouseActivate(true);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(SmallControlsTest, ListViewReportsTicksAndTextsOfAnyColumn) {
  auto* view = Add<TExtListView>();
  view->SetColumns({{"Category", 90}, {"Printer", 250}});
  auto* item = new QTreeWidgetItem(view, QStringList{"SA forms", "Laser"});
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  // The box is set up before OnChange2 is assigned, so its first appearance is not among the
  // reports counted below.
  item->setCheckState(0, Qt::Unchecked);
  struct Change {
    TItemChange kind;
    std::uint32_t before, after;
  };
  std::vector<Change> changes;
  view->OnChange2 = [&](QTreeWidgetItem*, TItemChange kind, std::uint32_t before, std::uint32_t after) {
    changes.push_back({kind, before, after});
  };
  item->setData(0, Qt::UserRole, 42);  // the item's data alone
  EXPECT_TRUE(changes.empty());
  item->setCheckState(0, Qt::Checked);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].kind, ctState);
  // Bits 12 to 15 hold the check-box image; the mask leaves out the focus and selection bits,
  // which share the same number.
  EXPECT_EQ(changes[0].before & 0xF000u, kStateImageClear);
  EXPECT_EQ(changes[0].after & 0xF000u, kStateImageTicked);
  item->setText(1, "Inkjet");  // a sub-item's text
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].kind, ctText);
}

TEST_F(SmallControlsTest, ListViewReportsSelectionAndFocusOncePerRow) {
  auto* view = Add<TExtListView>();
  view->SetColumns({{"Category", 90}, {"Printer", 250}, {"Bin", 140}});
  auto* first = new QTreeWidgetItem(view, QStringList{"SA jacket", "Laser", "Upper tray"});
  auto* second = new QTreeWidgetItem(view, QStringList{"Letters", "Inkjet", "Lower tray"});
  // The state bits apart from the check-box image (bits 12 to 15).
  std::vector<std::tuple<QTreeWidgetItem*, TItemChange, std::uint32_t, std::uint32_t>> changes;
  view->OnChange2 = [&](QTreeWidgetItem* item, TItemChange kind, std::uint32_t before, std::uint32_t after) {
    changes.emplace_back(item, kind, before, after);
  };
  // Moving to the first row may take more than one report, so the number is left open; the last
  // one must show the row both focused and selected.
  view->setCurrentItem(first);
  ASSERT_FALSE(changes.empty());
  for (const auto& change : changes) EXPECT_EQ(std::get<1>(change), ctState);
  EXPECT_EQ(std::get<0>(changes.back()), first);
  EXPECT_EQ(std::get<3>(changes.back()) & 0xFFFu, kItemFocused | kItemSelected);
  changes.clear();
  view->setCurrentItem(second);
  // Each change of a row's state is told once, however many columns it has.
  std::vector<std::pair<QTreeWidgetItem*, std::uint32_t>> seen;
  for (const auto& [item, kind, before, after] : changes) {
    // A report whose two states are equal would tell of no change at all.
    EXPECT_NE(before, after);
    seen.emplace_back(item, after & 0xFFFu);
  }
  // Two reports for two rows. With three columns in the view, reporting by column would give more
  // and fail the comparison.
  const std::vector<std::pair<QTreeWidgetItem*, std::uint32_t>> expected = {{first, 0u},
                                                                            {second, kItemFocused | kItemSelected}};
  EXPECT_EQ(seen, expected) << "the old row loses focus and selection before the new one gains them";
  changes.clear();
  view->setCurrentItem(second);
  EXPECT_TRUE(changes.empty()) << "no change, no report";
}

TEST_F(SmallControlsTest, ListViewShowsItsColumnsAsAReadOnlyReport) {
  auto* view = Add<TExtListView>();
  view->SetColumns({{"Category", 90}, {"Printer", 250}, {"Bin", 140}});
  EXPECT_EQ(view->headerItem()->text(2), "Bin");
  EXPECT_EQ(view->columnWidth(0), 90);
  EXPECT_EQ(view->columnWidth(1), 250);
  EXPECT_FALSE(view->ColumnClick());
  EXPECT_FALSE(view->header()->sectionsClickable());
  auto* item = new QTreeWidgetItem(view, QStringList{"SA forms", "Laser", "Upper tray"});
  // The item itself allows editing, so if no editor opens it is the view that prevents it.
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  QApplication::processEvents();
  const QRect bin = view->visualItemRect(item);
  // x = 90 + 10 = 100 lies in the second column, so this also shows that a row can be selected
  // from outside its first column.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->columnWidth(0) + 10, bin.center().y()));
  EXPECT_TRUE(item->isSelected()) << "a click selects the whole row";
  // An editor for the text would be a line edit somewhere below the view; findChild searches all
  // levels.
  EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr) << "no text is edited in place";
  EXPECT_EQ(item->text(1), "Laser");
}

// The first column (from the left) that holds a pixel other than Background.
int FirstInkColumn(const QImage& image, QColor background) {
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y).rgb() != background.rgb()) return x;
    }
  }
  // No ink at all. Two blank pictures cannot pass the indent check below by accident, since -1 is
  // not -1 + 2.
  return -1;
}

TEST_F(SmallControlsTest, ComboBoxWritesItemTextTwoPixelsInWithoutAFocusRectangle) {
  auto* box = Add<TExtComboBox>();
  box->addItem("Wide margins");
  const QColor base = box->palette().color(QPalette::Base);
  const QColor highlight = box->palette().color(QPalette::Highlight);
  // Starts at x = 10 and not at the image's edge, so an item drawn without regard to its
  // rectangle's position would show up.
  const QRect rect(10, 0, 150, 20);
  // Runs a paint function on a fresh magenta image with the box's font and returns the image.
  // Magenta left inside the rectangle means that nothing was painted there.
  const auto draw = [&](QStyle::State state, auto&& paint) {
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setFont(box->font());
    paint(painter, state);
    return image;
  };
  const QImage plain =
      draw(QStyle::State_HasFocus, [&](QPainter& p, QStyle::State state) { box->DrawItem(p, 0, rect, state, false); });
  // The same text in the same font, drawn at the very left of the rectangle. The blank space
  // before the first letter is equal in both pictures, so the difference between their first ink
  // columns is the indent alone.
  const QImage reference = draw(QStyle::State_None, [&](QPainter& p, QStyle::State) {
    p.fillRect(rect, base);
    p.setPen(box->palette().color(QPalette::Text));
    p.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, "Wide margins");
  });
  EXPECT_EQ(plain.pixelColor(10, 0).rgb(), base.rgb()) << "the rectangle is filled";
  // The copies are cut to the rectangle, so columns count from its left edge: ink at 1 in the
  // reference means ink at 3 in the item.
  EXPECT_EQ(FirstInkColumn(plain.copy(rect), base), FirstInkColumn(reference.copy(rect), base) + 2);
  const QImage selected =
      draw(QStyle::State_Selected, [&](QPainter& p, QStyle::State state) { box->DrawItem(p, 0, rect, state, false); });
  EXPECT_EQ(selected.pixelColor(10, 0).rgb(), highlight.rgb());
  box->DrawFocusRect = true;
  const QImage framed =
      draw(QStyle::State_HasFocus, [&](QPainter& p, QStyle::State state) { box->DrawItem(p, 0, rect, state, false); });
  // Counts the pixels in the rectangle's top row that differ from the base colour. The text leaves
  // that row free, so ink there comes from a focus frame.
  const auto topEdgeInk = [&](const QImage& image) {
    int ink = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) ink += image.pixelColor(x, 0).rgb() != base.rgb() ? 1 : 0;
    return ink;
  };
  EXPECT_EQ(topEdgeInk(plain), 0) << "no focus frame by default";
  EXPECT_GT(topEdgeInk(framed), 0) << "DrawFocusRect frames the focused item";
}

TEST_F(SmallControlsTest, FileLabelKeepsTheFileName) {
  auto* label = Add<TFileLabel>();
  label->setFixedWidth(160);
  label->setText("/home/adviser/a/very/long/folder/name/for/returns/smith.ret");
  QApplication::processEvents();
  // Read after the events are processed, when the label has its fixed width and can shorten the
  // text to it.
  const QString shown = label->ShownText();
  EXPECT_TRUE(shown.endsWith("/smith.ret")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("...")) << shown.toStdString();
  // Measured in the label's own font, as the width in pixels and not the number of letters decides
  // the fit.
  EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), 160);
}

}  // namespace
