/*
 * Hosts a viewer's page in a Qt scroll area, turning Qt events into calls on the page's frames and
 * painting the part that shows. Setting a page lays it out at a zoom found from the wanted width,
 * or leaves that until the control shows. Mouse points are shifted by the scroll offset into page
 * coordinates, and keys go to the navigator unless help, a check box or the field editor takes
 * them. Frames can be freed by a layout, so work that spans one keeps a field's index and row and
 * looks the frame up again. Warnings and reloads travel as posted messages that Perform answers
 * later.
 */
#include "app/viewer/browser/htmlbrowser.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/htmledit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <algorithm>

#include "app/lib/entry/entrycontroller.h"
#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/events/qt/postedmessage.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/screen/qt/smallscreen.h"
#include "app/lib/sound/qt/soundplayer.h"
#include "app/viewer/browser/formcopy.h"
#include "app/viewer/browser/htmldrag.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/instantupdate.h"
#include "app/viewer/browser/recalculate.h"
#include "app/viewer/browser/zoom.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/scrollbarframe.h"
#include "app/viewer/view/contentbuilders.h"
#include "app/viewer/view/pagepainter.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagetypes.h"
#include "platform/exception.h"

namespace {

// Taken off the screen width along with the scroll bar when the constructor works out the default
// page width.
constexpr int32_t kScaleToWidthMargin = 15;
constexpr int32_t kDefaultWhiteBorder = 2;
constexpr int kRevealMs = 60;
// How long a check box must be held before its value starts to drag; a release before that stops
// the timer, so a plain click stays a click.
constexpr int kDragStartMs = 700;
constexpr uint16_t kEscapeCommand = 88;
constexpr int32_t kHighlighterColor = 0x00FFFF;  // yellow (0x00BBGGRR)
// The room kept round a highlighter mark scrolled into view, in pixels.
constexpr int32_t kHighlightViewMargin = 12;
constexpr int32_t kWatermarkLines = 30;
constexpr char kLockedText[] =
    "This return has been locked and should not be changed. If you must change this return, choose "
    "File|Properties and uncheck \"Locked\".";

// Packs Qt's modifiers into the bit set the viewer and navigator take. Modifiers other than Shift,
// Ctrl and Alt are dropped.
uint8_t ShiftByte(Qt::KeyboardModifiers modifiers) {
  uint8_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftKeyShift;
  if (modifiers & Qt::ControlModifier) shift |= kShiftKeyCtrl;
  if (modifiers & Qt::AltModifier) shift |= kShiftKeyAlt;
  return shift;
}

// Alt with a character: a mnemonic of the form around the page.
bool IsMnemonic(const QKeyEvent& event) {
  return (event.modifiers() & Qt::AltModifier) && !event.text().isEmpty() && event.text().at(0).isPrint();
}

// A key the page keeps from the window's shortcuts: Tab and the keys its
// key bindings turn into commands. Others (F9 of the auditor, Ctrl+S) reach
// the window's commands, as they would before any control saw them.
bool PageClaimsKey(const QKeyEvent& event, TKBController* controller) {
  const std::uint8_t key = TEditWidget::VirtualKey(event.key());
  if (key == 0 || IsMnemonic(event)) return false;
  // Without a controller there are no bindings to ask, so a key that has a virtual key and is no
  // mnemonic is claimed.
  if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || controller == nullptr) return true;
  return controller->CommandProcessor().ClaimsKey(key, TEditWidget::ShiftBits(event.modifiers()));
}

// A key bound to an enabled command of the window around the page (F8 the
// memo, Ctrl+F8 the tape, Ctrl+S save): the command takes it, not the page.
bool IsWindowCommandKey(const QWidget& page, const QKeyEvent& event) {
  const QKeySequence pressed(event.keyCombination());
  const QList<QAction*> actions = page.window()->findChildren<QAction*>();
  // Disabled actions are passed over, so a key whose command is off at the moment stays with the
  // page.
  return std::any_of(actions.begin(), actions.end(),
                     [&](const QAction* action) { return action->isEnabled() && action->shortcut() == pressed; });
}

}  // namespace

// The viewer's cursor numbers as Qt cursors: the hand over a link, the
// review-mark tools (7 to 10) as a cross, else the arrow.
Qt::CursorShape THTMLBrowser::CursorShape(int32_t cursor) {
  if (cursor == crHandPoint) return Qt::PointingHandCursor;
  if (cursor >= 7 && cursor <= 10) return Qt::CrossCursor;
  return Qt::ArrowCursor;
}

