#include "app/lib/entry/qt/editwidget.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include "app/lib/entry/dropdownplace.h"
#include "app/lib/entry/entrylayout.h"
#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/virtualkeys.h"
#include "app/lib/qt/workarea.h"
#include "platform/cp1252.h"

namespace {

namespace cp = platform::cp1252;

constexpr int kButtonWidth = 16;
constexpr int kDragDelayMs = 700;

QString ToQ(std::string_view text) { return QString::fromStdString(cp::ToUtf8(text)); }

QColor ResolveColor(TColor color, const QPalette& palette) {
  if (color == clDefault) return QColor(Qt::white);
  if ((static_cast<std::uint32_t>(color) & 0x80000000u) != 0) return palette.base().color();
  const auto value = static_cast<std::uint32_t>(color);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::uint8_t ShiftBits(Qt::KeyboardModifiers modifiers) {
  std::uint8_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kShiftKeyShift;
  if (modifiers & Qt::ControlModifier) bits |= kShiftKeyCtrl;
  if (modifiers & Qt::AltModifier) bits |= kShiftKeyAlt;
  return bits;
}

}  // namespace

// ---- The model's view hooks ----

void TEditWidgetModel::Beep() {
  widget_.CountBeep();
  QApplication::beep();
}

std::string TEditWidgetModel::ClipboardText() const {
  return cp::FromUtf8(QGuiApplication::clipboard()->text().toStdString());
}

void TEditWidgetModel::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQ(text));
}

void TEditWidgetModel::PostToSelf(std::uint32_t message, std::uintptr_t value) {
  QMetaObject::invokeMethod(&widget_, [this, message, value] { HandlePosted(message, value); }, Qt::QueuedConnection);
}

