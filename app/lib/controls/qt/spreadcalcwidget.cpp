/*
 * Shows a calculation tape and edits it in place with one entry field that is moved from cell to
 * cell. Changes in the model come back through OnChanged and end in Relayout, which measures the
 * columns, tells the model how many rows fit and scrolls the current row into view. ScrollTo then
 * either places the editor over its cell or ends the edit. Keys go to the tape's model first and
 * to the entry field only if it declines them. The geometry functions all read layout_, so they
 * are valid only after a Relayout.
 */
#include "app/lib/controls/qt/spreadcalcwidget.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/lib/entry/commands.h"
#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/virtualkeys.h"
#include "app/lib/tape/qt/tapesizes.h"
#include "app/lib/text/qt/screentext.h"

namespace {

// Left edges of the laid-out columns (-1 for a column of no width).
std::array<int, kTapeColumns> ColumnLefts(const TTapeLayout& layout) {
  // Walks the columns with one grid line before each. With a left edge of 0, a grid width of 1 and
  // first widths of 50, 0 and 10, the lefts are 1, -1 and 52: a column without width takes no line
  // either.
  std::array<int, kTapeColumns> lefts{};
  int x = layout.Rect.left() + layout.GridWidth;
  for (int column = 0; column < kTapeColumns; ++column) {
    lefts[column] = -1;
    if (layout.ColumnWidths[column] <= 0) continue;
    lefts[column] = x;
    x += layout.ColumnWidths[column] + layout.GridWidth;
  }
  return lefts;
}

int Pixels(double tenthsMm, double density) { return TapePixels(tenthsMm, density); }

}  // namespace

// ---- TKBSpreadCalcEdit ----

TKBSpreadCalcEdit::TKBSpreadCalcEdit(TKBComponent& form, TKBSpreadCalcWidget& tape)
    : TEditWidget(form, &tape), tape_(tape) {
  Model().SetHideSelection(true);
  // Stays hidden until PlaceEditor has given it a cell.
  hide();
}

void TKBSpreadCalcEdit::keyPressEvent(QKeyEvent* event) {
  // The tape sees the key first, so keys that move between cells or act on a row never change the
  // text.
  if (tape_.ControlKey(event)) return;
  TEditWidget::keyPressEvent(event);
}

void TKBSpreadCalcEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    tape_.OpenPopup(event->globalPosition().toPoint(), tape_.Model().CurrentRow());
    return;
  }
  TEditWidget::mousePressEvent(event);
}

// Tab and Shift+Tab move between cells: they reach keyPressEvent.
bool TKBSpreadCalcEdit::focusNextPrevChild(bool /*next*/) { return false; }

void TKBSpreadCalcEdit::focusOutEvent(QFocusEvent* event) {
  TEditWidget::focusOutEvent(event);
  tape_.EditorFocusLost();
}

// ---- TKBSpreadCalcWidget ----

TKBSpreadCalcWidget::TKBSpreadCalcWidget(QWidget* parent) : QWidget(parent) {
  // The model supplies the form and gets back the entry model living on it. Relayout uses editor_
  // without a check, so this callback must have run before the first layout.
  model_ = std::make_unique<TKBSpreadCalc>([this](TKBComponent& form) {
    editor_ = new TKBSpreadCalcEdit(form, *this);
    return &editor_->Model();
  });
  setFont(QFont(QStringLiteral("Courier New"), 8));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
    // Acts only on a value the tape does not have yet, such as one set by dragging the bar.
    if (value != firstRow_) ScrollTo(value);
  });
  model_->OnChanged = [this] { ModelChanged(); };
  resize(200, 150);
}

TKBSpreadCalcWidget::~TKBSpreadCalcWidget() {
  // Cut off first, so that nothing set off by deleting the editor starts a layout in a widget
  // being taken down.
  model_->OnChanged = nullptr;
  // The editor's entry model lives on the tape model's form: it goes first.
  delete editor_;
  editor_ = nullptr;
}