// The navigator is built on *viewer_, so the class must declare viewer_ before navigator_: members
// are initialised in the order of their declaration.
THTMLBrowser::THTMLBrowser(QWidget* parent)
    : QAbstractScrollArea(parent), viewer_(std::make_unique<THTMLViewer>()), navigator_(*viewer_, *this) {
  const QScreen* screen = QApplication::primaryScreen();
  const int32_t screenWidth = screen ? screen->geometry().width() : 1024;
  // On a screen 640 wide with a 17 pixel scroll bar this gives 640 - 17 - 15 = 608, and the zoom
  // below becomes 608 * 2 / 15 = 81. From a width of 750 up the zoom stays at its cap of 100.
  scaleToWidth_ = screenWidth - verticalScrollBar()->sizeHint().width() - kScaleToWidthMargin;
  AddContentBuilders(*viewer_);  // data, picture and chart frames
  viewer_->Settings.WhiteBorder = kDefaultWhiteBorder;
  zoom_ = std::min(scaleToWidth_ * 2 / 15, 100);  // ScaleToWidth / 7.5
  viewer_->SetScaleX(zoom_, kZoomUnits);
  viewer_->SetScaleY(zoom_, kZoomUnits);
  // The viewer reports page coordinates; taking the scroll offset off gives the viewport's own.
  viewer_->OnInvalidate = [this](const TFrameRect& r) {
    viewport()->update(r.Left - scroll_.X, r.Top - scroll_.Y, r.Width(), r.Height());
  };
  // Posted rather than shown here, so the message box opens after the refused write has returned
  // and not in the middle of it.
  viewer_->OnWriteLocked = [this] { messagebus::Post(this, msg::kLockedWarning, 0, 0); };
  // Rows scroll only when the focused entry may be left.
  viewer_->CanScrollRows = [this] {
    TBasicFrame* focused = viewer_->FocusedFrame;
    return !focused || ValidateEntry(focused, true);
  };
  // Uses repaint, which paints before it returns, where update would wait for the event loop.
  viewer_->OnUpdateNow = [this] { viewport()->repaint(); };
  viewer_->OnLinkMenu = [this](const THTMLObject* object, TBasicFrame* keyFrame, TFramePoint point) {
    LinkMenuAt(object, keyFrame, point);
  };
  viewer_->OnPageToScreen = [this](TFramePoint point, bool) {
    const QPoint global = viewport()->mapToGlobal(QPoint(point.X - scroll_.X, point.Y - scroll_.Y));
    return TFramePoint{global.x(), global.y()};
  };
  InstallCheckPainting();
  // The filter lets eventFilter set the bar's line step just before the bar handles the input that
  // needs it.
  verticalScrollBar()->installEventFilter(this);
  // The control starts out of the focus chain. A press on an interactive page, or taking the focus
  // back from the editor, raises the policy to StrongFocus.
  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  viewport()->setAcceptDrops(true);    // another field's value may be dropped on a field
  viewport()->setMouseTracking(true);  // the cursor, link hover and fly-overs follow a mouse with no button held
  setFrameShape(QFrame::NoFrame);
  setMinimumSize(kMinimumSide, kMinimumSide);
  resize(kDefaultSide, kDefaultSide);
  ShowInformation = [this](const QString& text) { QMessageBox::information(this, QString(), text); };
  ShowErrorBox = [this](const QString& text) { QMessageBox::critical(this, QString(), text); };
  PlaySound = [](const std::string& name) {
    if (!sounds::PlaySound(name)) QApplication::beep();
  };
  revealTimer_.setInterval(kRevealMs);
  // The repaint follows the last step too, so the points it revealed still get drawn after the
  // timer has stopped.
  connect(&revealTimer_, &QTimer::timeout, this, [this] {
    if (!highlighter_.RevealStep()) revealTimer_.stop();
    viewport()->update();
  });
  dragTimer_.setSingleShot(true);
  dragTimer_.setInterval(kDragStartMs);
  connect(&dragTimer_, &QTimer::timeout, this, [this] { StartDrag(); });
}

// The callbacks capture this, and viewer_ is destroyed after this body has run. They are cleared
// first so that nothing the viewer does on its way out calls into a half-destroyed control.
THTMLBrowser::~THTMLBrowser() {
  DisarmFlyOver();
  viewer_->OnInvalidate = nullptr;
  viewer_->OnWriteLocked = nullptr;
  viewer_->CanScrollRows = nullptr;
  viewer_->OnUpdateNow = nullptr;
  viewer_->OnLinkMenu = nullptr;
  viewer_->OnPageToScreen = nullptr;
}

void THTMLBrowser::Guarded(const std::function<void()>& work) { RunGuarded(work, ShowErrorBox); }

bool THTMLBrowser::Interactive() const { return viewer_->Page() && viewer_->Page()->Interactive; }

// ---- the page ----

namespace {

// Marks a layout under way: frames may be freed, so leaving the field being
// edited posts nothing.
struct TRebuilding {
  // A count and not a flag, because layouts nest: SetHTMLData holds one while UpdateLayout takes
  // another, so it goes 1, 2, 1, 0. ReopenEditor does nothing while it is above zero.
  explicit TRebuilding(int& count) : count_(count) { ++count_; }
  ~TRebuilding() { --count_; }
  // A copy would count down a second time on its destruction and end the guard too early.
  TRebuilding(const TRebuilding&) = delete;
  TRebuilding& operator=(const TRebuilding&) = delete;
  int& count_;
};

}  // namespace

// Lets go of everything that points into the old page (focus, hover, capture, drag, link) before
// the viewer gets the new one, since those frames and objects may not outlive the change.
void THTMLBrowser::SetHTMLData(THTMLData* page) {
  const TRebuilding rebuilding(rebuilding_);
  adapter_.PageShown();
  navigator_.SetFocusFrame(nullptr, smWithContext, false);
  viewer_->SetHoverLink(nullptr, nullptr);
  viewer_->CaptureFrame = nullptr;
  keyFrame_ = nullptr;
  dragFrame_ = {};
  hoverField_ = {};  // an armed fly-over belongs to the frames of before
  linkObject_ = nullptr;
  linkRecord_.reset();  // a record of another page
  // A page set while the control is hidden (a form tab behind another) is
  // laid out when it shows or when its layout is first read.
  layoutPending_ = false;
  Guarded([&] {
    viewer_->SetData(page);
    // Set after SetData and before UpdateLayout, which returns at once while it is true. A hidden
    // page is therefore stored but not laid out until EnsureLaidOut runs.
    layoutPending_ = page != nullptr && !isVisible();
    UpdateLayout();
  });
  // The offset is reset by hand as well, because a bar that already stands at 0 reports no change.
  scroll_ = {};
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void THTMLBrowser::SetScaleToWidth(int32_t width) {
  if (width == scaleToWidth_) return;
  scaleToWidth_ = width;
  UpdateLayout();
}

void THTMLBrowser::SetFitToWidth(bool fit) {
  if (fit == fitToWidth_) return;
  fitToWidth_ = fit;
  UpdateLayout();
}

// The width the page may take: the control's less its frame, a vertical
// scroll bar (shown or not, so the zoom does not flip as it comes and goes)
// and the white border on either side.
int32_t THTMLBrowser::FitWidth() const {
  // For a control 800 wide without a frame, a 17 pixel bar and a border of 2, the page may take
  // 800 - 0 - 17 - 4 = 779.
  return width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) -
         2 * viewer_->Settings.WhiteBorder;
}

void THTMLBrowser::SetMessage(const QString& text) {
  message_ = text;
  viewport()->update();
}

int32_t THTMLBrowser::ViewWidth() const { return viewport()->width(); }
int32_t THTMLBrowser::ViewHeight() const { return viewport()->height(); }

// Called by whatever needs a finished layout, such as painting, scrolling, copying and
// highlighting. The flag must fall before UpdateLayout, which would otherwise return without doing
// anything.
void THTMLBrowser::EnsureLaidOut() {
  if (!layoutPending_) return;
  layoutPending_ = false;
  Guarded([&] { UpdateLayout(); });
  viewport()->update();
}

