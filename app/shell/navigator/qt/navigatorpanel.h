// The form navigator panel: a field-code search box with its "Go!" button
// over the tree of the return's forms. The tree shows the model's nodes;
// a click on a form node (or Enter or Space on the highlighted one), or a
// search that gives a form, asks the window to open it.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/shell/navigator/formnavigatortree.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TNavigatorPanel : public QWidget {
 public:
  using SourceFactory = std::function<std::unique_ptr<INavigatorSource>()>;
  // source: the open return's form set and client as they are now.
  // open: opens a form position (pushing the back-track first).
  TNavigatorPanel(SourceFactory source, std::function<void(const TPagePosition&)> open, QWidget* parent = nullptr);

  // Rebuilds the tree (refresh of the model, then the view); the entry
  // selected and the scroll position stay as they were.
  void Refresh();
  // Selects the entry of a form copy (the form in front): the entry
  // selected when it is one, else the one under its category rather than
  // "Used forms", scrolled into view when its group is open; nothing is
  // selected when the tree has no such entry.
  void SelectForm(std::int16_t formNo, std::int32_t copy);
  // The idle update of the search box: its colour and the button.
  void UpdateSearch(bool fileOpen);
  // Enter or "Go!": opens the form the text gives and empties the box.
  void Search();
  void FocusSearch();

  QLineEdit& SearchBox() { return *search_; }
  QPushButton& GoButton() { return *go_; }
  QTreeWidget& Tree() { return *tree_; }
  const TFormNavigatorTree& Model() const { return model_; }

 private:
  void AddItems(QTreeWidgetItem* parent, const TNavigatorNode& node, INavigatorSource& source, bool fileOpen);
  void ItemClicked(QTreeWidgetItem* item);
  QTreeWidgetItem* FindForm(std::int16_t formNo, std::int32_t copy) const;

  SourceFactory source_;
  std::function<void(const TPagePosition&)> open_;
  TFormNavigatorTree model_;
  QLineEdit* search_;
  QPushButton* go_;
  QTreeWidget* tree_;
};
