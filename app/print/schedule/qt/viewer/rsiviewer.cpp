/*
 * Shows laid-out schedule pages in a scroll area and passes most of the work to one renderer. The
 * setters store a value and hand it on; Rebuild then sets the zoom, lays out the pages for the
 * viewport and sets the scroll ranges, and paintEvent draws the part in view. Layout and painting
 * started by events run through Guarded, which turns exceptions into a single message. scrollBars_
 * also serves as the lock that keeps a layout from starting another, and errorShown_ is cleared
 * only by a layout that succeeds.
 */
#include "app/print/schedule/qt/viewer/rsiviewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/lib/entry/commands.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/screen/qt/smallscreen.h"
#include "app/print/schedule/qt/rsifonts.h"
#include "app/print/schedule/qt/viewer/rsizoom.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/messagerecords.h"

namespace {

constexpr std::int32_t kWheelLineUnits = 75;  // one wheel line in design units

// Gives 0 if there is no screen, for example before a display is attached.
std::int32_t PrimaryScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

}  // namespace

// zoomWidth_ is worked out from screenWidth_, so the order of these two members in the class
// matters. ApplyZoom(false) gives the renderer a usable scale before the first layout without
// looking at the zoom option.
TKBRSIViewer::TKBRSIViewer(QWidget* parent, std::int32_t screenWidth)
    : QAbstractScrollArea(parent),
      screenWidth_(screenWidth > 0 ? screenWidth : PrimaryScreenWidth()),
      zoomWidth_(RSIZoomWidth(screenWidth_)) {
  position_.ViewFlags = kScheduleView;
  ApplyZoom(false);
  setGeometry(0, 0, 80, 80);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
  // exposed area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The box is opened from the event loop, after the failing paint or resize has returned. With
  // the viewer as the timer's context, the call is dropped if the viewer is destroyed first.
  ShowErrorBox = [this](const QString& text) {
    QTimer::singleShot(0, this, [this, text] { QMessageBox::warning(this, QString(), text); });
  };
}

TKBRSIViewer::~TKBRSIViewer() = default;

HRESULT TKBRSIViewer::QueryInterface(const GUID& iid, void** object) {
  // The cast matters because the class has several bases: the IKBViewer part does not lie at the
  // address of the widget. No reference is counted, so the pointer is good only as long as the
  // widget lives.
  if (!object) return E_POINTER;
  *object = iid == IKBViewer::kIid || iid == IUnknown::kIid ? static_cast<IKBViewer*>(this) : nullptr;
  return *object ? S_OK : E_NOINTERFACE;
}

std::int64_t TKBRSIViewer::Perform(std::uint32_t message, std::int64_t, std::int64_t) {
  if (message != msg::kFormInfoChanged) return 0;
  UpdateFormInfo();
  return 1;
}

bool TKBRSIViewer::event(QEvent* event) {
  // Messages posted through the bus arrive as Qt events and are taken out first; everything else
  // goes the normal way.
  return messagebus::DeliverPosted(event, *this) || QAbstractScrollArea::event(event);
}

// ---- the page ----

void TKBRSIViewer::SetFormNumber(std::int16_t form) {
  // Setting the same number again does not read the definition; UpdateFormInfo must be called for
  // that.
  if (form == position_.FormNo) return;
  position_.FormNo = form;
  UpdateFormInfo();
}

// Without a client or form set the renderer gets a null definition. The language comes from
// ViewFlags at this moment, and SetViewFlags only stores its value, so a change of language takes
// effect at the next call.
void TKBRSIViewer::UpdateFormInfo() {
  IKBClient* client = render_.Client();
  IKBFormSet* formSet = client ? client->GetFormSet() : nullptr;
  const std::int32_t language =
      (position_.ViewFlags & kSecondaryLanguage) != 0 ? kSecondaryLanguageSet : kCurrentLanguageSet;
  render_.SetFormInfo(formSet ? formSet->GetFormInfo(position_.FormNo, language) : nullptr);
}

int32_t TKBRSIViewer::SetSlipNumber(int32_t slip) {
  position_.Slip = static_cast<std::uint16_t>(slip);
  render_.SetSlip(static_cast<std::int16_t>(slip));
  return slip;
}