void TKBSpreadCalcWidget::SetData(std::unique_ptr<TKBSpreadCalcData> rows) {
  firstRow_ = 0;
  model_->SetData(std::move(rows));
  Relayout();
}

void TKBSpreadCalcWidget::SetEdgeType(TEdgeType type) {
  edgeType_ = type;
  Relayout();
}

void TKBSpreadCalcWidget::SetGridLineThickness(int thickness) {
  gridLineThickness_ = std::max(0, thickness);
  Relayout();
}

void TKBSpreadCalcWidget::SetShowDescription(bool show) {
  model_->SetShowDescription(show);
  Relayout();
}

void TKBSpreadCalcWidget::SetOptions(TKBSpreadCalcOptions options) {
  model_->SetOptions(options);
  Relayout();
}

// ---- Layout and geometry ----

void TKBSpreadCalcWidget::Relayout() {
  // The setters called below can report a change, which would lead back here through ModelChanged;
  // the flag stops that loop.
  if (inLayout_) return;
  inLayout_ = true;
  const int barWidth = scrollBar_->sizeHint().width();
  scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
  layout_ = TTapeLayout{};
  layout_.Rect = QRect(0, 0, std::max(0, width() - barWidth), height());
  layout_.EdgeType = edgeType_;
  layout_.GridLineThickness = static_cast<std::int16_t>(gridLineThickness_);
  layout_.Options = model_->Options();
  // Fills in the column widths, row sizes, row count and pixel densities from the fields set
  // above. Everything after this call reads those results, so the order must stay.
  LayoutTape(layout_, model_->Data(), TTapeCanvas{font(), this}, false, false);
  // The editor's text sits where the painter puts the cells' texts.
  editor_->Model().SetTextMargin(static_cast<std::int16_t>(Pixels(4, layout_.PixelsPerTenthMmX)));
  editor_->Model().SetTopMargin(Pixels(5, layout_.PixelsPerTenthMmY));
  // The model gets 0 pixels for a description that is switched off, whatever width the layout
  // holds.
  model_->SetDescriptionPixels(model_->ShowDescription() ? layout_.ColumnWidths[tcDescription] : 0);
  model_->SetVisibleRows(layout_.RowCount);
  ScrollIntoView(model_->CurrentRow());
  inLayout_ = false;
}

// With an edge of 2, a grid line of 1, rows 15 high and first row 3, row 5 starts at 2 + 1 + 2 *
// 16 = 35. A row above the first one gives a position above the visible rows.
int TKBSpreadCalcWidget::RowTop(std::int32_t row) const {
  const int pitch = layout_.RowHeight + layout_.GridHeight;
  return layout_.Rect.top() + layout_.EdgeHeight + layout_.GridHeight + (row - firstRow_) * pitch;
}

// Gives an empty rectangle for a description column that is not laid out, which callers test for.
// The value cell of a result row also covers the button column.
QRect TKBSpreadCalcWidget::CellRect(std::int32_t row, int column) const {
  const auto lefts = ColumnLefts(layout_);
  const int top = RowTop(row);
  if (column == TKBSpreadCalc::kDescriptionColumn) {
    if (lefts[tcDescription] < 0) return {};
    return QRect(lefts[tcDescription], top, layout_.ColumnWidths[tcDescription], layout_.RowHeight);
  }
  int left = lefts[tcValue];
  // Taken before left may move to the button column, so both kinds of row end at the same right
  // edge.
  const int right = left + layout_.ColumnWidths[tcValue] - 1;
  if (lefts[tcButton] >= 0 && model_->IsResultRow(row)) left = lefts[tcButton];
  return QRect(QPoint(left, top), QPoint(right, top + layout_.RowHeight - 1));
}

// The reverse of RowTop: with an edge of 2, a line of 1, a pitch of 16 and first row 3, y from 35
// to 50 gives row 5, the grid line below a row counting as part of it. Points outside the tape,
// past the data or past the rows that fit give -1.
std::int32_t TKBSpreadCalcWidget::RowAt(QPoint point) const {
  const int pitch = layout_.RowHeight + layout_.GridHeight;
  const int firstY = layout_.Rect.top() + layout_.EdgeHeight + layout_.GridHeight;
  if (pitch <= 0 || point.y() < firstY || !layout_.Rect.contains(point)) return -1;
  const std::int32_t row = firstRow_ + (point.y() - firstY) / pitch;
  if (row >= model_->Data().Count() || row >= firstRow_ + layout_.RowCount) return -1;
  return row;
}

