/*
 * Answers height questions from a small ring of width and height pairs that holds for one snapshot
 * of the label's properties. Each question compares the snapshot first; changeEvent empties the
 * ring for changes the snapshot cannot show, such as a new style.
 */
#include "app/lib/qt/wraplabel.h"

#include <QEvent>
#include <algorithm>

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

bool TWrapLabel::FixedSize() const { return minimumSize() == maximumSize(); }

TWrapLabel::TMeasured TWrapLabel::Measured() const {
  return {text(), font(), contentsMargins(), margin(), indent(), alignment(), textFormat(), wordWrap(), maximumSize()};
}

void TWrapLabel::Forget() const {
  heights_.fill(THeight{});
  nextHeight_ = 0;
}

QSize TWrapLabel::sizeHint() const { return FixedSize() ? minimumSize() : QLabel::sizeHint(); }

QSize TWrapLabel::minimumSizeHint() const { return FixedSize() ? minimumSize() : QLabel::minimumSizeHint(); }

int TWrapLabel::heightForWidth(int width) const {
  if (FixedSize()) return minimumHeight();
  TMeasured now = Measured();
  if (!(now == measured_)) {
    measured_ = std::move(now);
    Forget();
  }
  // Kept tells a filled slot from an empty one, whose width of 0 would otherwise match a question
  // for width 0.
  const auto kept = std::find_if(heights_.begin(), heights_.end(), [&](const THeight& h) { return h.Kept && h.Width == width; });
  if (kept != heights_.end()) return kept->Height;
  const int height = QLabel::heightForWidth(width);
  heights_[nextHeight_] = {true, width, height};
  // A fifth width overwrites the oldest of the four.
  nextHeight_ = (nextHeight_ + 1) % kKeptHeights;
  return height;
}

void TWrapLabel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationFontChange:
      Forget();
      break;
    default:
      break;
  }
  QLabel::changeEvent(event);
}