void TKBRSIViewer::SetMaskCharMap(const MaskCharMap* map) {
  // Only the pointer is kept, here and for GetMaskCharMap, so the map must outlive its use by the
  // viewer.
  maskCharMap_ = map;
  render_.SetMaskCharMap(map);
}

void TKBRSIViewer::SetBooleanCaptions(const std::string& captions) {
  booleanCaptions_ = captions;
  render_.SetBooleanCaptions(captions);
}

void TKBRSIViewer::SetColor(int32_t value) {
  // The colour affects only the background fill, so a repaint is enough and no layout is needed.
  color_ = ToQColor(value, palette());
  viewport()->update();
}

void TKBRSIViewer::SetViewOptions(uint32_t value) {
  render_.SetViewOptions(value);
  Refresh();
}

void TKBRSIViewer::Refresh() {
  // Repaints even after a failed layout, since Guarded does not pass the error on.
  Guarded([this] { Rebuild(); });
  viewport()->update();
}

void TKBRSIViewer::GetCommandState(uint8_t, TCommandState& state) {
  // Cleared first, so without a client the caller gets a state of zeros and not its old contents.
  state = TCommandState{};
  if (IKBClient* client = render_.Client()) {
    TClientCapabilities capabilities{};
    client->GetCapabilities(capabilities);
    std::copy(capabilities.begin(), capabilities.end(), state.Bytes);
  }
}

void TKBRSIViewer::GetFormCaption(int32_t style, std::string& text) {
  text.clear();
  IKBClient* client = render_.Client();
  IKBFormSet* formSet = client ? client->GetFormSet() : nullptr;
  if (render_.FormInfo() && formSet)
    text = formSet->GetFormCaption(style, render_.FormInfo(), position_.Slip, 0, client);
}

// ---- layout and scrolling ----

void TKBRSIViewer::ApplyZoom(bool allowZoomed) {
  // Zooming needs both the caller's permission and the view option. The same factor goes to the
  // fonts and to both axes, so text and positions grow together.
  const std::int32_t zoom = RSIZoom(zoomWidth_, allowZoomed && (render_.ViewOptions() & voShowZoomed) != 0);
  render_.SetFontResolution(zoom);
  render_.SetScaleX(zoom, kZoomUnits);
  render_.SetScaleY(zoom, kZoomUnits);
}

void TKBRSIViewer::Rebuild() {
  // Either no bars are wanted or a layout is already running. SetRanges can make a bar appear,
  // which resizes the viewport and leads through resizeEvent back to here.
  if (scrollBars_ == kNoBars) return;
  // Bars coming or going resize the viewport; the rebuild that would start
  // then does nothing.
  const std::uint8_t bars = scrollBars_;
  scrollBars_ = kNoBars;
  try {
    // The zoom must be set before the page height, because ScaleY uses it.
    ApplyZoom(true);
    render_.SetPageHeight(render_.ScaleY(kDefaultPageHeight) + SmallScreenExtra(screenWidth_));
    render_.Build(viewport());
    const int width = viewport()->width();
    SetRanges(bars);
    // The vertical range is set after the horizontal one and may bring up a bar that narrows the
    // viewport. If a page 1000 wide just fitted and a bar takes 16, the horizontal range must
    // become 16 and not 0.
    if (viewport()->width() != width) SetRanges(bars);
  } catch (...) {
    // Without this the value would stay kNoBars and all later layouts would return at the first
    // line.
    scrollBars_ = bars;
    throw;
  }
  scrollBars_ = bars;
  errorShown_ = false;
}

// A page smaller than the viewport gives a range of 0 to 0. The steps are kept at 1 or more, and
// the font size is taken without its sign.
void TKBRSIViewer::SetRanges(std::uint8_t bars) {
  if (bars & kHorizontalBar) {
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(std::max(1, render_.GetFont(kRSIFontValue).GetAverageCharWidth()));
    bar->setRange(0, std::max(0, render_.PageWidth() - viewport()->width()));
  }
  if (bars & kVerticalBar) {
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::abs(render_.GetFont(kRSIFontValue).Size()) + 1);
    bar->setRange(0, std::max(0, render_.DocumentHeight() - viewport()->height()));
  }
}

