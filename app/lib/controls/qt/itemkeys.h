// A tree whose entries run something when clicked runs it from the
// keyboard too: Enter, the keypad's Enter or Space on the current entry,
// with no other key held.
#pragma once

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// run answers whether the entry runs anything; a key on an entry that does
// not is left to the tree.
void RunItemsFromKeys(QTreeWidget& tree, std::function<bool(QTreeWidgetItem&)> run);
