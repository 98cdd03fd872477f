/*
 * Installs an event filter on a tree that turns plain Enter and Space presses into a call for the
 * current entry. The filter is the tree's child and lives as long as it does.
 */
#include "app/lib/controls/qt/itemkeys.h"

#include <QKeyEvent>
#include <QTreeWidget>

namespace {

class TItemKeys : public QObject {
 public:
  TItemKeys(QTreeWidget& tree, std::function<bool(QTreeWidgetItem&)> run)
      : QObject(&tree), tree_(tree), run_(std::move(run)) {
    tree.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &tree_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool runs = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    // The keypad's Enter carries the keypad modifier, which must not count as a held key.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    QTreeWidgetItem* item = tree_.currentItem();
    // The tests run left to right, so run_ is called only for a fitting key and an existing entry.
    // Its true answer swallows the key press.
    return runs && held == Qt::NoModifier && item != nullptr && run_(*item);
  }

 private:
  QTreeWidget& tree_;
  std::function<bool(QTreeWidgetItem&)> run_;
};

}  // namespace

void RunItemsFromKeys(QTreeWidget& tree, std::function<bool(QTreeWidgetItem&)> run) {
  new TItemKeys(tree, std::move(run));  // the tree owns it
}