std::int32_t TKBRSIViewer::ScrollX() const { return horizontalScrollBar()->value(); }
std::int32_t TKBRSIViewer::ScrollY() const { return verticalScrollBar()->value(); }

void TKBRSIViewer::ScrollTo(std::int32_t x, std::int32_t y) {
  // Callers may pass positions outside the range, such as a negative one from Page Up near the
  // top.
  if (x == ScrollX() && y == ScrollY()) return;
  horizontalScrollBar()->setValue(x);  // the bars clamp, then scroll the contents
  verticalScrollBar()->setValue(y);
}

// Moves the pixels already drawn; Qt then asks paintEvent for the newly exposed strip alone.
void TKBRSIViewer::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void TKBRSIViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new size can change the ranges, and exceptions must not escape into Qt's event dispatch.
  Guarded([this] { Rebuild(); });
  viewport()->update();
}

// ---- input ----

void TKBRSIViewer::PostToOwner(std::uint16_t command) { messagebus::Post(window(), msg::TMovementCommand{command}); }

void TKBRSIViewer::keyPressEvent(QKeyEvent* event) {
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const std::int32_t line = verticalScrollBar()->singleStep();
  switch (event->key()) {
    // Tab reaches this handler because focusNextPrevChild returns false; otherwise Qt would move
    // the focus. Shift+Tab usually arrives as Backtab, so both the key and the modifier are
    // checked.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Tab alone is taken and does nothing: there are no fields to move to.
      if (control) PostToOwner(shift || event->key() == Qt::Key_Backtab ? cmd::kPreviousTab : cmd::kNextTab);
      break;
    case Qt::Key_Escape: PostToOwner(cmd::kEscape); break;
    case Qt::Key_PageUp: ScrollTo(ScrollX(), ScrollY() - height()); break;
    case Qt::Key_PageDown: ScrollTo(ScrollX(), ScrollY() + height()); break;
    // The largest integer stands for the end; the bar clamps it to its maximum.
    case Qt::Key_End: ScrollTo(ScrollX(), std::numeric_limits<std::int32_t>::max()); break;
    case Qt::Key_Home: ScrollTo(ScrollX(), 0); break;
    case Qt::Key_Up: ScrollTo(ScrollX(), ScrollY() - line); break;
    case Qt::Key_Down: ScrollTo(ScrollX(), ScrollY() + line); break;
    default:
      // Not the scroll area's own keys: Left and Right leave the page where it is.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TKBRSIViewer::wheelEvent(QWheelEvent* event) {
  const int lines = QApplication::wheelScrollLines();
  if (lines <= 0) {
    event->ignore();
    return;
  }
  // Turning the wheel away from the user gives a positive delta and lowers the position. With
  // three lines to a notch and a scale of 1, one notch moves 3 * 75 + 1 = 226 pixels.
  const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  ScrollTo(ScrollX(), ScrollY() - notches * (lines * render_.ScaleY(kWheelLineUnits) + 1));
  event->accept();
}

// ---- painting ----

void TKBRSIViewer::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  // Filled before the painter is shifted, in viewport coordinates, and outside Guarded, so the
  // background is there even if drawing the page fails.
  painter.fillRect(area, color_.isValid() ? color_ : palette().color(QPalette::Base));
  Guarded([&] {
    // The renderer works in document coordinates. Scrolled down by 300, an exposed strip from 0 to
    // 50 is asked for as 300 to 350, and the shift brings it back to the top.
    painter.translate(-ScrollX(), -ScrollY());
    render_.Paint(painter, area.translated(ScrollX(), ScrollY()));
  });
}

void TKBRSIViewer::Guarded(const std::function<void()>& work) {
  // Only the first failure of a layout is shown; the next layout starts afresh.
  RunGuarded(work, [this](const QString& message) {
    // The mark is set before the box is called, because a box that runs its own event loop can
    // cause another paint that fails in the same way.
    if (errorShown_) return;
    errorShown_ = true;
    if (ShowErrorBox) ShowErrorBox(message);
  });
}