// The strip lies over the opening bracket's column and is empty when resizing is not allowed, so
// contains() is then false. It does not depend on the description having a width, so a column
// dragged shut can be pulled open again.
QRect TKBSpreadCalcWidget::ResizeStrip() const {
  if (!model_->ShowDescription() || !HasScOpt(model_->Options(), scoAllowColumnResize)) return {};
  const int descriptionRight =
      layout_.Rect.left() + layout_.GridWidth + std::max(0, layout_.ColumnWidths[tcDescription]);
  const int left = descriptionRight + layout_.GridWidth;
  const int width = 2 * layout_.GridWidth + std::max(0, layout_.ColumnWidths[tcOpenBracket]);
  return QRect(left, layout_.Rect.top() + layout_.EdgeHeight, width, layout_.Rect.height() - 2 * layout_.EdgeHeight);
}

int TKBSpreadCalcWidget::MaxDescriptionWidth() const {
  const QFontMetrics metrics(font());
  const int bracket = std::max(0, layout_.ColumnWidths[tcOpenBracket]);
  const int button = std::max(0, layout_.ColumnWidths[tcButton]);
  // Leaves room for ten digits, three bracket widths and the button: 300 pixels with digits of 7,
  // brackets of 10 and a button of 20 give 180. The result is never negative, which the clamp in
  // FinishResize needs.
  return std::max(2 * bracket, layout_.Rect.width() - 10 * metrics.horizontalAdvance('0') - 3 * bracket - button);
}

// ---- Scrolling and the editor's place ----

void TKBSpreadCalcWidget::ScrollTo(std::int32_t firstRow) {
  const std::int32_t count = model_->Data().Count();
  // Any row may become the first, even the last one; an empty tape gives 0.
  firstRow_ = std::clamp(firstRow, 0, std::max(0, count - 1));
  {
    // Without the blocker, setting the range or value would call ScrollTo again from inside
    // itself.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(0, std::max(0, count - 1));
    scrollBar_->setPageStep(std::max(1, layout_.RowCount));
    scrollBar_->setValue(firstRow_);
  }
  const std::int32_t current = model_->CurrentRow();
  // An edit ends when its row is scrolled out of view, since the editor has no cell to lie over.
  if (current < firstRow_ || current >= firstRow_ + layout_.RowCount) {
    model_->EndEdit();
    editor_->hide();
  } else {
    PlaceEditor();
  }
  update();
}

// Scrolls as little as needed: with 10 rows showing from row 3, row 15 makes row 6 the first.
// ScrollTo is called even when nothing moves, because it also updates the scroll bar and the
// editor's place.
void TKBSpreadCalcWidget::ScrollIntoView(std::int32_t row) {
  std::int32_t first = firstRow_;
  if (row < first) first = row;
  if (row >= first + layout_.RowCount) first = row - layout_.RowCount + 1;
  ScrollTo(first);
}

void TKBSpreadCalcWidget::PlaceEditor() {
  if (!model_->EditorShown()) return;
  const QRect cell = CellRect(model_->CurrentRow(), model_->CurrentColumn());
  // Happens when the current cell is in a description column without width.
  if (cell.isEmpty()) {
    editor_->hide();
    return;
  }
  editor_->setGeometry(cell);
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Base, PaperColor);
  editor_->setPalette(palette);
  editor_->setFont(font());
  // Not shown before the tape itself is visible; showEvent places it again then.
  if (!editor_->isVisible() && isVisible()) editor_->show();
}

void TKBSpreadCalcWidget::ModelChanged() {
  if (inLayout_) return;
  Relayout();
  update();
}

// ---- Painting ----