void TEditWidgetModel::RequestRefocus() {
  QMetaObject::invokeMethod(&widget_, [this] { widget_.setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TEditWidgetModel::Invalidate() { widget_.update(); }

void TEditWidgetModel::UpdateCaret(bool scrollToCaret) {
  if (!HasState(esFocused) || !scrollToCaret || Lines() >= 2) return;
  if (HasOption(eoRightAlign)) {
    SetScrollOffset(0);
    return;
  }
  const TFontMeasurer measurer(widget_.fontMetrics());
  SetScrollOffset(ScrollToCaret(measurer, GetRawText(), ScrollOffset(), CaretPos(), FirstEditablePos(),
                                ClientWidth(), TextMargin()));
}

std::int32_t TEditWidgetModel::ClientWidth() const {
  int width = widget_.width();
  if (Style() != csSimple && HasOption(eoShowButton)) width -= kButtonWidth;
  if (Style() != csSimple && BorderStyle() == bsSingle) width -= 4;
  return width;
}

void TEditWidgetModel::ShowList() { widget_.ShowListWindow(); }
void TEditWidgetModel::HideList() { widget_.HideListWindow(); }
void TEditWidgetModel::ListChanged() { widget_.SyncList(); }
bool TEditWidgetModel::ShownAndEnabled() const { return widget_.isVisible() && widget_.isEnabled(); }
void TEditWidgetModel::SetFocus() { widget_.setFocus(Qt::OtherFocusReason); }

// ---- The widget ----

TEditWidget::TEditWidget(TKBComponent& form, QWidget* parent)
    : QWidget(parent), model_(NewComponent<TEditWidgetModel>(form, *this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted
  setAttribute(Qt::WA_InputMethodEnabled);
  resize(model_->Width(), model_->Height());
  dragTimer_ = new QTimer(this);
  dragTimer_->setSingleShot(true);
  dragTimer_->setInterval(kDragDelayMs);
  model_->SetMeasurer(nullptr);
  model_->CreateWnd();
}

TEditWidget::~TEditWidget() {
  // Qt may still deliver focus events while the widget goes: they find no
  // model.
  TEditWidgetModel* model = model_;
  model_ = nullptr;
  if (list_) list_->hide();
  if (model->Owner()) model->Owner()->RemoveComponent(model);
  delete model;
}

TKBCommandProcessor& TEditWidget::Processor() {
  if (model_->Controller()) return model_->Controller()->CommandProcessor();
  if (!ownProcessor_) ownProcessor_ = std::make_unique<TKBCommandProcessor>();
  return *ownProcessor_;
}

std::uint8_t TEditWidget::VirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint8_t>(vk::kLetterA + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::Digit(qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<std::uint8_t>(112 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::kTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Alt: return vk::kMenu;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Menu: return vk::kApps;
    default: return 0;
  }
}

void TEditWidget::RunCommand(std::uint16_t command, const TEditCommandMsg& msg) {
  model_->DoCommand(command, msg);
}

void TEditWidget::MoveFocus(bool previous) { QWidget::focusNextPrevChild(!previous); }

bool TEditWidget::focusNextPrevChild(bool /*next*/) { return false; }  // Tab comes to keyPressEvent

void TEditWidget::keyPressEvent(QKeyEvent* event) {
  dragTimer_->stop();
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  TEditWidgetModel& m = *model_;
  if (key == Qt::Key_Shift || VirtualKey(key) == 0) {
    if (!event->text().isEmpty()) {
      m.SetState(esKeyNotHandled, true);
      m.SetState(esCharacterAllowed, true);
      for (char c : cp::FromUtf8(event->text().toStdString())) m.TypeChar(c);
    }
    return;
  }
  const bool tab = (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & Qt::ControlModifier);
  const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                     !(mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  const auto length = static_cast<std::int32_t>(m.GetRawText().size());
  m.SetState(esKeyNotHandled, false);
  if (tab || enter) {
    m.CloseUp(true, false);
    MoveFocus(tab && (key == Qt::Key_Backtab || (mods & Qt::ShiftModifier)));
    return;
  }
  if (key == Qt::Key_Escape && m.EscapeOnList()) return;
  if (key == Qt::Key_Space && m.Style() != csSimple && m.GetSelStart() == 0 && m.GetSelEnd() == length && length > 0) {
    if (m.DroppedDown()) m.CloseUp(true, true); else m.DropDown();
    return;
  }
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && m.DroppedDown() && !(mods & (Qt::AltModifier | Qt::ControlModifier))) {
    const int count = m.ListItems().Count();
    const int step = key == Qt::Key_Up ? -1 : 1;
    m.ListSelect(std::clamp(m.ListSelection() + step, 0, std::max(count - 1, 0)));
    return;
  }
  const std::int16_t command = Processor().TranslateShiftByte(VirtualKey(key), ShiftBits(mods));
  if (command == cmd::kNone) {
    m.DoCommand(cmd::kNone);
    for (char c : cp::FromUtf8(event->text().toStdString())) m.TypeChar(c);
    return;
  }
  if (command > 0) m.KeyCommand(static_cast<std::uint16_t>(command));
}

void TEditWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    dragTimer_->stop();
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  TEditWidgetModel& m = *model_;
  const bool onButton = m.Style() != csSimple && m.HasOption(eoShowButton) &&
                        event->position().x() >= width() - kButtonWidth;
  if (onButton) {
    if (m.DroppedDown()) m.CloseUp(false, false); else m.DropDown();
    return;
  }
  if (!hasFocus()) {
    if (!m.HasOption(eoClickSelectAll)) m.SetState(esClickPositioned, true);
    setFocus(Qt::MouseFocusReason);
    if (m.HasOption(eoClickSelectAll)) return;
  }
  TEditCommandMsg msg;
  msg.x = static_cast<std::int32_t>(event->position().x());
  msg.y = static_cast<std::int32_t>(event->position().y());
  msg.shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  RunCommand(cmd::kMousePress, msg);
  if (m.HasOption(eoAllowDrag)) dragTimer_->start();
}

void TEditWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  TEditCommandMsg msg;
  msg.x = static_cast<std::int32_t>(event->position().x());
  msg.y = static_cast<std::int32_t>(event->position().y());
  const std::int32_t caret = model_->CaretPos();
  RunCommand(cmd::kMouseDrag, msg);
  if (model_->CaretPos() != caret) dragTimer_->stop();
}

void TEditWidget::mouseReleaseEvent(QMouseEvent* /*event*/) { dragTimer_->stop(); }

void TEditWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
  dragTimer_->stop();
  if (hasFocus()) RunCommand(cmd::kDoubleClick);
}

void TEditWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!model_) return;
  model_->FocusEntered(nullptr);
}

void TEditWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (!model_) return;
  dragTimer_->stop();
  QWidget* next = QApplication::focusWidget();
  const bool sameForm = next && next != this && next->window() == window();
  auto* nextEdit = dynamic_cast<TEditWidget*>(next);
  TKBComponent* gaining = nullptr;
  if (sameForm) gaining = nextEdit ? static_cast<TKBComponent*>(&nextEdit->Model()) : model_;
  // A focus that goes to a control that is no entry field still counts as
  // the same form; the model is told by itself standing in for it.
  if (gaining == model_) gaining = model_->Controller();
  model_->FocusLeft(gaining, false);
}

void TEditWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!model_) return;
  model_->SetBounds(width(), height());
}

