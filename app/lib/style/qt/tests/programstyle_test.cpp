#include "app/lib/style/qt/programstyle.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QStyleFactory>
#include <QToolBar>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "qtshared/testing/widgetapp.h"

namespace {

QImage Image(const QIcon& icon, int size = 16) { return icon.pixmap(size, size).toImage(); }

// Whether an image reader library of Qt's is loaded in this process.
bool ImageReaderLibraryLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/imageformats/") != std::string::npos) return true;
  return false;
}

// The program's style draws every image as the style under it: the bars'
// extension images, made when first drawn, and the others at once.
TEST(ProgramStyle, DrawsEveryImageAsTheStyleUnderIt) {
  TestWidgetApplication();
  const std::unique_ptr<QStyle> under(QStyleFactory::create(QStringLiteral("Fusion")));
  TProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const QStyle::StandardPixmap image :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxQuestion, QStyle::SP_ArrowBack}) {
    for (const int size : {8, 16, 32}) {
      const QImage expected = Image(under->standardIcon(image), size);
      ASSERT_FALSE(expected.isNull()) << image;
      EXPECT_EQ(Image(style.standardIcon(image), size), expected) << image << " at " << size;
    }
  }
}

// Drawing an extension image loads no image reader library (asked whether it
// reads the file, each would be loaded). In a process of its own, where no
// other test has loaded them.
TEST(ProgramStyleDeathTest, AnExtensionImageDrawnLoadsNoImageReaderLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TestWidgetApplication();
        TProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        const bool drawn = !Image(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)).isNull() &&
                           !Image(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton)).isNull();
        std::_Exit(drawn && !ImageReaderLibraryLoaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// An extension image not drawn before its style goes draws nothing then.
TEST(ProgramStyle, AnExtensionImageOutlivingItsStyleDrawsNothing) {
  TestWidgetApplication();
  QIcon icon;
  {
    TProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  }
  EXPECT_TRUE(icon.pixmap(16, 16).isNull());
}

// The main window's bars take their places in one step, as the program's
// desktop moves them: laying them out makes no animation of their geometry.
TEST(ProgramStyle, AMainWindowLaysItsBarsOutWithoutAnimatingThem) {
  TestWidgetApplication();
  TProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  QMainWindow window;
  window.setStyle(&style);
  QToolBar* first = window.addToolBar(QStringLiteral("First"));
  QToolBar* second = window.addToolBar(QStringLiteral("Second"));
  for (QToolBar* bar : {first, second}) {
    bar->setStyle(&style);
    bar->addAction(QStringLiteral("Action"));
  }
  window.resize(400, 300);
  window.show();
  first->hide();
  window.layout()->activate();
  EXPECT_TRUE(window.findChildren<QPropertyAnimation*>().isEmpty());
  EXPECT_EQ(second->x(), 0) << "the second bar moves into the first one's place at once";
}

}  // namespace
