#include "app/lib/style/qt/fileicon.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <memory>
#include <string>

#include "app/lib/text/qt/screentext.h"

namespace {

// An icon that Make makes when it is first drawn or measured; Size, when
// given, answers a measure before then (an image file's header).
class TIconMadeWhenDrawn : public QIconEngine {
 public:
  TIconMadeWhenDrawn(std::function<QIcon()> make, std::function<QSize()> size)
      : make_(std::move(make)), size_(std::move(size)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Made().pixmap(size, mode, state);
  }
  // Before the icon is made, Size's answer fitted in Size as QIcon fits it.
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (made_ || !size_) return Made().actualSize(size, mode, state);
    QSize actual = FirstSize();
    if (actual.isValid() && (actual.width() > size.width() || actual.height() > size.height()))
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Made().availableSizes(mode, state);
  }
  // Not null until made, like QIcon(file) for any file name, an image or not.
  bool isNull() override { return made_ && icon_.isNull(); }
  QString key() const override { return QStringLiteral("TIconMadeWhenDrawn"); }
  QIconEngine* clone() const override { return new TIconMadeWhenDrawn(*this); }

 private:
  const QSize& FirstSize() {
    if (!sized_) firstSize_ = size_();
    sized_ = true;
    return firstSize_;
  }
  const QIcon& Made() {
    if (!made_) icon_ = make_();
    made_ = true;
    return icon_;
  }

  std::function<QIcon()> make_;
  std::function<QSize()> size_;
  bool sized_ = false;
  QSize firstSize_;
  bool made_ = false;
  QIcon icon_;
};

// A reader of File as the format its name ends in, asking no other: left to
// find the format, QImageReader loads every image reader library installed
// to ask each whether it reads the file.
std::unique_ptr<QImageReader> ReaderByName(const QString& file) {
  const std::string format = Utf8Bytes(QFileInfo(file).suffix().toLower());
  auto reader = std::make_unique<QImageReader>(file, QByteArray(format.c_str()));
  reader->setAutoDetectImageFormat(false);
  return reader;
}

// A file that is not there is not read (the reader warns of it): it draws
// nothing and measures nothing, as QIcon(file) does.
QIcon ReadFileIcon(const QString& file) {
  if (!QFileInfo::exists(file)) return QIcon(file);
  const QImage image = ReaderByName(file)->read();
  if (image.isNull()) return QIcon(file);  // not the format its name says: as QIcon finds it
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

QSize FileImageSize(const QString& file) {
  if (!QFileInfo::exists(file)) return {};
  const QSize size = ReaderByName(file)->size();
  return size.isValid() ? size : QImageReader(file).size();
}

}  // namespace

QIcon ReadIconFiles(const QStringList& files) {
  QIcon icon;
  for (const QString& file : files) {
    const QImage image = ReaderByName(file)->read();
    if (image.isNull()) return {};
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QIcon IconMadeWhenDrawn(std::function<QIcon()> make) { return QIcon(new TIconMadeWhenDrawn(std::move(make), {})); }

QIcon FileIconReadWhenDrawn(const QString& file) {
  return QIcon(new TIconMadeWhenDrawn([file] { return ReadFileIcon(file); }, [file] { return FileImageSize(file); }));
}