void TKBSpreadCalcWidget::FillPaintState() {
  // Relayout starts from a fresh TTapeLayout, so colours, selection, margins and current cell are
  // filled in again before every paint.
  layout_.BackColor = palette().color(QPalette::Window);
  layout_.EditActive = editor_->hasFocus();
  layout_.TextMargin = static_cast<std::int16_t>(Pixels(4, layout_.PixelsPerTenthMmX));
  layout_.TopMargin = static_cast<std::int16_t>(Pixels(5, layout_.PixelsPerTenthMmY));
  layout_.SelStart = static_cast<std::int16_t>(editor_->Model().GetSelStart());
  layout_.SelEnd = static_cast<std::int16_t>(editor_->Model().GetSelEnd());
  layout_.CurrentRow = model_->CurrentRow();
  layout_.CurrentColumn = static_cast<std::uint8_t>(model_->CurrentColumn());
  // The button looks pressed only while the pointer is over it, as the sign changes only if it is
  // released there.
  layout_.ButtonPressed = buttonTracking_ && buttonInside_ ? 1 : 0;
  layout_.FirstRow = firstRow_;
  layout_.Options = model_->Options();
  layout_.PaperColor = PaperColor;
  layout_.TotalColor = TotalColor;
  layout_.LineColor = LineColor;
  layout_.NegativeColor = NegativeColor;
  layout_.OperatorBackColor = OperatorBackColor;
  layout_.OperatorTextColor = OperatorTextColor;
}

void TKBSpreadCalcWidget::paintEvent(QPaintEvent* /*event*/) {
  FillPaintState();
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(Qt::black);
  PaintTape(&model_->Data(), &painter, layout_, false);
  // The resize line is drawn over the tape, never into it.
  if (resizeX_ >= 0) painter.fillRect(QRect(resizeX_, layout_.Rect.top(), 1, layout_.Rect.height()), Qt::gray);
}

void TKBSpreadCalcWidget::showEvent(QShowEvent* /*event*/) {
  // The first show alone lays out the tape and tells the model about its window; showing it again
  // later leaves the edit as it is.
  if (created_) return;
  created_ = true;
  Relayout();
  model_->WindowCreated();
  PlaceEditor();
}

void TKBSpreadCalcWidget::resizeEvent(QResizeEvent* /*event*/) { Relayout(); }

// ---- Keys and focus ----

bool TKBSpreadCalcWidget::ControlKey(QKeyEvent* event) {
  // Tries the key as a virtual key first and then as a character. A true answer means the tape has
  // used it; false lets the entry field handle it as typing.
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  std::uint8_t virtualKey = TEditWidget::VirtualKey(key);
  std::uint8_t shift = TEditWidget::ShiftBits(mods);
  // Backtab means Tab with Shift, even when the event does not report the modifier.
  if (key == Qt::Key_Backtab) shift |= kShiftKeyShift;
  const bool keypad = (mods & Qt::KeypadModifier) != 0;
  if (virtualKey != 0 && model_->ControlKey(virtualKey, shift, keypad)) return true;
  const QString text = event->text();
  // Empty, longer or non-ASCII text is no tape command and is left to the entry field.
  if (text.size() != 1 || text.at(0).unicode() > 0x7F) return false;
  char ch = static_cast<char>(text.at(0).unicode());
  if (ch == '_' || (ch == '-' && (mods & Qt::ShiftModifier))) ch = '\\';  // Shift+"-" changes the sign
  return model_->ControlChar(ch);
}

void TKBSpreadCalcWidget::focusInEvent(QFocusEvent* /*event*/) {
  // The tape hands the focus on to its editor and keeps it only when no editor can be shown.
  if (!model_->EditorShown()) model_->ShowEditor(true);
  PlaceEditor();
  if (editor_->isVisible()) editor_->setFocus();
}

void TKBSpreadCalcWidget::EditorFocusLost() {
  // Focus going to the tape itself or to its open row menu does not count as leaving, so the edit
  // goes on.
  if (hasFocus() || (popup_ && popup_->isVisible())) return;
  model_->EndEdit();
  resizeX_ = -1;
  update();
}