TPagePosition THTMLBrowser::ShownPage() const {
  TPagePosition position;
  position.FormNo = viewer_->FormNumber;
  position.Slip = static_cast<uint16_t>(viewer_->Slip());
  position.ViewFlags = viewer_->Settings.FormFlags;
  return position;
}

// Works the zoom out afresh from the page's width, so a page that LayOutFitted made smaller can
// grow again when there is more room. Returns the page, or null when none is set.
const THTMLData* THTMLBrowser::ScaleForPage() {
  const THTMLData* page = viewer_->Page();
  if (page) zoom_ = PageZoom(page->PageWidth, scaleToWidth_, viewer_->HasOption(voShowZoomed));
  // Fitting can lower the zoom but not raise it: a page that already fits keeps the zoom found
  // above.
  if (page && fitToWidth_) zoom_ = std::min(zoom_, ZoomToFit(page->PageWidth, FitWidth()));
  ApplyZoom(page);
  return page;
}

void THTMLBrowser::ApplyZoom(const THTMLData* page) {
  viewer_->SetScaleX(zoom_, kZoomUnits);
  viewer_->SetScaleY(zoom_, kZoomUnits);
  const QScreen* screen = QApplication::primaryScreen();
  const int32_t extra = screen ? SmallScreenExtra(screen->geometry().width()) : 0;
  // ScaleY uses the scale set at the top of this method, so the height in pixels has to come last.
  // A null page or one without a height takes the default height.
  viewer_->Settings.PageHeightPixels =
      viewer_->ScaleY(page && page->PageHeight > 0 ? page->PageHeight : kDefaultPageHeight) + extra;
}

// Text does not shrink in step with the zoom (a font has whole pixel sizes):
// a page fitted to the pane's width may come out a few pixels wider. It is
// laid out smaller until it fits, so the pane never scrolls sideways.
void THTMLBrowser::LayOutFitted(const THTMLData* page) {
  viewer_->LayoutForWidth(viewport(), ViewWidth());
  // The width beside a vertical scroll bar, shown or not (as FitWidth).
  const int32_t room = FitWidth() + 2 * viewer_->Settings.WhiteBorder;
  // Each round lowers the zoom by one and lays the whole page out again. With 783 pixels of room,
  // a page that comes out 786 wide goes round until its right edge is at 783 or less, or until the
  // smallest fitting zoom is reached, where it may stay wider.
  while (fitToWidth_ && viewer_->Bounds.Right > room && zoom_ > kMinFitZoom) {
    --zoom_;
    ApplyZoom(page);
    viewer_->LayoutForWidth(viewport(), ViewWidth());
  }
}

// Lays the page out at the present size and zoom and puts the focus back. The focused field is
// kept as index and row and dropped before the layout, because its frame may be freed; afterwards
// the navigator finds the frame that now stands for it.
void THTMLBrowser::UpdateLayout() {
  if (layoutPending_) return;  // the first show lays the page out at its size then
  const TRebuilding rebuilding(rebuilding_);
  keyFrame_ = nullptr;  // the layout may build the frame tree anew
  TBasicFrame* focused = viewer_->FocusedFrame;
  const int32_t index = focused ? focused->Index : -1, row = focused ? focused->GetRow() : 0;
  navigator_.SetFocusFrame(nullptr, smNone, false);
  const THTMLData* page = ScaleForPage();
  if (!page) return;
  LayOutFitted(page);
  // The range is what hangs over the view: bounds 900 high in a view of 600 give 0 to 300, and a
  // page that fits gives 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(viewer_->Bounds.Right - ViewWidth(), 0));
  horizontalScrollBar()->setPageStep(ViewWidth());
  verticalScrollBar()->setRange(0, std::max(viewer_->Bounds.Bottom - ViewHeight(), 0));
  verticalScrollBar()->setPageStep(ViewHeight());
  lineStepStale_ = true;
  // Brings the old place within the new ranges, as a smaller page may end above it.
  ScrollTo(scroll_.X, scroll_.Y);
  if (index > 0) {
    navigator_.SetFocusFrame(navigator_.Find(index, row), smNone, false);
  } else if (adapter_.NewPage) {
    // A new page only notes its first field in cursor order here, without focusing it. NewPage is
    // then cleared, so later layouts such as a resize do not overwrite the remembered field.
    TBasicFrame* first = ::NextInOrder(viewer_->CursorMatrix, nullptr, sdForward, true);
    adapter_.RememberedField = first ? first->Index : -1;
    adapter_.RememberedRow = 0;
    adapter_.NewPage = false;
  }
}

// Throws the frames away and builds them again from the same page, keeping the focus by index and
// row. The focus is dropped before UpdateLayout, which then has nothing to restore, so it is set
// at the end here.
void THTMLBrowser::Rebuild() {
  const TRebuilding rebuilding(rebuilding_);
  viewer_->SetHoverLink(nullptr, nullptr);
  viewer_->CaptureFrame = nullptr;
  keyFrame_ = nullptr;
  dragFrame_ = {};
  hoverField_ = {};  // an armed fly-over belongs to the frames of before
  linkObject_ = nullptr;
  TBasicFrame* focused = viewer_->FocusedFrame;
  int32_t index = -1, row = 0;
  if (auto* field = dynamic_cast<TBasicFieldFrame*>(focused)) {
    index = field->Index;
    row = field->GetRow();
    if (row > 0 && viewer_->Client()) {
      const int32_t count = viewer_->Client()->GetRowCount(field->FieldRef.Form, viewer_->Slip());
      // The rows may have become fewer: row 5 of a group with 3 rows left becomes row 2, and with
      // no rows left it becomes 0.
      if (row >= count) row = std::max(count - 1, 0);
    }
  }
  navigator_.SetFocusFrame(nullptr, smNone, false);
  errorText_.clear();
  Guarded([&] {
    viewer_->Clear();
    UpdateLayout();
  });
  viewport()->update();
  if (index >= 0) navigator_.FocusFrame(navigator_.Find(index, row));
}

