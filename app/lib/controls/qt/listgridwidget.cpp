/*
 * Puts a grid model on screen: Qt's mouse, key and timer events go into the model, and its
 * OnInvalidate callback brings back a repaint and a check of the cell editor. Painting reads
 * everything from the model, so the widget itself keeps little more than the edited cell and the
 * last mouse position. editorCell_ names the cell the editor was opened for and is {-1, -1} while
 * none is open. The model's timer state is copied to the Qt timer after each press and release.
 */
#include "app/lib/controls/qt/listgridwidget.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <utility>

#include "app/lib/controls/qt/inplaceedit.h"
#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kEdgeTimerMs = 60;

// Cells with check boxes have left-aligned text whatever their alignment bits say; other codes
// than right and centred also fall back to left.
Qt::Alignment TextAlignment(TKBCellState state) {
  const std::uint8_t code = state & kCellAlignMask;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if ((state & kCellCheckBoxes) == 0 && code == kCellRight) horizontal = Qt::AlignRight;
  if ((state & kCellCheckBoxes) == 0 && code == kCellCentred) horizontal = Qt::AlignHCenter;
  return horizontal | Qt::AlignVCenter;
}

}  // namespace

TKBListGridWidget::TKBListGridWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  timer_ = new QTimer(this);
  timer_->setInterval(kEdgeTimerMs);
  connect(timer_, &QTimer::timeout, this, &TKBListGridWidget::EdgeScroll);
  editor_ = new TKBInplaceEdit(this, [this] { return grid_.CanEditModify(); });
  editor_->OnClose = [this] { grid_.HideEditor(); };
  // The editor follows the model only through this callback, so a change of current cell or editor
  // mode shows once the model invalidates.
  grid_.OnInvalidate = [this] {
    update();
    SyncEditor();
  };
}

// Writes to editorCell_ and not to the current cell, since the grid may already have moved on when
// the text is handed over.
void TKBListGridWidget::CommitEditor() {
  if (editor_->Modified() && grid_.OnSetEditText) {
    grid_.OnSetEditText(editorCell_.X, editorCell_.Y, Cp1252Text(editor_->text()));
  }
}

// Brings the editor in line with the model in two steps, closing first and opening second. If cell
// (2, 5) is being edited and the current cell becomes (2, 6), the text goes to (2, 5), editorCell_
// is reset, and the editor starts again over (2, 6).
void TKBListGridWidget::SyncEditor() {
  const TGridCoord cell = grid_.Current();
  const bool shown = editorCell_.X >= 0;
  if (shown && (!grid_.EditorMode() || !(cell == editorCell_))) {
    CommitEditor();
    editorCell_ = {-1, -1};
    // Read before hiding, because a hidden widget loses the focus; the grid takes it only if the
    // editor had it.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) setFocus();
  }
  // The editor already on this cell is left alone, otherwise every repaint request would start it
  // again and lose the typed text.
  if (!grid_.EditorMode() || cell == editorCell_) return;
  editorCell_ = cell;
  editor_->setGeometry(ToQRect(grid_.CellRect(cell.X, cell.Y)));
  editor_->Start(ScreenText(grid_.OnGetEditText ? grid_.OnGetEditText(cell.X, cell.Y) : std::string()));
  editor_->show();
  editor_->setFocus();
}

void TKBListGridWidget::SetCheckBitmap(const QPixmap& bitmap) {
  checkBitmap_ = bitmap;
  update();
}

QRect TKBListGridWidget::PaintRect(std::int32_t col, std::int32_t row) const {
  TPixelRect rect = grid_.CellRect(col, row);
  if (col >= grid_.FixedCols() && row >= grid_.FixedRows()) {
    if (grid_.Has(goFixedHorzLine)) rect.Right += grid_.GridLineWidth();
    if (grid_.Has(goFixedVertLine)) rect.Bottom += grid_.GridLineWidth();
  }
  return ToQRect(rect);
}

void TKBListGridWidget::resizeEvent(QResizeEvent* /*event*/) { grid_.ClientHeight = height(); }

// ---- Painting ----

void TKBListGridWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  // Goes one row past the visible ones to cover a row cut off at the bottom. With top row 1, 10
  // visible rows and 50 in all, lastRow is 12 and rows 1 to 11 are painted.
  const std::int32_t lastRow = std::min(grid_.RowCount(), grid_.TopRow() + grid_.VisibleRows() + 1);
  for (std::int32_t col = 0; col < grid_.ColCount(); ++col) {
    for (std::int32_t row = 0; row < grid_.FixedRows(); ++row) PaintCell(painter, col, row);
    for (std::int32_t row = grid_.TopRow(); row < lastRow; ++row) PaintCell(painter, col, row);
  }
  PaintDragLine(painter);
}

