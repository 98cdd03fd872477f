// The print selection's tree: each node drawn with its tick as one of four
// state images (unticked, ticked, and both greyed) and its text grey when
// greyed. A click on the state image, Space, "X" or "x" ticks the node;
// "+" or "=" expands it and "-" or "_" collapses it. The tick rules are the
// model's (TPrintSelection); the tree only shows the nodes and reports.
#pragma once

#include <QTreeWidget>
#include <functional>

struct TSelectionNode;

class TSelectionTree : public QTreeWidget {
 public:
  explicit TSelectionTree(QWidget* parent = nullptr);

  // Asked to tick a node; the tree is refreshed afterwards.
  std::function<void(TSelectionNode&)> OnToggle;

  // Items for the model's nodes (the item's data is its node).
  void SetNodes(const std::vector<std::unique_ptr<TSelectionNode>>& roots);
  static TSelectionNode* NodeOf(const QTreeWidgetItem* item);
  // The state images' place in an item's row.
  QRect StateImageRect(const QTreeWidgetItem* item) const;
  // The items' states as their nodes hold them now.
  void RefreshStates();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Toggle(QTreeWidgetItem* item);
  QTreeWidgetItem* hotItem_ = nullptr;  // the item whose state image is under the mouse
};

// The side of a state image, in pixels.
inline constexpr int kStateImageSize = 13;