void THTMLBrowser::Refresh() {
  Guarded([&] {
    viewer_->LoadData();
    const bool wasLocked = viewer_->Locked();
    viewer_->SetSlip(viewer_->Slip());  // re-reads whether the form is locked
    // Only when the reevaluation asks for it is the page rebuilt; otherwise the frames stay and
    // show the data just loaded.
    if (viewer_->Reevaluate()) {
      Rebuild();
    } else {
      ++reloadEpoch_;  // queued reloads of the focused field are dropped
    }
    // A lock that came or went changes no frame by itself, so the view is repainted for it here.
    if (wasLocked != viewer_->Locked()) viewport()->update();
  });
}

void THTMLBrowser::PostFocusedReload(bool reload) {
  // The message carries the current epoch. If it was posted at epoch 4 and a Refresh that kept the
  // frames has made it 5, Perform finds the numbers differ and drops the reload.
  messagebus::Post(this, msg::kReloadFocused, reload ? 1 : 0, reloadEpoch_);
}

// ---- scrolling ----

void THTMLBrowser::ScrollTo(int32_t x, int32_t y) {
  EnsureLaidOut();
  // Callers may pass any value: INT32_MAX for the end, or a negative one after a step past the
  // top. Both end up within the bar's range.
  x = std::max(std::min(x, horizontalScrollBar()->maximum()), 0);
  y = std::max(std::min(y, verticalScrollBar()->maximum()), 0);
  if (x == scroll_.X && y == scroll_.Y) return;
  CloseFlyOver();
  MoveContentTo({x, y});
  {
    // The bars follow; their own report of the move is this one.
    const QSignalBlocker horizontal(horizontalScrollBar());
    // With the signals live, the horizontal bar would report its new x together with the vertical
    // bar's old y, and scrollContentsBy would move the page back to that y for a moment.
    const QSignalBlocker vertical(verticalScrollBar());
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
  }
}

// The bars' positions are read instead of adding up the deltas, so scroll_ cannot drift away from
// what the bars show.
void THTMLBrowser::scrollContentsBy(int, int) {
  MoveContentTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

// The page moves under the view, and the field editor with it: it stays
// over its field, as a child window moves with the content it lies on.
void THTMLBrowser::MoveContentTo(TFramePoint scroll) {
  // The shift is the old offset less the new one: scrolling from 100 down to 130 gives -30, and
  // the editor moves up by 30 with its field.
  const QPoint by(scroll_.X - scroll.X, scroll_.Y - scroll.Y);
  scroll_ = scroll;
  if (editor_ != nullptr && !by.isNull()) editor_->move(editor_->pos() + by);
  viewport()->update();
}

void THTMLBrowser::ScrollRectIntoView(const TFrameRect& r) {
  EnsureLaidOut();
  int32_t x = scroll_.X, y = scroll_.Y;
  // The far edge is checked first and the near edge second, so the near edge wins when the
  // rectangle is larger than the view. In a view 600 high at 0, a rectangle from 500 to 1300 first
  // gives 700, then 500, and its top shows.
  if (r.Bottom > y + ViewHeight()) y = r.Bottom - ViewHeight();
  if (r.Top < y) y = r.Top;
  if (r.Right > x + ViewWidth()) x = r.Right - ViewWidth();
  if (r.Left < x) x = r.Left;
  ScrollTo(x, y);
}

void THTMLBrowser::ScrollKey(int key) {
  const int32_t line = viewer_->GetFont(0).GetLineHeight() + 1;
  switch (key) {
    case Qt::Key_PageUp: ScrollTo(scroll_.X, scroll_.Y - height()); break;
    case Qt::Key_PageDown: ScrollTo(scroll_.X, scroll_.Y + height()); break;
    // INT32_MAX stands for the end of the page; ScrollTo cuts it down to the bar's maximum.
    case Qt::Key_End: ScrollTo(scroll_.X, INT32_MAX); break;
    case Qt::Key_Home: ScrollTo(scroll_.X, 0); break;
    case Qt::Key_Up: ScrollTo(scroll_.X, scroll_.Y - line); break;
    case Qt::Key_Down: ScrollTo(scroll_.X, scroll_.Y + line); break;
    default: break;
  }
}

void THTMLBrowser::wheelEvent(QWheelEvent* event) {
  const int lines = QApplication::wheelScrollLines();
  // Qt reports 120 for one notch, positive when the wheel turns away from the user, hence the
  // minus below. With 3 lines of height 14 the step is 43, so a delta of 240 moves the view up by
  // 86.
  const int notches = event->angleDelta().y() / 120;
  if (lines <= 0 || notches == 0) return;
  const int32_t step = viewer_->GetFont(0).GetLineHeight() * lines + 1;
  ScrollTo(scroll_.X, scroll_.Y - notches * step);
  event->accept();
}

void THTMLBrowser::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The fitted zoom and the scroll ranges both depend on the control's size, so a resize needs a
  // full layout and not just a repaint.
  Guarded([&] { UpdateLayout(); });
  viewport()->update();
}

// ---- painting ----

void THTMLBrowser::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  EnsureLaidOut();
}

