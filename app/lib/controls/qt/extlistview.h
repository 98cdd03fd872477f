// The dialogs' list view in its report form: rows of items under column
// headings. It reports item changes with their old and new states, a press
// before its own handling and item hints, and takes the focus on a right
// click.
#pragma once

#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

enum TItemChange : std::uint8_t { ctText, ctImage, ctState };

// State words of an item: the check-box state image in bits 12 to 15
// (1 clear, 2 ticked), selected 2, focused 1.
inline constexpr std::uint32_t kItemFocused = 1, kItemSelected = 2;
inline constexpr std::uint32_t kStateImageClear = 1u << 12, kStateImageTicked = 2u << 12;

// A column of the report: its heading and its width in pixels.
struct TListColumn {
  QString Caption;
  int Width = 0;
};

class TExtListView : public QTreeWidget {
 public:
  explicit TExtListView(QWidget* parent = nullptr);
  ~TExtListView() override;

  // The columns, left to right; the first holds the item, the others its
  // sub-items.
  void SetColumns(const std::vector<TListColumn>& columns);
  // Whether a click on a column heading is taken (as a button); off by default.
  bool ColumnClick() const;
  void SetColumnClick(bool click);

  std::function<void(QTreeWidgetItem* item, TItemChange change, std::uint32_t oldState, std::uint32_t newState)>
      OnChange2;
  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)> OnPreMouseDown;
  std::function<void(QTreeWidgetItem* item, QString& hint)> OnItemHint;

  std::uint32_t ItemState(const QTreeWidgetItem* item) const;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct TShadow {
    QStringList texts;
    qint64 iconKey = 0;
    std::uint32_t state = 0;
  };
  TShadow ShadowOf(const QTreeWidgetItem* item) const;
  void ItemChanged(QTreeWidgetItem* item);
  void RowsChanged(const QModelIndexList& indexes);
  void Remember();

  std::map<const QTreeWidgetItem*, TShadow> shadows_;
};
