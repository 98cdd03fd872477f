// List controls of the dialogs: a list box that can refuse mouse
// activation (scrolling still works) and draws no focus rectangle, and a
// list view that reports item changes with their old and new states, a
// press before its own handling, item hints, and takes the focus on a
// right click.
#pragma once

#include <QListWidget>
#include <cstdint>
#include <functional>
#include <map>

class TExtListBox : public QListWidget {
 public:
  explicit TExtListBox(QWidget* parent = nullptr);
  bool MouseActivate() const { return mouseActivate_; }
  void SetMouseActivate(bool activate);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool mouseActivate_ = true;
};

enum TItemChange : std::uint8_t { ctText, ctImage, ctState };

// State words of an item: the check-box state image in bits 12 to 15
// (1 clear, 2 ticked), selected 2, focused 1.
inline constexpr std::uint32_t kItemFocused = 1, kItemSelected = 2;
inline constexpr std::uint32_t kStateImageClear = 1u << 12, kStateImageTicked = 2u << 12;

class TExtListView : public QListWidget {
 public:
  explicit TExtListView(QWidget* parent = nullptr);

  std::function<void(QListWidgetItem* item, TItemChange change, std::uint32_t oldState, std::uint32_t newState)>
      OnChange2;
  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)> OnPreMouseDown;
  std::function<void(QListWidgetItem* item, QString& hint)> OnItemHint;

  std::uint32_t ItemState(const QListWidgetItem* item) const;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct TShadow {
    QString text;
    qint64 iconKey = 0;
    std::uint32_t state = 0;
  };
  TShadow ShadowOf(const QListWidgetItem* item) const;
  void ItemChanged(QListWidgetItem* item);
  void Remember();

  std::map<const QListWidgetItem*, TShadow> shadows_;
};
