#include "app/lib/qt/programstyle.h"

#include <gtest/gtest.h>

#include <QStyleFactory>
#include <memory>

#include "qtshared/testing/widgetapp.h"

namespace {

QImage Image(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// The program's style draws every image as the style under it: the bars'
// extension images, made when first drawn, and the others at once.
TEST(ProgramStyle, DrawsEveryImageAsTheStyleUnderIt) {
  TestWidgetApplication();
  const std::unique_ptr<QStyle> under(QStyleFactory::create(QStringLiteral("Fusion")));
  TProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const QStyle::StandardPixmap image :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxQuestion, QStyle::SP_ArrowBack}) {
    const QImage expected = Image(under->standardIcon(image));
    ASSERT_FALSE(expected.isNull()) << image;
    EXPECT_EQ(Image(style.standardIcon(image)), expected) << image;
  }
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

}  // namespace
