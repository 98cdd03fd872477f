/*
 * Answers a label's size questions from a small ring of kept measurements, and paints rich text
 * from the very document it was measured on. Unless its size is fixed, sizeHint, minimumSizeHint
 * and heightForWidth find or make the entry that matches the label's present state, then reuse its
 * answers or fill them in from the document or from QLabel. The kept state is mutable because
 * these const questions fill it. The style and the layout direction are not part of an entry's
 * key, so changeEvent has to drop everything when they change.
 */
#include "app/lib/style/qt/wraplabel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

bool TWrapLabel::FixedSize() const { return minimumSize() == maximumSize(); }

// The values are listed in the field order of TMeasured. Several neighbours are plain ints, so
// swapping two of them would still compile.
TWrapLabel::TMeasured TWrapLabel::Measured() const {
  return {text(),       font(),     contentsMargins(), margin(),     indent(),    alignment(),
          textFormat(), wordWrap(), maximumSize(),     frameWidth(), sizePolicy()};
}

// The ring replaces the entry made longest ago, not the one used longest ago: a fifth different
// state overwrites the first even if that was just read. Overwriting also destroys the entry's
// document, so a returned reference should not be held across a later call.
TWrapLabel::TKept& TWrapLabel::KeptNow() const {
  TMeasured now = Measured();
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&](const TKept& k) { return k.Used && k.Measured == now; });
  if (found != kept_.end()) return *found;
  TKept& fresh = kept_[nextKept_];
  nextKept_ = (nextKept_ + 1) % kKeptTexts;
  fresh = TKept{};
  fresh.Used = true;
  fresh.Measured = std::move(now);
  return fresh;
}

void TWrapLabel::Forget() const {
  for (TKept& kept : kept_) kept = TKept{};
  nextKept_ = 0;
  hintsBasisKept_ = false;
}

bool TWrapLabel::MeasuresDocument() const {
  const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
  // A layout direction set on the label itself sends the text to QLabel even when that direction
  // is left to right.
  return rich && !text().isEmpty() && buddy() == nullptr && pixmap().isNull() && picture().isNull() &&
         movie() == nullptr && layoutDirection() == Qt::LeftToRight && !testAttribute(Qt::WA_SetLayoutDirection);
}

// The label's alignment carries its wrapping as a text flag, as QLabel's own does.
static Qt::Alignment LabelAlignment(const QLabel& label) {
  return Qt::Alignment::fromInt(label.alignment().toInt() | (label.wordWrap() ? int(Qt::TextWordWrap) : 0));
}

// The document is the label's child, made when a (const) question first needs it.
TLabelDocument& TWrapLabel::KeptDocument(TKept& kept) const {
  if (!kept.Document) {
    const int cursorWidth = QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // The document is built from the label's present text and font, not from kept.Measured, so the
    // entry passed in must be the one KeptNow gives for the present state.
    kept.Document = std::make_unique<TLabelDocument>(const_cast<TWrapLabel*>(this), text(), font(),
                                                     LabelAlignment(*this), cursorWidth);
  }
  return *kept.Document;
}

QSize TWrapLabel::DocumentSizeForWidth(TKept& kept, int width, QSize minimum) const {
  TLabelDocument& document = KeptDocument(kept);
  // A least width also replaces the -1 that asks for a width of the text's choosing, so
  // AdjustedSize is reached only when the least width is 0.
  if (minimum.width() > 0) width = std::max(width, minimum.width());
  const QMargins contents = contentsMargins();
  const QSize contentsExtra(contents.left() + contents.right(), contents.top() + contents.bottom());
  int widthExtra = 2 * margin();
  int heightExtra = widthExtra;
  // A framed label with no indent of its own is indented by its font's x.
  int textIndent = indent();
  // With an x 8 pixels wide and a margin of 1 the indent is 6. A wide margin can bring it to zero
  // or below, and then nothing is added.
  if (textIndent < 0 && frameWidth() != 0) textIndent = fontMetrics().horizontalAdvance(u'x') - 2 * margin();
  if (textIndent > 0) {
    const Qt::Alignment visual = QStyle::visualAlignment(Qt::LeftToRight, LabelAlignment(*this));
    // The indent counts only along an edge the text is aligned to; text centred both ways gets
    // none.
    if (visual & (Qt::AlignLeft | Qt::AlignRight)) widthExtra += textIndent;
    if (visual & (Qt::AlignTop | Qt::AlignBottom)) heightExtra += textIndent;
  }
  QSizeF size;
  if (!wordWrap()) size = document.SizeAt(-1);
  else if (width < 0) size = document.AdjustedSize();
  else size = document.SizeAt(std::max(width - widthExtra - contentsExtra.width(), 0));
  const QSize text(qCeil(size.width()), qCeil(size.height()));
  return (text + QSize(widthExtra, heightExtra) + contentsExtra).expandedTo(minimum);
}

QSize TWrapLabel::HintsMinimum(const TMeasured& now) const {
  // Only a change in what is measured renews the basis. If the least height goes from 20 to 50 and
  // nothing else changes, the hints are still worked out with 20.
  if (!hintsBasisKept_ || !(hintsBasis_ == now)) {
    hintsBasisKept_ = true;
    hintsBasis_ = now;
    hintsBasisMinimum_ = minimumSize();
  }
  return hintsBasisMinimum_;
}