// ---- Mouse ----

void TKBSpreadCalcWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Tested before the rows, because the strip lies across them and would otherwise count as a
  // click on a cell.
  if (event->button() == Qt::LeftButton && ResizeStrip().contains(point)) {
    resizeX_ = point.x();
    model_->SetResizing(true);
    update();
    return;
  }
  const std::int32_t row = RowAt(point);
  if (row < 0) {
    if (model_->EditorShown()) editor_->setFocus();
    else focusInEvent(nullptr);
    return;
  }
  if (event->button() == Qt::RightButton) {
    OpenPopup(event->globalPosition().toPoint(), row);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // An error row has only its description to edit: a click anywhere on it goes there, or does
  // nothing when descriptions are off.
  const bool errorRow = model_->Data().IsError(row);
  int column = TKBSpreadCalc::kValueColumn;
  const QRect description =
      CellRect(row, TKBSpreadCalc::kDescriptionColumn).adjusted(-layout_.GridWidth, 0, layout_.GridWidth, 0);
  if ((!description.isEmpty() && description.contains(point)) || (errorRow && model_->ShowDescription())) {
    column = TKBSpreadCalc::kDescriptionColumn;
  } else if (errorRow) {
    return;
  }
  const auto lefts = ColumnLefts(layout_);
  // The button works only on the current row. Result rows are left out because their value cell
  // covers the button's place.
  if (column == TKBSpreadCalc::kValueColumn && lefts[tcButton] >= 0 && row == model_->CurrentRow() &&
      !model_->IsResultRow(row) && point.x() >= lefts[tcButton] &&
      point.x() < lefts[tcButton] + layout_.ColumnWidths[tcButton]) {
    buttonTracking_ = buttonInside_ = true;
    buttonRow_ = row;
    update();
    return;
  }
  // A click on the cell already being edited with the focus changes nothing.
  if (row != model_->CurrentRow() || column != model_->CurrentColumn() || !editor_->hasFocus()) {
    model_->MoveToRow(row, column);
    model_->ShowEditor(true);
    PlaceEditor();
    editor_->setFocus();
  }
}

void TKBSpreadCalcWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (resizeX_ >= 0) {
    resizeX_ = point.x();
    update();
    return;
  }
  if (buttonTracking_) {
    const auto lefts = ColumnLefts(layout_);
    const QRect button(lefts[tcButton], RowTop(buttonRow_), layout_.ColumnWidths[tcButton], layout_.RowHeight);
    // Repaints only when the pointer crosses the button's edge, not on every move.
    if (button.contains(point) != buttonInside_) {
      buttonInside_ = !buttonInside_;
      update();
    }
    return;
  }
  setCursor(ResizeStrip().contains(point) ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TKBSpreadCalcWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (resizeX_ >= 0) {
    FinishResize(event->position().toPoint().x());
    return;
  }
  if (buttonTracking_) {
    const bool inside = buttonInside_;
    // Cleared before the sign changes, so that a paint caused by the change shows the button
    // released.
    buttonTracking_ = buttonInside_ = false;
    if (inside) model_->ToggleRowSign(buttonRow_);
    update();
  }
}

void TKBSpreadCalcWidget::FinishResize(int x) {
  resizeX_ = -1;
  model_->SetResizing(false);
  // Turns the pointer's position into a column width: x 121 with a left edge of 0 and a grid line
  // of 1 gives 120, held between 0 and the maximum.
  const int width = std::clamp(x - layout_.Rect.left() - layout_.GridWidth, 0, MaxDescriptionWidth());
  TKBSpreadCalcData& rows = model_->Data();
  // Stored in tenths of a millimetre, not in pixels: 120 pixels at 0.4 pixels per tenth give 300.
  rows.DescriptionWidth = static_cast<std::int32_t>(std::lround(width / layout_.PixelsPerTenthMmX));
  rows.DescriptionWidthSet = 1;
  Relayout();
  // A description dragged down to no width cannot hold the current cell, so the value cell of the
  // same row takes over.
  if (!model_->DescriptionHasWidth() && model_->CurrentColumn() == TKBSpreadCalc::kDescriptionColumn) {
    model_->MoveToRow(model_->CurrentRow(), TKBSpreadCalc::kValueColumn);
  }
  PlaceEditor();
  update();
}