// Paints from the bottom up: background, message, page, highlighter, focus rectangle. The
// highlighter must follow the page, since its strokes are combined with what is already there.
void THTMLBrowser::paintEvent(QPaintEvent* event) {
  EnsureLaidOut();  // a hidden control may be drawn (grabbed) without being shown
  QPainter painter(viewport());
  const QRect clip = event->rect();
  const THTMLData* page = viewer_->Page();
  const QColor own = ToQColor(color_, palette());
  if (!page) {
    painter.fillRect(clip, own);
    return;
  }
  // A page without a background colour of its own takes the control's colour.
  const int32_t back = viewer_->GetColor(page->BackColor);
  painter.fillRect(clip, back == kNoColor ? own : ToQColor(back, palette()));
  // From here on drawing is in page coordinates, while the clip is still in those of the viewport.
  painter.translate(-scroll_.X, -scroll_.Y);
  if (!message_.isEmpty()) {
    painter.save();
    QFont font("Times New Roman", 90, QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    const int h = QFontMetrics(font).height();
    // Repeats the message down the page at every second line height, each turned 45 degrees: with
    // a height of 120 the lines start at 240, 480 and so on. It is drawn before the page, so the
    // page's contents lie over it.
    for (int i = 1; i <= kWatermarkLines; ++i) {
      painter.save();
      painter.translate(10, i * 2 * h);
      painter.rotate(-45);
      painter.drawText(0, 0, message_);
      painter.restore();
    }
    painter.restore();
  }
  // QRect's right and bottom are the last pixels inside, while the page's rectangles end one past
  // them. A clip 10 wide from 0 has right() 9, and the added 1 makes the edge 10.
  const TFrameRect rect{clip.left() + scroll_.X, clip.top() + scroll_.Y, clip.right() + 1 + scroll_.X,
                        clip.bottom() + 1 + scroll_.Y};
  Guarded([&] { PaintPage(*viewer_, painter, rect); });
  PaintHighlighter(painter, highlighter_);
  if (!focusRect_.IsEmpty()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(focusRect_.Left, focusRect_.Top, focusRect_.Width(), focusRect_.Height());
    option.backgroundColor = Qt::white;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

// Both the old and the new place are repainted, with a pixel more on each side, so no trace of the
// old rectangle stays behind. An empty rectangle takes the mark away.
void THTMLBrowser::SetFocusRect(const TFrameRect& rect) {
  auto invalidate = [this](const TFrameRect& r) {
    if (!r.IsEmpty()) viewport()->update(r.Left - scroll_.X - 1, r.Top - scroll_.Y - 1, r.Width() + 2, r.Height() + 2);
  };
  invalidate(focusRect_);
  focusRect_ = rect;
  invalidate(focusRect_);
}

// ---- keys and mouse ----

bool THTMLBrowser::event(QEvent* event) {
  if (messagebus::DeliverPosted(event, *this)) return true;
  if (event->type() == QEvent::ShortcutOverride) {
    // Tab and the arrows belong to the page, not to the dialog's focus chain.
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override tells Qt to send the key as an ordinary key press instead of running
    // a shortcut.
    if (Interactive() && PageClaimsKey(*key, controller_) && !IsWindowCommandKey(*this, *key)) event->accept();
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Handled before the base class, whose event method would use Tab to move the focus to another
    // widget.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool THTMLBrowser::eventFilter(QObject* watched, QEvent* event) {
  // A key typed in the editor counts as the user having chosen the field. F1 does not, as it asks
  // for help and leaves the field as it is.
  if (watched == editor_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
    adapter_.FieldChosen = true;
  // The filter runs before the bar sees the event, so the step is right by the time the bar uses
  // it.
  if (watched == verticalScrollBar()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::ContextMenu: Guarded([&] { SetLineStep(); }); break;
      default: break;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void THTMLBrowser::SetLineStep() {
  // UpdateLayout marks the step stale because the zoom may have changed the font. The font is
  // asked for its height only when the bar is about to be used, and once for each layout.
  if (!lineStepStale_) return;
  lineStepStale_ = false;
  verticalScrollBar()->setSingleStep(viewer_->GetFont(0).GetLineHeight() + 1);
}

// Tries the takers in a fixed order: help, the plain scrolling of a page that is not interactive,
// mnemonics, Escape in the editor, check boxes, and last the navigator. Events marked ignored go
// on to the parent widget.
void THTMLBrowser::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  keyFrame_ = dynamic_cast<TBasicFieldFrame*>(viewer_->FocusedFrame);
  if (key != Qt::Key_F1) adapter_.FieldChosen = true;
  if (key == Qt::Key_F1) {
    // An empty rectangle means that no stroke is waiting to begin.
    strokeStart_ = {};  // a stroke about to begin is dropped
    stroking_ = false;
    // The page's help (Shift: the form's) is followed as a help link.
    if (!viewer_->Settings.DialogMode) FollowLink(HelpLink(event->modifiers() & Qt::ShiftModifier), viewer_->Slip(), 0);
    return;
  }
  if (!Interactive()) {
    // A page that takes no input has nothing to cancel, so Escape is passed to the owning window
    // as a command.
    if (key == Qt::Key_Escape) {
      PostToOwner({kEscapeCommand});
      return;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home ||
        key == Qt::Key_Up || key == Qt::Key_Down) {
      ScrollKey(key);
      return;
    }
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (IsMnemonic(*event)) {
    event->ignore();  // Alt+character: the form's mnemonics
    return;
  }
  if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && editor_ && editor_->hasFocus()) {
    // Escape takes back what was typed: the field shows its stored value.
    RestoreStoredValue();
    event->accept();
    return;
  }
  // Check boxes get the key before the navigator does, and only when no modifier is held.
  if (event->modifiers() == Qt::NoModifier && CheckKey(key)) {
    event->accept();
    return;
  }
  uint8_t shift = ShiftByte(event->modifiers());
  // Qt gives Shift+Tab a key code of its own. The shift bit is set here so that it still reads as
  // Tab with Shift, even if the modifiers do not say so.
  if (key == Qt::Key_Backtab) shift |= kShiftKeyShift;
  const uint8_t virtualKey = TEditWidget::VirtualKey(key);
  if (virtualKey == 0) {
    event->ignore();  // characters and other keys: the field editor's (or the form's mnemonics)
    return;
  }
  Guarded([&] { navigator_.KeyDown(virtualKey, shift, controller_ ? &controller_->CommandProcessor() : nullptr); });
  event->accept();
}

// The reverse of the shift used in painting: a press at y 20 with the page scrolled by 300 is at
// 320 on the page.
TFramePoint THTMLBrowser::PagePoint(const QMouseEvent& event) const {
  const QPoint p = event.position().toPoint();
  return {p.x() + scroll_.X, p.y() + scroll_.Y};
}

void THTMLBrowser::AddStrokePoint(TFramePoint point, int32_t color) {
  highlighter_.Points.push_back({point.X, point.Y, color, kPenMask});
  // A stroke drawn by hand shows at once, so all points count as revealed. Marks made by
  // HighlightFields are left to the timer instead.
  highlighter_.Revealed = highlighter_.Points.size();
  viewport()->update();
}

TBasicFrame* THTMLBrowser::MouseTarget(TFramePoint point) const {
  // A frame that has captured the mouse gets its events wherever the pointer is, even outside the
  // frame.
  if (viewer_->CaptureFrame) return viewer_->CaptureFrame;
  if (!viewer_->Page()) return nullptr;
  return viewer_->FrameAt(viewer_->PageToFrame(point));
}

namespace {

TMouseButton ButtonOf(Qt::MouseButton button) {
  return button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
}

}  // namespace

// Climbs to the nearest MDI window around the control and makes it the active one, then stops. A
// control outside an MDI area is left alone.
void THTMLBrowser::ActivateOwnForm() {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    auto* child = qobject_cast<QMdiSubWindow*>(w);
    if (!child) continue;
    if (QMdiArea* area = child->mdiArea(); area && area->activeSubWindow() != child) area->setActiveSubWindow(child);
    return;
  }
}

void THTMLBrowser::mousePressEvent(QMouseEvent* event) {
  ActivateOwnForm();
  if (!HasKeyboardFocus() && Interactive()) {
    // While this is set, focusOutEvent ignores a loss of focus, so taking the focus here is not
    // mistaken for the user leaving the control.
    takingFocus_ = true;
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::MouseFocusReason);
    takingFocus_ = false;
  }
  MousePressAt(PagePoint(*event), event->button(), event->type() == QEvent::MouseButtonDblClick);
}

void THTMLBrowser::MousePressAt(TFramePoint point, Qt::MouseButton button, bool doubleClick) {
  strokeStart_ = {};
  // The right button may begin a stroke; the field under it still takes the press.
  if (button == Qt::RightButton && viewer_->HasOption(voRightButtonHighlighter))
    strokeStart_ = {point.X - 2, point.Y - 2, point.X + 3, point.Y + 3};
  Guarded([&] {
    TBasicFrame* frame = MouseTarget(point);
    if (!frame) return;
    // A scroll bar inside the page takes the press with whichever button, before fields and links
    // are considered.
    if (auto* bar = dynamic_cast<TScrollBarFrame*>(frame)) {
      const TFramePoint p = bar->PageToFrame(point);
      bar->MouseDown(ButtonOf(button), p.X, p.Y);
      return;
    }
    if (button == Qt::RightButton) {
      FieldRightPress(*frame);
      return;
    }
    if (button != Qt::LeftButton) return;
    frame = ClickTarget(frame, point);
    if (auto* check = dynamic_cast<TCheckFrame*>(frame)) {
      // A check box may be dragged to another field: the drag starts after a while.
      DragText = check->GetFieldText(true);
      // Kept as index and row, not as a pointer, so it does not dangle if the page is rebuilt
      // while the button is down.
      dragFrame_ = {check->Index, check->GetRow()};
      dragTimer_.start();
    }
    if (!dynamic_cast<TBasicFieldFrame*>(frame)) {
      adapter_.FieldChosen = false;  // the user pointed at the page, not at a box
      ClickLink(*frame, point);
      return;
    }
    const bool focusable = frame->CanFocus();
    // Once true it stays true here: pressing a field that cannot take the focus does not undo an
    // earlier choice.
    adapter_.FieldChosen = adapter_.FieldChosen || focusable;
    // A different field is focused and scrolled into view. The field that already has the focus
    // only gets its editor back if that was closed.
    if (focusable && frame != viewer_->FocusedFrame) navigator_.SetFocusFrame(frame, smIntoView, true);
    else if (focusable) ReopenEditor();
    // Focusing may have rebuilt the page (Frame freed): the focused frame is asked again.
    TBasicFrame* clicked = focusable ? viewer_->FocusedFrame : frame;
    if (clicked && FieldClicked(*clicked, point)) return;
    CheckPress(point, doubleClick);
  });
}

void THTMLBrowser::mouseMoveEvent(QMouseEvent* event) {
  MouseMoveAt(PagePoint(*event), event->buttons(), event->modifiers(), true);
}

void THTMLBrowser::MouseMoveAt(TFramePoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                               bool setCursor) {
  const uint32_t shift = ShiftByte(modifiers);
  // The stroke begins once the pointer leaves the small square round the press, so a right click
  // with a slight tremble is still a click.
  if (!strokeStart_.IsEmpty() && !strokeStart_.Contains(point)) {
    // The middle of the square is the point first pressed: a press at 100 gave 98 to 103, and 201
    // / 2 is 100 again. The stroke therefore starts there and not where the pointer left the
    // square.
    const TFramePoint centre{(strokeStart_.Left + strokeStart_.Right) / 2,
                             (strokeStart_.Top + strokeStart_.Bottom) / 2};
    strokeStart_ = {};
    stroking_ = true;
    AddStrokePoint(centre, kHighlighterColor);
    AddStrokePoint(point, kContinueStroke);
    return;
  }
  if (stroking_) {
    // If the button is no longer down, the release went elsewhere; the stroke ends without another
    // point.
    if (buttons & Qt::RightButton) AddStrokePoint(point, kContinueStroke);
    else stroking_ = false;
    return;
  }
  Guarded([&] {
    if (!viewer_->Page()) return;
    if (setCursor) {
      // The editor sets its own cursor and arms its field's fly-over itself.
      viewport()->setCursor(CursorShape(viewer_->GetCursor(shift, viewer_->PageToFrame(point))));
      if (auto* field = dynamic_cast<TBasicFieldFrame*>(MouseTarget(point))) ArmFieldFlyOver(*field);
    }
    // A check box that is following the mouse takes the move before any captured or hovered frame.
    if (CheckMove(point)) return;
    TBasicFrame* captured = viewer_->CaptureFrame;
    // Scroll bars have a MouseMove without the shift state, so they are told apart from other
    // captured frames.
    if (auto* bar = dynamic_cast<TScrollBarFrame*>(captured)) {
      const TFramePoint p = bar->PageToFrame(point);
      bar->MouseMove(p.X, p.Y);
    } else if (captured) {
      captured->MouseMove(shift, captured->PageToFrame(point));
    } else {
      viewer_->MouseMove(shift, viewer_->PageToFrame(point));
    }
  });
}

void THTMLBrowser::mouseReleaseEvent(QMouseEvent* event) { MouseReleaseAt(PagePoint(*event), event->button()); }

void THTMLBrowser::MouseReleaseAt(TFramePoint point, Qt::MouseButton button) {
  dragTimer_.stop();
  // A release that ends a stroke stops here, so drawing does not also open the link menu.
  if (stroking_) {
    if (button == Qt::RightButton) AddStrokePoint(point, kContinueStroke);
    stroking_ = false;
    return;
  }
  strokeStart_ = {};
  Guarded([&] {
    TBasicFrame* frame = MouseTarget(point);
    if (!frame) return;
    if (auto* bar = dynamic_cast<TScrollBarFrame*>(frame)) {
      const TFramePoint p = bar->PageToFrame(point);
      bar->MouseUp(ButtonOf(button), p.X, p.Y);
      return;
    }
    if (CheckRelease(point, button == Qt::LeftButton)) return;
    // The menu is for the right button alone, and only when the field's own handling of the
    // release lets it go on.
    if (!FieldReleased(*frame) || button != Qt::RightButton) return;
    // The link menu of the object under the point, or of the frame's own object.
    const TFramePoint p = frame->PageToFrame(point);
    const THTMLObject* object = dynamic_cast<TTextFrame*>(frame) ? frame->ObjectAt(p).Object : nullptr;
    viewer_->PopupLinkMenu(object, frame, p);
  });
}

void THTMLBrowser::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  // The hovered frame is asked for before the hover link is cleared, so that it can be redrawn
  // without its highlight.
  if (TBasicFrame* hover = viewer_->HoverFrame()) hover->InvalidateFrame();
  viewer_->SetHoverLink(nullptr, nullptr);
}

void THTMLBrowser::StartDrag() {
  if (DragText.empty()) return;
  CloseFlyOver();
  THTMLDragObject object = TextDragObject(DragText, viewer_->FormSet(), font());
  auto* drag = new QDrag(this);
  // The picture must be taken before the next line moves the object into the mime data.
  drag->setPixmap(object.DragImages[0]);
  drag->setMimeData(new THTMLDragMime(std::move(object)));
  // Copying is the only action offered, so a drop leaves the field it came from unchanged.
  drag->exec(Qt::CopyAction);
}

// ---- focus ----

void THTMLBrowser::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The focus is only passing between the page and its editor; opening the editor again here would
  // undo the hand-over.
  if (editorHandOff_) return;
  Guarded([&] { adapter_.ControlFocused(); });
  ReopenEditor();
}

void THTMLBrowser::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // The focus going to the browser's own editor or a pop-up stays in the control.
  if (takingFocus_ || editorHandOff_ || event->reason() == Qt::PopupFocusReason ||
      (editor_ && QApplication::focusWidget() == editor_))
    return;
  // When the watcher takes the event, leaving the field is put off to the callback it was given.
  if (menuBarKeys_.Watch(*event, *this, [this](QWidget*) { FocusLeftControl(); })) return;
  FocusLeftControl();
}

// The editor must be visible as well as tied to this frame, since a hidden one may still point at
// it.
bool THTMLBrowser::EditorOpenOn(const TBasicFrame& frame) const {
  return editor_ && editor_->isVisible() && editor_->Frame == &frame;
}

void THTMLBrowser::ReopenEditor() {
  auto* field = dynamic_cast<TFieldFrame*>(viewer_->FocusedFrame);
  if (!field || rebuilding_ > 0) return;
  if (!EditorOpenOn(*field)) {
    Guarded([&] { FocusField(); });
  } else if (hasFocus()) {
    // The keys go to the open editor, never to the page under it.
    editorHandOff_ = true;
    // With the hand-off flag set, focusOutEvent returns early; otherwise moving the focus into the
    // editor would count as leaving the control and take the focus from the field.
    editor_->setFocus(Qt::OtherFocusReason);
    editorHandOff_ = false;
  }
}

bool THTMLBrowser::HasKeyboardFocus() const { return hasFocus() || (editor_ && editor_->hasFocus()); }

// Moves the focus from the editor to the page itself. The flag keeps focusInEvent from opening the
// editor again straight away.
void THTMLBrowser::ReclaimFocusFromEditor() {
  if (!editor_ || !editor_->hasFocus()) return;
  editorHandOff_ = true;
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
  editorHandOff_ = false;
}

void THTMLBrowser::FocusLeftControl() {
  TBasicFrame* focused = viewer_->FocusedFrame;
  // The place is stored before the focus is dropped, as the frame can no longer be asked for it
  // afterwards. An index of -1 means that no field had the focus.
  Remember(focused ? focused->Index : -1, focused ? focused->GetRow() : 0);
  Guarded([&] { navigator_.FocusFrame(nullptr); });
}

void THTMLBrowser::Remember(int32_t index, int32_t row) {
  adapter_.RememberedField = index;
  adapter_.RememberedRow = static_cast<int16_t>(row);
}

void THTMLBrowser::LeaveControl(bool forward) { focusNextPrevChild(forward); }

void THTMLBrowser::FocusChanged() {
  viewport()->update();
  if (OnFocusChange) OnFocusChange();
}

// ---- messages ----

void THTMLBrowser::PostToOwner(const msg::TMovementCommand& command) { messagebus::Post(window(), command); }

int64_t THTMLBrowser::SendToMainForm(const msg::TFocusPlace& place) {
  return mainForm_ ? messagebus::Send(mainForm_, place) : 0;
}

void THTMLBrowser::LockedWarning() {
  IKBClient* client = viewer_->Client();
  // The warning was posted, so the page or its lock may have changed since. The lock is checked
  // again and a form that is no longer locked gives no message.
  if (!client || !client->IsFormLocked(viewer_->FormNumber, viewer_->Slip())) return;
  DisarmFlyOver();
  if (ShowInformation) ShowInformation(ScreenText(kLockedText));
}

// Runs the messages posted to this control, as the second half of work begun elsewhere. The result
// is 0 for each of them.
std::int64_t THTMLBrowser::Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  Guarded([&] {
    switch (message) {
      case msg::kReloadFocused:
        if (lParam != reloadEpoch_) break;  // a Refresh came in between
        // The sender chooses with wParam whether the stored value is read again; the editor is
        // updated in either case.
        if (TBasicFrame* focused = viewer_->FocusedFrame; focused && wParam != 0) focused->LoadData();
        UpdateEditor();
        break;
      case msg::kShowErrorBox:
        window()->raise();
        if (ShowErrorBox) ShowErrorBox(ScreenText(errorText_));
        break;
      case msg::kToggleCheck: FocusAndToggle(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam)); break;
      case msg::kLockedWarning: LockedWarning(); break;
      case msg::kInstantUpdate:
        if (const auto update = msg::TInstantUpdateMessage::From({wParam, lParam}); update.Update != nullptr)
          ApplyInstantUpdate(update.Client, *update.Update);
        break;
      case msg::kFormInfoChanged: viewer_->DropFormInfo(); break;
      default: break;
    }
  });
  return 0;
}

