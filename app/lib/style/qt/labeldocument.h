// TLabelDocument: a label's rich text in a document of its own, set up as a
// word-wrapped QLabel sets up the document it shows (the label's font, its
// alignment and wrapping, no margin round the text), for measuring. Each
// setting and the text are put in before any width, so nothing is laid out
// until a size is asked; the sizes of the last few widths are kept, so each
// width is laid out once for measuring, and again only to be painted. The
// document is a child of the label's (a QObject child, not shown).
#pragma once

#include <QSizeF>
#include <QTextDocument>
#include <array>
#include <optional>

class QFont;
class QString;

class TLabelDocument {
 public:
  // labelAlignment: the label's alignment with Qt::TextWordWrap when it wraps.
  TLabelDocument(QObject* label, const QString& html, const QFont& font, Qt::Alignment labelAlignment, int cursorWidth);
  ~TLabelDocument();
  TLabelDocument(const TLabelDocument&) = delete;
  TLabelDocument& operator=(const TLabelDocument&) = delete;

  // The size laid out at a text width (-1: lines unbroken).
  QSizeF SizeAt(qreal width);
  // The size the document settles on when it picks its own width.
  QSizeF AdjustedSize();
  // The document laid out at a text width, to be painted.
  QTextDocument& LaidOutAt(qreal width);

 private:
  struct TSizeAt {
    qreal Width = 0;
    QSizeF Size;
  };
  static constexpr std::size_t kKeptSizes = 6;

  QTextDocument* document_;
  std::array<std::optional<TSizeAt>, kKeptSizes> sizes_;
  std::size_t nextSize_ = 0;
  std::optional<QSizeF> adjusted_;
};