// The lines for moving are two pixels thick and straddle the cell edge: with a drop row whose top
// is 40, pixels 39 and 40 are filled.
void TKBListGridWidget::PaintDragLine(QPainter& painter) {
  const QColor ink = palette().color(QPalette::Text);
  switch (grid_.State()) {
    case TKBGridState::RowMoving:
      painter.fillRect(QRect(0, grid_.CellRect(0, grid_.DropPosition()).Top - 1, width(), 2), ink);
      break;
    case TKBGridState::ColMoving:
      painter.fillRect(QRect(grid_.CellRect(grid_.ColumnDropPosition(), 0).Left - 1, 0, 2, height()), ink);
      break;
    case TKBGridState::RowSizing: painter.fillRect(QRect(0, grid_.SizingPosition(), width(), 1), ink); break;
    case TKBGridState::ColSizing: painter.fillRect(QRect(grid_.SizingPosition(), 0, 1, height()), ink); break;
    default: break;
  }
}

void TKBListGridWidget::PaintCell(QPainter& painter, std::int32_t col, std::int32_t row) {
  const bool fixed = col < grid_.FixedCols() || row < grid_.FixedRows();
  const TGridCoord cell{col, row};
  const bool focused = cell == grid_.Current();
  // The current cell is left out of the selection colours unless an option asks for them, so it
  // stands out within a selected range.
  const bool selected = !fixed && grid_.Selection().Contains(cell) &&
                        (!focused || grid_.Has(goDrawFocusSelected) || grid_.Has(goRowSelect));
  TKBGridDrawState state = 0;
  if (selected) state |= gdSelected;
  if (focused) state |= gdFocused;
  if (fixed) state |= gdFixed;
  const QRect area = fixed ? ToQRect(grid_.CellRect(col, row)) : PaintRect(col, row);
  QColor fill = palette().color(fixed ? QPalette::Button : QPalette::Base);
  QColor ink = palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
  if (selected) {
    // Selected rows stay visible without the focus, in the button colours.
    fill = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Button);
    ink = palette().color(hasFocus() ? QPalette::HighlightedText : QPalette::ButtonText);
  }
  painter.fillRect(area, fill);
  const auto look = grid_.LookOfCell(col, row, grid_.CellRect(col, row), state);
  for (const auto& box : look.Boxes) {
    // Picks the tile from the strip: with 13-pixel tiles, Index 2 and TileRow 1 start at x 26, y
    // 13.
    const QRect source(box.Index * kCheckBoxSize, box.TileRow * kCheckBoxSize, kCheckBoxSize, kCheckBoxSize);
    painter.drawPixmap(ToQRect(box.Rect), checkBitmap_, source);
  }
  painter.setPen(ink);
  const QRect textRect = ToQRect(look.TextRect);
  const QString text =
      painter.fontMetrics().elidedText(ScreenText(look.Content.Text), Qt::ElideRight, textRect.width());
  painter.drawText(textRect, static_cast<int>(TextAlignment(look.Content.State)) | Qt::TextSingleLine, text);
}

// ---- Mouse, keys, hints ----

void TKBListGridWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Kept for EdgeScroll, which is run by the timer and has no mouse event to ask.
  lastMouse_ = p;
  grid_.MouseDown(p.x(), p.y(), event->button() == Qt::LeftButton, (event->modifiers() & Qt::ShiftModifier) != 0);
  SyncTimer();
}

void TKBListGridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  lastMouse_ = p;
  grid_.MouseMove(p.x(), p.y());
  UpdateCursor(p);
}

// Over a line that can be dragged, the cursor shows which way it sizes.
void TKBListGridWidget::UpdateCursor(QPoint p) {
  TKBGridState state = grid_.State();
  // Only an idle grid is asked what lies under the pointer; during a drag the state decides, so
  // the cursor stays the same when the pointer leaves the line.
  if (state == TKBGridState::Normal) state = grid_.SizingZoneAt(p.x(), p.y()).State;
  if (state == TKBGridState::ColSizing) setCursor(Qt::SplitHCursor);
  else if (state == TKBGridState::RowSizing) setCursor(Qt::SplitVCursor);
  else unsetCursor();
}

void TKBListGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  grid_.MouseUp(p.x(), p.y());
  SyncTimer();
  update();
}