void THTMLBrowser::ShowError(const std::string& text) {
  // Kept in a member because the box is posted and reads the text only when its message arrives.
  // An empty text means the error is gone and closes the fly-over.
  errorText_ = text;
  if (text.empty()) {
    CloseErrorFlyOver();
    return;
  }
  QApplication::beep();
  if (viewer_->HasOption(voActiveValidation)) messagebus::Post(this, msg::kShowErrorBox, 0, 0);
  else ShowErrorFlyOver(text);
}

void THTMLBrowser::NotifyChanged(bool changed, bool recalculate, const TQReference& ref) {
  IKBClient* client = viewer_->Client();
  // Callers may report an edit that changed nothing; it ends here, without a notice or a
  // recalculation.
  if (!client || !changed) return;
  client->ShowFormNotice(ref);
  client->SetFormIncludedByField(ref, true);
  // Either the return is recalculated or the windows are just told that the file has changed, not
  // both from here.
  if (recalculate) RecalculateReturn(client);
  else messagebus::Broadcast(msg::TFileChanged{client->GetFile(), true});
}

// ---- rows ----

void THTMLBrowser::RowCommand(TRowCommand command) {
  auto* field = dynamic_cast<TBasicFieldFrame*>(viewer_->FocusedFrame);
  IKBClient* client = viewer_->Client();
  if (!field || !client || CheckWrite(*viewer_, {TWriteKind::Rows, field, 0}) != TWriteRefusal::None) return;
  // Everything needed later is copied out of the field first, because NotifyChanged may rebuild
  // the page and free the frame.
  const int32_t group = field->FieldRef.Form, index = field->Index;
  const int16_t slip = viewer_->Slip();
  TQReference ref = field->FieldRef;
  Guarded([&] {
    if (command == TRowCommand::Add) {
      // Add uses the first free row and inserts one only when all are used. With 3 of 5 rows used
      // the new row is 3, counted from 0, and nothing is inserted; with 5 of 5 a row is inserted
      // at 5.
      const int32_t used = client->GetUsedRowCount(group, slip), all = client->GetRowCount(group, slip);
      if (used >= all && !client->InsertRow(group, slip, used)) return;
      ref.Row = static_cast<int16_t>(used);
      NotifyChanged(true, true, ref);
      // The page may be rebuilt: the new row's first field is found again.
      TBasicFrame* target = viewer_->FindFrame(index, used, viewer_->ObjectCount());
      auto& matrix = viewer_->CursorMatrix;
      auto it = std::find(matrix.begin(), matrix.end(), target);
      // Steps back through the cursor order while the frame before is in the same row and group,
      // so the focus lands on the row's first field and not in the column the user came from.
      while (it != matrix.begin() && it != matrix.end() && (*(it - 1))->GetRow() == used &&
             FieldGroupOf(*(it - 1)) == group)
        --it;
      if (it != matrix.end()) navigator_.FocusFrame(*it);
    } else {
      const bool done = command == TRowCommand::Insert ? client->InsertRow(group, slip, ref.Row)
                                                       : client->DeleteRow(group, slip, ref.Row);
      // The client may refuse the change; then nothing is reported.
      if (done) NotifyChanged(true, true, ref);
    }
  });
}

