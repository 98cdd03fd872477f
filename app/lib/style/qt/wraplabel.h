// TWrapLabel: a word-wrapped label that measures its text once for each
// width. QLabel lays its text out afresh for every size question (for rich
// text, at the width asked and again at the width its shown document had:
// twice for each height-for-width answer, up to nine times for its size
// hints), and a layout settling asks the same width several times. The
// answers are kept for the last few texts shown (a help text that follows
// the focused box goes back and forth between a few), each until the font,
// the margins, the alignment, the largest size, the frame, the size policy
// or the style change; a height for a width is kept with the least size it
// was worked out for. Rich text is measured on a document kept with its text
// (TLabelDocument), laid out once at each width asked and never put back, and
// painted from it where QLabel would paint its own document, unless a
// selection or a focused link could show: QLabel's document is then laid out
// only when the mouse or the keys first reach it. Other text is measured by
// QLabel. The answers are QLabel's, including its size hints kept from
// before a change of the least size alone. A label of fixed size answers with
// its size and measures nothing: a layout bounds every answer to that size.
// For text only: a picture or a movie shown in it is not watched.
#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <array>
#include <memory>

#include "app/lib/style/qt/labeldocument.h"

class TWrapLabel : public QLabel {
 public:
  explicit TWrapLabel(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;
  // The height the text's lines take at the width, not grown to the label's
  // least height as QLabel grows heightForWidth: a label whose least height
  // is set to fit its text shrinks again for a shorter one. Rich text only;
  // text QLabel measures itself answers as heightForWidth does.
  int TextHeightForWidth(int width) const;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What QLabel's measuring reads besides the style and the least size.
  struct TMeasured {
    QString Text;
    QFont Font;
    QMargins Contents;
    int Margin = 0;
    int Indent = 0;
    Qt::Alignment Alignment;
    Qt::TextFormat Format = Qt::AutoText;
    bool WordWrap = true;
    QSize Maximum;
    int Frame = 0;
    QSizePolicy Policy;
    bool operator==(const TMeasured&) const = default;
  };
  struct THeight {
    bool Kept = false;
    int Width = 0;
    QSize Minimum;
    int Height = 0;
  };
  static constexpr std::size_t kKeptHeights = 4;
  static constexpr std::size_t kKeptTexts = 4;
  // What was measured for one text as shown.
  struct TKept {
    bool Used = false;
    TMeasured Measured;
    bool HintsKept = false;
    // The least size the hints were worked out with.
    QSize HintsMinimum;
    QSize SizeHint;
    QSize MinimumSizeHint;
    std::array<THeight, kKeptHeights> Heights;
    std::size_t NextHeight = 0;
    // Rich text's own document, made at the first question.
    std::unique_ptr<TLabelDocument> Document;
  };

  bool FixedSize() const;
  TMeasured Measured() const;
  // The answers kept for the label as it is now, made room for when new.
  TKept& KeptNow() const;
  void KeepHints(TKept& kept) const;
  // The least size QLabel's hints for what the label shows now are worked
  // out with: the label's own, unless nothing but it changed since QLabel
  // last worked its hints out.
  QSize HintsMinimum(const TMeasured& now) const;
  // Whether QLabel shows the text as a document measured as TLabelDocument
  // measures (rich text, no shortcut, left to right).
  bool MeasuresDocument() const;
  // QLabel's size for a width (-1: a width of the text's choosing) from the
  // kept document: its size at the width the least width, the margins and
  // the indent leave, grown to the least size.
  QSize DocumentSizeForWidth(TKept& kept, int width, QSize minimum) const;
  TLabelDocument& KeptDocument(TKept& kept) const;
  // Whether the kept document paints what QLabel's shown document would:
  // nothing of a selection, a focused link or a style sheet to show.
  bool PaintsDocument() const;
  // Where QLabel puts its document: the contents less the margin and the
  // indent, the text placed by the vertical alignment.
  QRectF DocumentRect() const;
  void Forget() const;

  mutable std::array<TKept, kKeptTexts> kept_;
  mutable std::size_t nextKept_ = 0;
  // What the label showed, and its least size, when QLabel would last have
  // worked its hints out.
  mutable bool hintsBasisKept_ = false;
  mutable TMeasured hintsBasis_;
  mutable QSize hintsBasisMinimum_;
};