void TKBListGridWidget::SyncTimer() {
  if (grid_.TimerRunning()) timer_->start();
  else timer_->stop();
}

// While selecting or moving rows, a pointer above or below the rows scrolls.
void TKBListGridWidget::EdgeScroll() {
  const TKBGridState state = grid_.State();
  if (state != TKBGridState::Selecting && state != TKBGridState::RowMoving) return;
  // The top row begins where the fixed rows end, so a pointer above this line is over the fixed
  // rows or outside the widget.
  const int fixedBottom = grid_.CellRect(0, grid_.TopRow()).Top;
  std::int32_t row = -1;
  if (lastMouse_.y() < fixedBottom && grid_.TopRow() > grid_.FixedRows()) {
    grid_.SetTopRow(grid_.TopRow() - 1);
    row = grid_.TopRow();
  } else if (lastMouse_.y() >= height() && grid_.TopRow() + grid_.VisibleRows() < grid_.RowCount()) {
    grid_.SetTopRow(grid_.TopRow() + 1);
    // The row that has just come into view at the bottom: with 10 visible rows and the top row
    // going from 4 to 5, this is row 14.
    row = grid_.TopRow() + grid_.VisibleRows() - 1;
  }
  // Still -1 when the pointer is among the rows or there is nothing left to scroll to.
  if (row < 0) return;
  if (state == TKBGridState::Selecting) grid_.SetAnchorCell({grid_.Anchor().X, row}, true);
  const TPixelRect cell = grid_.CellRect(grid_.FixedCols(), row);
  // The pointer itself is outside the rows, so the model is given a point just inside the new row
  // to extend the selection or the move to it.
  grid_.MouseMove(cell.Left + 1, cell.Top + 1);
}

void TKBListGridWidget::keyPressEvent(QKeyEvent* event) {
  static const std::pair<int, TGridKey> kKeys[] = {
      {Qt::Key_Up, TGridKey::Up},          {Qt::Key_Down, TGridKey::Down},     {Qt::Key_Left, TGridKey::Left},
      {Qt::Key_Right, TGridKey::Right},    {Qt::Key_PageUp, TGridKey::PageUp}, {Qt::Key_PageDown, TGridKey::PageDown},
      {Qt::Key_Home, TGridKey::Home},      {Qt::Key_End, TGridKey::End},       {Qt::Key_Tab, TGridKey::Tab},
      {Qt::Key_Backtab, TGridKey::BackTab}};
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  // The pair is copied on each round, so changing key to BackTab below leaves the static table as
  // it is.
  for (auto [qtKey, key] : kKeys) {
    if (event->key() != qtKey) continue;
    if (key == TGridKey::Tab && shift) key = TGridKey::BackTab;  // not every source turns it into Backtab
    grid_.KeyDown(key, shift, (event->modifiers() & Qt::ControlModifier) != 0);
    return;
  }
  if (grid_.Has(goEditing) && (event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return)) {
    grid_.ShowEditor();
    return;
  }
  if (grid_.Has(goEditing) && !event->text().isEmpty() && event->text().at(0).isPrint()) {
    // Typing starts the editor with the key, replacing the cell's text.
    grid_.ShowEditor();
    // The model may refuse editor mode, and the key then goes on to QWidget. Otherwise Start has
    // selected the whole text, so the copied key replaces it.
    if (grid_.EditorMode()) {
      QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
      QCoreApplication::sendEvent(editor_, &copy);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

bool TKBListGridWidget::focusNextPrevChild(bool next) {
  // Returning false makes Qt deliver Tab as an ordinary key press, which keyPressEvent passes to
  // the model.
  if (grid_.Has(goTabs)) return false;
  return QWidget::focusNextPrevChild(next);
}

// The colours of selected cells depend on the focus, so gaining or losing it needs a repaint.
void TKBListGridWidget::focusInEvent(QFocusEvent* /*event*/) { update(); }
void TKBListGridWidget::focusOutEvent(QFocusEvent* /*event*/) { update(); }

bool TKBListGridWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    TGridCoord cell;
    int index = -1;
    TPixelRect box;
    if (grid_.CheckBoxAt(help->pos().x(), help->pos().y(), cell, index, box)) {
      const std::string text = grid_.HintAt(help->pos().x(), help->pos().y(), Cp1252Text(toolTip()));
      // The box's rectangle is passed along so that the hint goes away when the pointer leaves
      // that box.
      QToolTip::showText(mapToGlobal(QPoint(box.Left + 1, box.Bottom + 7)), ScreenText(text), this, ToQRect(box));
      return true;
    }
  }
  return QWidget::event(event);
}
