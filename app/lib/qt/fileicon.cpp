/*
 * Puts off decoding an icon's image until a call needs its pixels. The engine keeps two results:
 * the size from the file's header, which is enough for layout, and the full QIcon, which painting,
 * pixmaps and the size list go through. Once the full icon has been read, the size and null
 * queries are answered from it too.
 */
#include "app/lib/qt/fileicon.h"

#include <QIconEngine>
#include <QImageReader>

namespace {

class TFileIconEngine : public QIconEngine {
 public:
  explicit TFileIconEngine(QString file) : file_(std::move(file)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Read().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Read().pixmap(size, mode, state);
  }
  // The image's size from its file's header, fitted in Size as QIcon fits it.
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (readDone_) return read_.actualSize(size, mode, state);
    QSize actual = ImageSize();
    // Only shrinks: a 64 x 32 image asked for at 16 x 16 gives 16 x 8, and a smaller image keeps
    // its size.
    if (actual.isValid() && (actual.width() > size.width() || actual.height() > size.height()))
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Read().availableSizes(mode, state);
  }
  // Not null, like QIcon(file) for any file name, an image or not.
  bool isNull() override { return readDone_ && read_.isNull(); }
  QString key() const override { return QStringLiteral("TFileIconEngine"); }
  // The copy takes over what was already read.
  QIconEngine* clone() const override { return new TFileIconEngine(*this); }

 private:
  const QSize& ImageSize() {
    // The flag is set even for an invalid size, so an unreadable header is tried once.
    if (!headerRead_) imageSize_ = QImageReader(file_).size();
    headerRead_ = true;
    return imageSize_;
  }
  const QIcon& Read() {
    if (!readDone_) read_ = QIcon(file_);
    readDone_ = true;
    return read_;
  }

  QString file_;
  bool headerRead_ = false;
  QSize imageSize_;
  bool readDone_ = false;
  QIcon read_;
};

}  // namespace

QIcon FileIconReadWhenDrawn(const QString& file) { return QIcon(new TFileIconEngine(file)); }
