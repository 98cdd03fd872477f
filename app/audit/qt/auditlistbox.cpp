/*
 * Shows the audit messages as rows of image, heading, location and word-wrapped text. The entries
 * live in model_; TAuditRows presents them to Qt as a list, while TAuditRowDelegate reads them
 * from the box to measure and paint each row. Both depend on the column widths that LoadAuditList
 * measures anew inside the model reset, so a row's height is valid only for the current entries,
 * columns and viewport width.
 */
#include "app/audit/qt/auditlistbox.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include "app/lib/text/qt/screentext.h"

namespace {

// Room added to the heading column beyond its text and image, and to the
// location column beyond its text.
constexpr int kHeadingExtra = 16;
constexpr int kLocationExtra = 6;
// A message drawn in red.
const QColor kRedText(255, 0, 0);

// Used for measuring and for painting; if the two differed, the text would wrap differently from
// the height reserved for it.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
constexpr int kLineFlags = Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

// One row per entry of the box's model; the delegate reads the entries.
class TAuditRows : public QAbstractListModel {
 public:
  explicit TAuditRows(TAuditListModel& model, QObject* parent) : QAbstractListModel(parent), model_(model) {}
  // A flat list: a valid parent is a row, and rows have no children.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : model_.Count(); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return ScreenText(model_.Row(index.row()).Texts.Text);
  }
  // Opens Qt's protected reset calls to the box. The entries may change only between this call and
  // EndReload, or the view would hold indexes to rows that are gone.
  void BeginReload() { beginResetModel(); }
  void EndReload() { endResetModel(); }

 private:
  TAuditListModel& model_;
};

namespace {

class TAuditRowDelegate : public QStyledItemDelegate {
 public:
  explicit TAuditRowDelegate(TAuditListBox& box) : QStyledItemDelegate(&box), box_(box) {}

  // The text word-wrapped in what the two columns and a scroll bar leave;
  // an empty text counts as one blank, so every row has a line.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TAuditRowLook look = box_.Model().Row(index.row());
    const QString text = look.Texts.Text.empty() ? QStringLiteral(" ") : ScreenText(look.Texts.Text);
    const int scrollBar = box_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a viewport of 600, columns of 150 and 80 and a scroll bar of 16, the text is measured
    // at 354. Painting allows it the scroll bar's width as well, so the measured height suffices.
    // The minimum of 1 covers a viewport narrower than the columns.
    const int width = std::max(1, box_.viewport()->width() - TextLeft() - scrollBar);
    const QRect measured = option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), kTextFlags, text);
    // The two extra pixels leave room for the one-pixel offset at which paint starts the text.
    return QSize(box_.viewport()->width(), measured.height() + 2);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TAuditRowLook look = box_.Model().Row(index.row());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QRect row = option.rect;
    painter->save();
    // The 16-pixel image with 2 pixels on either side ends at 20. This strip keeps the base colour
    // even in a selected row, so the highlight starts to its right.
    const int imageRight = row.left() + box_.Images().Width() + 4;
    painter->fillRect(QRect(imageRight, row.top(), row.right() - imageRight + 1, row.height()),
                      selected ? option.palette.highlight() : option.palette.base());
    painter->fillRect(QRect(row.left(), row.top(), imageRight - row.left(), row.height()), option.palette.base());
    painter->drawPixmap(row.left() + 2, row.top() + 1, box_.Images().Image(look.Image, look.Overlay));
    QColor colour = selected ? option.palette.highlightedText().color() : option.palette.text().color();
    // Red gives way to the highlight's own text colour while the row is selected.
    if (look.Red && !selected) colour = kRedText;
    painter->setPen(colour);
    const int headingLeft = imageRight + 2;
    const int top = row.top() + 1;
    painter->drawText(QRect(headingLeft, top, row.left() + box_.HeadingWidth() - headingLeft, row.height()), kLineFlags,
                      ScreenText(look.Texts.Heading));
    const int locationLeft = row.left() + box_.HeadingWidth();
    painter->drawText(QRect(locationLeft, top, box_.LocationWidth(), row.height()), kLineFlags,
                      ScreenText(look.Texts.Location));
    painter->drawText(QRect(row.left() + TextLeft(), top, row.right() - TextLeft() + 1, row.height()), kTextFlags,
                      ScreenText(look.Texts.Text));
    if ((option.state & QStyle::State_HasFocus) != 0) {
      painter->setPen(QPen(colour, 1, Qt::DotLine));
      // An outline drawn with a one-pixel pen covers one pixel more than its rectangle's width and
      // height, hence the reduced size that keeps it inside the row.
      painter->drawRect(QRect(imageRight, row.top(), row.right() - imageRight, row.height() - 1));
    }
    painter->restore();
  }

 private:
  int TextLeft() const { return box_.HeadingWidth() + box_.LocationWidth(); }

  TAuditListBox& box_;
};

}  // namespace

TAuditListBox::TAuditListBox(QWidget* parent) : QListView(parent), rows_(new TAuditRows(model_, this)) {
  setModel(rows_);
  setItemDelegate(new TAuditRowDelegate(*this));
  setUniformItemSizes(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A bar that came and went would change the viewport's width, and with it the wrapping and the
  // row heights.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

TAuditListBox::~TAuditListBox() = default;

void TAuditListBox::LoadAuditList(const TAuditFilter& filter) {
  // The top entry is copied before the reload, as its row number may mean another message
  // afterwards; the model answers with the row to restore.
  std::optional<TAuditRef> top;
  if (const int row = TopRow(); row >= 0) top = model_.Entries().Entry(row);
  rows_->BeginReload();
  const std::int32_t restore = model_.LoadAuditList(client_, isVisible(), filter, top);
  // Must precede EndReload, after which the view asks for row heights that depend on these widths.
  MeasureColumns();
  rows_->EndReload();
  if (restore >= 0 && model_.Count() > 0) {
    // A restore row of 12 in a list that now has 10 rows becomes 9, the last one.
    const int row = std::min<int>(restore, model_.Count() - 1);
    scrollTo(rows_->index(row), QAbstractItemView::PositionAtTop);
  }
}

void TAuditListBox::MeasureColumns() {
  headingWidth_ = 0;
  locationWidth_ = 0;
  const QFontMetrics metrics(font());
  for (std::int32_t i = 0; i < model_.Count(); ++i) {
    const TAuditRowLook look = model_.Row(i);
    headingWidth_ = std::max(headingWidth_, metrics.horizontalAdvance(ScreenText(look.Texts.Heading)));
    locationWidth_ = std::max(locationWidth_, metrics.horizontalAdvance(ScreenText(look.Texts.Location)));
  }
  // With a widest heading of 100 the column is 132 wide. The text starts at 22, after the image,
  // and so ends 10 pixels before the location.
  headingWidth_ += images_.Width() + kHeadingExtra;
  locationWidth_ += kLocationExtra;
}

int TAuditListBox::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void TAuditListBox::SelectRow(int row) {
  if (row < 0 || row >= model_.Count()) {
    clearSelection();
    // Clearing the selection alone would leave a current row, from which the arrow keys would go
    // on.
    setCurrentIndex(QModelIndex());
    return;
  }
  setCurrentIndex(rows_->index(row));
  selectionModel()->select(rows_->index(row), QItemSelectionModel::ClearAndSelect);
}

int TAuditListBox::TopRow() const {
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : -1;
}

void TAuditListBox::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // A change of height alone leaves the wrapping as it is, so it needs neither a new layout nor a
  // reload.
  if (event->oldSize().width() != event->size().width()) {
    doItemsLayout();
    if (OnWidthChanged) OnWidthChanged();
  }
}
