/*
 * Paints list rows and the closed combo box through one routine, DrawItem. The delegate calls it
 * for each row and paintEvent calls it for the edit field, with the last argument telling the two
 * apart.
 */
#include "app/lib/controls/qt/extcombobox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

constexpr int kTextIndent = 2;

class TComboItemDelegate : public QStyledItemDelegate {
 public:
  explicit TComboItemDelegate(TExtComboBox& box) : QStyledItemDelegate(&box), box_(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    box_.DrawItem(*painter, index.row(), option.rect, option.state, false);
  }

 private:
  TExtComboBox& box_;
};

}  // namespace

TExtComboBox::TExtComboBox(QWidget* parent) : QComboBox(parent) { setItemDelegate(new TComboItemDelegate(*this)); }

void TExtComboBox::DrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state,
                            bool editControl) const {
  const bool selected = (state & QStyle::State_Selected) != 0;
  // Saving and restoring the painter keeps pen, brush or font changes made by the event from
  // reaching the next item.
  painter.save();
  painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
  painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
  // With no current item the index is -1, and only the background is filled.
  if (index >= 0) {
    if (OnDrawItem) {
      OnDrawItem(painter, index, rect, state, editControl);
    } else {
      painter.drawText(rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       itemText(index));
    }
    if (DrawFocusRect && (state & QStyle::State_HasFocus) != 0) {
      painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      // A one-pixel outline extends one pixel past the rectangle's width and height, so it is
      // shrunk to stay inside the item.
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  }
  painter.restore();
}

void TExtComboBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
  const QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // State_Selected is not set here, so the edit field keeps the unselected colours even when it
  // has the focus.
  QStyle::State state = QStyle::State_None;
  if (hasFocus()) state |= QStyle::State_HasFocus;
  DrawItem(painter, currentIndex(), edit, state, true);
}
