#include "app/lib/style/qt/wraplabel.h"

#include <QEvent>
#include <algorithm>

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

bool TWrapLabel::FixedSize() const { return minimumSize() == maximumSize(); }

TWrapLabel::TMeasured TWrapLabel::Measured() const {
  return {text(),       font(),     contentsMargins(), margin(),       indent(),     alignment(),
          textFormat(), wordWrap(), maximumSize(),     minimumWidth(), frameWidth(), sizePolicy()};
}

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
  kept_.fill(TKept{});
  nextKept_ = 0;
}

// QLabel works both hints out together.
void TWrapLabel::KeepHints(TKept& kept) const {
  if (kept.HintsKept) return;
  kept.SizeHint = QLabel::sizeHint();
  kept.MinimumSizeHint = QLabel::minimumSizeHint();
  kept.HintsKept = true;
}

QSize TWrapLabel::sizeHint() const {
  if (FixedSize()) return minimumSize();
  TKept& kept = KeptNow();
  KeepHints(kept);
  return kept.SizeHint;
}

QSize TWrapLabel::minimumSizeHint() const {
  if (FixedSize()) return minimumSize();
  TKept& kept = KeptNow();
  KeepHints(kept);
  return kept.MinimumSizeHint;
}

int TWrapLabel::heightForWidth(int width) const {
  if (FixedSize()) return minimumHeight();
  TKept& kept = KeptNow();
  const auto found = std::find_if(kept.Heights.begin(), kept.Heights.end(),
                                  [&](const THeight& h) { return h.Kept && h.Width == width; });
  if (found != kept.Heights.end()) return found->Height;
  const int height = QLabel::heightForWidth(width);
  kept.Heights[kept.NextHeight] = {true, width, height};
  kept.NextHeight = (kept.NextHeight + 1) % kKeptHeights;
  return height;
}

void TWrapLabel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationFontChange: Forget(); break;
    default: break;
  }
  QLabel::changeEvent(event);
}
