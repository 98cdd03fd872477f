#include "app/lib/style/qt/fileicon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include "qtshared/testing/widgetapp.h"

namespace {

// A 24-pixel square in two colours, so scaling and the disabled look show.
QImage TwoColourImage() {
  QImage image(24, 24, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.fillRect(2, 2, 20, 10, QColor(0x20, 0x60, 0xC0));
  painter.fillRect(2, 12, 20, 10, QColor(0xE0, 0x40, 0x20));
  return image;
}

QImage Drawn(const QIcon& icon, const QSize& size, QIcon::Mode mode) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(), size), Qt::AlignCenter, mode);
  return image;
}

class FileIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestWidgetApplication();
    ASSERT_TRUE(dir.isValid());
  }
  QTemporaryDir dir;
};

// The file is read when the icon is first drawn, not when it is made: an
// image written after the icon was made is the one it draws. Measured and
// drawn, in each mode and size, it is QIcon(file).
TEST_F(FileIconTest, ReadsItsFileWhenFirstDrawnAndDrawsAsQIconFromTheFile) {
  const QString file = dir.filePath(QStringLiteral("tool.png"));
  const QIcon lazy = FileIconReadWhenDrawn(file);
  ASSERT_TRUE(TwoColourImage().save(file));
  const QIcon read(file);
  EXPECT_FALSE(lazy.isNull());
  for (const QSize size : {QSize(24, 24), QSize(16, 16), QSize(32, 20)}) {
    EXPECT_EQ(lazy.actualSize(size), read.actualSize(size)) << size.width() << "x" << size.height();
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      EXPECT_EQ(lazy.pixmap(size, mode).toImage(), read.pixmap(size, mode).toImage()) << mode;
      EXPECT_EQ(Drawn(lazy, size, mode), Drawn(read, size, mode)) << mode;
    }
  }
  EXPECT_EQ(lazy.availableSizes(), read.availableSizes());
  // A copy draws the same, read once between them.
  const QIcon copy = lazy;
  EXPECT_EQ(copy.pixmap(24, 24).toImage(), read.pixmap(24, 24).toImage());
}

// A file that is not an image draws nothing and measures nothing, as in
// QIcon(file); an image measured before it is drawn has the size QIcon
// gives it.
TEST_F(FileIconTest, AFileWithoutAnImageDrawsNothingAsQIconFromTheFile) {
  const QString missing = dir.filePath(QStringLiteral("missing.png"));
  const QIcon lazy = FileIconReadWhenDrawn(missing);
  const QIcon read(missing);
  EXPECT_EQ(lazy.isNull(), read.isNull());
  EXPECT_EQ(lazy.actualSize(QSize(24, 24)), read.actualSize(QSize(24, 24)));
  EXPECT_EQ(lazy.pixmap(24, 24).isNull(), read.pixmap(24, 24).isNull());
  EXPECT_EQ(lazy.isNull(), read.isNull()) << "once drawn too";

  const QString file = dir.filePath(QStringLiteral("tool.png"));
  ASSERT_TRUE(TwoColourImage().save(file));
  for (const QSize size : {QSize(16, 16), QSize(48, 48), QSize(32, 20)})
    EXPECT_EQ(FileIconReadWhenDrawn(file).actualSize(size), QIcon(file).actualSize(size)) << size.width();

  // A file read as the format its name ends in, when that is not its
  // format, is read as QIcon finds it.
  const QString misnamed = dir.filePath(QStringLiteral("tool.bmp"));
  ASSERT_TRUE(TwoColourImage().save(misnamed, "PNG"));
  EXPECT_EQ(FileIconReadWhenDrawn(misnamed).actualSize(QSize(16, 16)), QIcon(misnamed).actualSize(QSize(16, 16)));
  EXPECT_EQ(FileIconReadWhenDrawn(misnamed).pixmap(24, 24).toImage(), QIcon(misnamed).pixmap(24, 24).toImage());
}

// An icon made when drawn is made once, when first measured or drawn, for
// it and its copies; it then draws as the icon made, a null one too.
TEST_F(FileIconTest, AnIconMadeWhenDrawnIsMadeOnceWhenFirstMeasuredOrDrawn) {
  const QString file = dir.filePath(QStringLiteral("tool.png"));
  ASSERT_TRUE(TwoColourImage().save(file));
  const QIcon read(file);
  int made = 0;
  const QIcon lazy = IconMadeWhenDrawn([&] { return ++made, QIcon(file); });
  const QIcon copy = lazy;
  EXPECT_FALSE(lazy.isNull());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(copy.actualSize(QSize(16, 16)), read.actualSize(QSize(16, 16)));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(lazy.pixmap(24, 24, QIcon::Disabled).toImage(), read.pixmap(24, 24, QIcon::Disabled).toImage());
  EXPECT_EQ(Drawn(lazy, QSize(24, 24), QIcon::Normal), Drawn(read, QSize(24, 24), QIcon::Normal));
  EXPECT_EQ(made, 1);

  const QIcon none = IconMadeWhenDrawn([] { return QIcon(); });
  EXPECT_FALSE(none.isNull()) << "not made yet";
  EXPECT_TRUE(none.pixmap(24, 24).isNull());
  EXPECT_TRUE(none.isNull()) << "once made";
}

}  // namespace