void TKBSpreadCalcWidget::wheelEvent(QWheelEvent* event) {
  // One wheel notch is 120 and moves one row; turning away from the user lowers the first row.
  // ScrollTo keeps the result in range.
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) ScrollTo(firstRow_ - steps);
}

// ---- The row menu ----

void TKBSpreadCalcWidget::OpenPopup(QPoint globalPoint, std::int32_t row) {
  // The clicked row becomes current before the menu is built, because deleting and the clipboard
  // commands act on the current cell.
  if (row != model_->CurrentRow()) model_->MoveToRow(row, model_->CurrentColumn());
  model_->ShowEditor(false);
  PlaceEditor();
  BuildPopup(model_->CurrentRow());
  popup_->popup(globalPoint);
}

void TKBSpreadCalcWidget::BuildPopup(std::int32_t row) {
  if (!popup_) popup_ = new QMenu(this);
  // Deletes the actions of the last opening together with the row numbers they captured, so the
  // menu is built anew for this row.
  popup_->clear();
  TKBSpreadCalc& tape = *model_;
  TKBSpreadCalcData& rows = tape.Data();
  const std::int32_t last = rows.Count() - 1;
  const bool result = tape.IsResultRow(row);
  const bool filled = rows.GetValue(row) != 0 || !rows.GetDescription(row).empty();
  QAction* before = popup_->addAction(tr("Insert Row &Before"), this, [this, row] { model_->InsertRow(row); });
  // Nothing goes before a result row, nor before an empty last row that directly follows a result.
  before->setEnabled(!result && (row != last || !tape.IsResultRow(row - 1) || filled));
  QAction* after = popup_->addAction(tr("Insert Row &After"), this, [this, row] {
    model_->InsertRow(row + 1);
    model_->MoveToRow(row + 1, model_->CurrentColumn());
  });
  after->setEnabled(rows.GetOperatorChar(row) != '=' && (row != last || result));
  QAction* remove = popup_->addAction(tr("&Delete Row"), this, [this] { model_->DeleteRow(model_->CurrentRow()); });
  // The tape keeps at least one row, and a result row cannot be deleted by itself.
  remove->setEnabled(rows.Count() >= 2 && !result);
  popup_->addSeparator();
  TKBEdit& edit = editor_->Model();
  const bool valueCell = tape.CurrentColumn() == TKBSpreadCalc::kValueColumn;
  // A value cell can be cut or copied without a selection; a description needs selected text.
  const bool copyable = valueCell || edit.GetSelLength() > 0;
  popup_->addAction(tr("Cu&t"), this, [this] { editor_->Model().DoCommand(cmd::kCut); })->setEnabled(copyable);
  popup_->addAction(tr("&Copy"), this, [this] { editor_->Model().DoCommand(cmd::kCopy); })->setEnabled(copyable);
  const bool pasteable = tape.CanPaste(Cp1252Text(QGuiApplication::clipboard()->text()));
  popup_->addAction(tr("&Paste"), this, [this] { editor_->Model().DoCommand(cmd::kPaste); })->setEnabled(pasteable);
  popup_->addSeparator();
  QAction* hide = popup_->addAction(tr("&Hide Description"));
  hide->setCheckable(true);
  hide->setChecked(!model_->DescriptionHasWidth());
  // The flag is the state after the click, so true means the description is to be hidden.
  connect(hide, &QAction::triggered, this, [this](bool checked) {
    if (checked) {
      SetShowDescription(false);
      return;
    }
    // A width dragged to 0 counts as set and would keep the column closed even with descriptions
    // switched on.
    if (model_->Data().DescriptionWidthSet != 0 && model_->Data().DescriptionWidth == 0) {
      model_->Data().DescriptionWidthSet = 0;  // back to the automatic width
    }
    SetShowDescription(true);
  });
}
