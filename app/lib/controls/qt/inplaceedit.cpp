/*
 * Sorts each key press of a line edit: some it handles or drops, some it sends to the grid as a
 * copied event, and the rest edit the text. Start records the text that Escape puts back. Hiding
 * the editor is left to whoever sets OnClose.
 */
#include "app/lib/controls/qt/inplaceedit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <utility>

#include "app/lib/controls/grid.h"

TKBInplaceEdit::TKBInplaceEdit(QWidget* grid, std::function<bool()> canModify)
    : QLineEdit(grid), grid_(grid), canModify_(std::move(canModify)) {
  setFrame(false);
  hide();
}

void TKBInplaceEdit::Start(const QString& text) {
  original_ = text;
  setText(text);
  // Asked once per start; with no canModify function the text can be changed.
  setReadOnly(canModify_ && !canModify_());
  selectAll();
}

// The caret is described as a start and a length, the length being 0 without a selection. The two
// caret functions then decide for Left, Home, Right and End whether the key still has work inside
// the text.
bool TKBInplaceEdit::KeyGoesToGrid(const QKeyEvent* event) const {
  const bool selecting = hasSelectedText();
  const int start = selecting ? selectionStart() : cursorPosition();
  const int length = selecting ? static_cast<int>(selectedText().size()) : 0;
  const int textLength = static_cast<int>(text().size());
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:  // reaches the editor only when the grid moves by Tab
    case Qt::Key_Backtab: return true;
    case Qt::Key_Left:
    case Qt::Key_Home: return InplaceCaretAtLeft(start, length, textLength);
    case Qt::Key_Right:
    case Qt::Key_End: return InplaceCaretAtRight(start, length, textLength);
    default: return false;
  }
}

void TKBInplaceEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Delete:
      // Never the grid's: it deletes text or, where the cell is fixed, nothing.
      if (isReadOnly()) return;
      QLineEdit::keyPressEvent(event);
      return;
    // The old text is back before OnClose runs, so Modified() is false by then and nothing counts
    // as changed.
    case Qt::Key_Escape: setText(original_); [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (OnClose) OnClose();
      return;
    default: break;
  }
  if (KeyGoesToGrid(event)) {
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(grid_, &copy);
    return;
  }
  QLineEdit::keyPressEvent(event);
}