// ---- form copy and highlighter ----

void THTMLBrowser::CopyForm() {
  EnsureLaidOut();
  Guarded([&] {
    const std::string bytes = ::CopyForm(*viewer_);
    auto* mime = new QMimeData();
    mime->setData(kFormClipboardFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
  });
}

void THTMLBrowser::PasteForm() {
  EnsureLaidOut();
  Guarded([&] {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(kFormClipboardFormat)) return;
    const QByteArray bytes = mime->data(kFormClipboardFormat);
    // The page is reloaded only when the paste reports success, so refused data leaves the view as
    // it was.
    if (::PasteForm(*viewer_, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))) Refresh();
  });
}

// Draws one mark round all the given fields together. Returns 0 when a mark was set, and 1 when no
// field was found or the style is neither 0 (tick) nor 2 (ellipse); the mark from before is gone
// in both cases.
int32_t THTMLBrowser::HighlightFields(const TPagePosition* fields, int16_t count, uint8_t style) {
  EnsureLaidOut();
  ClearHighlighter();
  TFrameRect area;
  for (int16_t i = 0; fields && i < count; ++i) {
    const TPagePosition& ref = fields[i];
    // Entries without a field, or whose field has no frame on this page, are skipped and the rest
    // still count.
    if (ref.Field < 0) continue;
    TBasicFrame* frame = viewer_->FindFrame(ref.Field, ref.Row, viewer_->ObjectCount());
    if (!frame) continue;
    area.Unite(frame->GetPageRect());
    const auto& matrix = viewer_->CursorMatrix;
    auto it = std::find(matrix.begin(), matrix.end(), frame);
    // A radio group has a frame for each button, so the buttons that follow in cursor order are
    // taken in as well and the mark goes round the group from the found frame on.
    if (it != matrix.end())
      for (++it; it != matrix.end() && InSameRadioGroup(*it, frame); ++it) area.Unite((*it)->GetPageRect());
  }
  if (area.IsEmpty() || (style != 0 && style != 2)) return 1;
  if (style == 0) highlighter_.Tick(area, *viewer_, kHighlighterColor);
  else highlighter_.Ellipse(area, kHighlighterColor);
  // The whole mark comes into view, with some room round it.
  TFrameRect shown = highlighter_.Area();
  // A mark from 100 to 140 is scrolled to as 88 to 152. This widens only the area to be shown, not
  // the mark.
  shown.Left -= kHighlightViewMargin, shown.Top -= kHighlightViewMargin;
  shown.Right += kHighlightViewMargin, shown.Bottom += kHighlightViewMargin;
  ScrollRectIntoView(shown);
  revealTimer_.start();
  return 0;
}

void THTMLBrowser::ClearHighlighter() {
  revealTimer_.stop();
  // Asked before the points are cleared, so a repaint is requested only if there was something to
  // take away.
  if (!highlighter_.Empty()) viewport()->update();
  highlighter_.Clear();
}