void TEditWidget::paintEvent(QPaintEvent* /*event*/) {
  if (!model_) return;
  QPainter painter(this);
  const TEditWidgetModel& m = *model_;
  const QPalette pal = palette();
  TColor back = m.Color();
  TColor text = clBlack;
  const std::string& raw = m.GetRawText();
  if (m.HasState(esInvalid)) {
    back = const_cast<TEditWidgetModel&>(m).ErrorColors().BackColor();
    text = const_cast<TEditWidgetModel&>(m).ErrorColors().TextColor();
  } else if (m.InputType() == itNumber && !raw.empty() && (raw[0] == '-' || raw[0] == '(')) {
    back = const_cast<TEditWidgetModel&>(m).NegativeColors().BackColor();
    text = const_cast<TEditWidgetModel&>(m).NegativeColors().TextColor();
  }
  TDrawEditParams params;
  params.rect = rect();
  params.inputType = m.InputType();
  params.textMargin = m.TextMargin();
  params.topMargin = m.TopMargin();
  params.rightAlign = m.HasOption(eoRightAlign);
  params.bracketAlign = m.HasOption(eoBracketAlign);
  params.backColor = ResolveColor(back, pal);
  params.textColor = isEnabled() ? ResolveColor(text, pal) : pal.color(QPalette::Disabled, QPalette::Text);
  params.highlight = pal.highlight().color();
  params.highlightText = pal.highlightedText().color();
  if (m.HasState(esSelectionShown) && isEnabled()) {
    params.selStart = std::max(m.GetSelStart() - m.ScrollOffset(), 0);
    params.selEnd = m.GetSelEnd() - m.ScrollOffset();
  }
  params.firstChar = m.ScrollOffset();
  params.lines = m.Lines();
  params.enabled = isEnabled();
  if (m.Style() != csSimple && m.HasOption(eoShowButton)) {
    params.buttonWidth = kButtonWidth;
    params.drawButton = [this](QPainter& p, const QRect& r, bool down, bool enabled) {
      QStyleOption option;
      option.initFrom(this);
      option.rect = r;
      if (!enabled) option.state &= ~QStyle::State_Enabled;
      if (down) option.state |= QStyle::State_Sunken;
      style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p, this);
    };
  }
  if (m.Color() != clDefault) painter.fillRect(rect(), params.backColor);
  DrawEditText(painter, m.GetDisplayText(), params);
}

// ---- The drop-down list window ----

void TEditWidget::ShowListWindow() {
  if (!list_) {
    list_ = std::make_unique<QListWidget>();
    list_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    list_->setAttribute(Qt::WA_ShowWithoutActivating);
    list_->setFocusPolicy(Qt::NoFocus);
    connect(list_.get(), &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      model_->ListSelect(list_->row(item));
      model_->CloseUp(true, true);
    });
  }
  list_->setFont(font());
  SyncList();
  TDropDownMetrics metrics;
  metrics.itemCount = model_->ListItems().Count();
  metrics.dropDownCount = model_->DropDownCount();
  metrics.itemHeight = fontMetrics().height();
  metrics.autoSize = model_->DropDownAutoSize();
  metrics.dropDownWidth = model_->DropDownWidth();
  metrics.controlWidth = width();
  metrics.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int i = 0; i < metrics.itemCount; ++i)
    metrics.widestItem = std::max(metrics.widestItem, fontMetrics().horizontalAdvance(ToQ(model_->ListItems().Strings(i))));
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  const TScreenRect control{topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
  const QPoint opening(topLeft.x(), topLeft.y() + height() - 1);
  const QRect work = PointWorkArea(opening);
  const TScreenRect placed = PlaceDropDown(control, opening.x(), opening.y(), DropDownWidth(metrics),
                                           DropDownHeight(metrics), {work.left(), work.top(), work.right() + 1, work.bottom() + 1});
  list_->setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
  list_->setVerticalScrollBarPolicy(metrics.itemCount > metrics.dropDownCount ? Qt::ScrollBarAlwaysOn
                                                                               : Qt::ScrollBarAlwaysOff);
  list_->show();
}

void TEditWidget::HideListWindow() {
  if (list_) list_->hide();
}

void TEditWidget::SyncList() {
  if (!list_) return;
  const TStringList& items = model_->ListItems();
  if (list_->count() != items.Count()) {
    list_->clear();
    for (int i = 0; i < items.Count(); ++i) {
      QString shown = ToQ(items.Strings(i));
      shown.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
      list_->addItem(shown);
    }
  }
  list_->setCurrentRow(model_->ListSelection());
}