// QLabel works both hints out together: the size at a width of the text's
// choosing, the height of unbroken lines and the width of the longest word.
void TWrapLabel::KeepHints(TKept& kept) const {
  // This comes before the early return because it also moves the basis on to the state now shown,
  // even when that state's hints are already kept.
  const QSize minimum = HintsMinimum(kept.Measured);
  if (kept.HintsKept && kept.HintsMinimum == minimum) return;
  if (MeasuresDocument()) {
    kept.SizeHint = DocumentSizeForWidth(kept, -1, minimum);
    const int oneLine = DocumentSizeForWidth(kept, QWIDGETSIZE_MAX, minimum).height();
    // The width asked is 0, which leaves the longest word to decide, though a least width still
    // widens it. The height never exceeds that of the size hint.
    kept.MinimumSizeHint =
        QSize(DocumentSizeForWidth(kept, 0, minimum).width(), std::min(oneLine, kept.SizeHint.height()));
  } else {
    kept.SizeHint = QLabel::sizeHint();
    kept.MinimumSizeHint = QLabel::minimumSizeHint();
  }
  kept.HintsMinimum = minimum;
  kept.HintsKept = true;
}

QSize TWrapLabel::sizeHint() const {
  if (FixedSize()) return minimumSize();
  // Polishing can change the font, and changeEvent then empties the ring, so it must happen before
  // an entry is looked up.
  ensurePolished();
  TKept& kept = KeptNow();
  KeepHints(kept);
  return kept.SizeHint;
}

QSize TWrapLabel::minimumSizeHint() const {
  if (FixedSize()) return minimumSize();
  ensurePolished();
  TKept& kept = KeptNow();
  KeepHints(kept);
  return kept.MinimumSizeHint;
}

int TWrapLabel::heightForWidth(int width) const {
  if (FixedSize()) return minimumHeight();
  TKept& kept = KeptNow();
  const QSize minimum = minimumSize();
  // The least size is part of the match because it both widens the layout and raises the resulting
  // height.
  const auto found = std::find_if(kept.Heights.begin(), kept.Heights.end(),
                                  [&](const THeight& h) { return h.Kept && h.Width == width && h.Minimum == minimum; });
  if (found != kept.Heights.end()) return found->Height;
  const int height =
      MeasuresDocument() ? DocumentSizeForWidth(kept, width, minimum).height() : QLabel::heightForWidth(width);
  kept.Heights[kept.NextHeight] = {true, width, minimum, height};
  kept.NextHeight = (kept.NextHeight + 1) % kKeptHeights;
  return height;
}

int TWrapLabel::TextHeightForWidth(int width) const {
  if (!MeasuresDocument()) return heightForWidth(width);
  // A least height of 0 keeps the final expandedTo from raising the result: text 32 high in a
  // label with a least height of 60 gives 32 here and 60 from heightForWidth. The least width
  // still applies.
  return DocumentSizeForWidth(KeptNow(), width, QSize(minimumWidth(), 0)).height();
}

bool TWrapLabel::PaintsDocument() const {
  const Qt::TextInteractionFlags unseen = Qt::LinksAccessibleByMouse;
  return MeasuresDocument() && (textInteractionFlags() & ~unseen) == Qt::NoTextInteraction &&
         !style()->inherits("QStyleSheetStyle");
}

QRectF TWrapLabel::DocumentRect() const {
  QRect rect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  int textIndent = indent();
  // Painting sets the text in by half an x less one margin, while measuring reserves a whole x
  // less two: for an x of 8 and a margin of 1, that is 3 here against 6 there.
  if (textIndent < 0 && frameWidth() != 0) textIndent = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
  const Qt::Alignment visual = QStyle::visualAlignment(Qt::LeftToRight, LabelAlignment(*this));
  if (textIndent > 0) {
    if (visual & Qt::AlignLeft) rect.setLeft(rect.left() + textIndent);
    if (visual & Qt::AlignRight) rect.setRight(rect.right() - textIndent);
    if (visual & Qt::AlignTop) rect.setTop(rect.top() + textIndent);
    if (visual & Qt::AlignBottom) rect.setBottom(rect.bottom() - textIndent);
  }
  return rect;
}

// QLabel paints its document at the document rectangle's width, placed by
// the vertical alignment and clipped to the rectangle, in the label's
// foreground colour.
void TWrapLabel::paintEvent(QPaintEvent* event) {
  if (!PaintsDocument()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  const QRectF rect = DocumentRect();
  QTextDocument& document = KeptDocument(KeptNow()).LaidOutAt(rect.width());
  const qreal textHeight = document.size().height();
  qreal below = 0;
  // In a rectangle 60 high, text 40 high moves down 10 when centred and 20 at the bottom. Text
  // taller than the rectangle starts at its top, so the overflow is cut off below.
  if (alignment() & Qt::AlignVCenter) below = std::max((rect.height() - textHeight) / 2, qreal(0));
  else if (alignment() & Qt::AlignBottom) below = std::max(rect.height() - textHeight, qreal(0));
  const QRectF placed = rect.translated(0, below).toAlignedRect();
  QStyleOption option;
  option.initFrom(this);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = option.palette;
  // The document layout draws plain text in the palette's Text colour, so the label's own
  // foreground role is copied into it. A disabled label keeps the palette's Text.
  if (foregroundRole() != QPalette::Text && isEnabled())
    context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
  painter.translate(placed.topLeft());
  // The painter has already been moved to the text's corner, so the clip is given relative to that
  // corner and starts at 0, 0.
  painter.setClipRect(placed.translated(-placed.x(), -placed.y()));
  document.documentLayout()->draw(&painter, context);
}

void TWrapLabel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    // The entries go before QLabel handles the event, so a size asked for during that handling
    // cannot get an outdated answer.
    case QEvent::ApplicationFontChange: Forget(); break;
    default: break;
  }
  QLabel::changeEvent(event);
}
