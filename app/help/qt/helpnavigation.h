// The help window's navigation pane beside the pages: the contents tree of
// every help set, the index of their keywords (filtered as the user types)
// and the full-text search with its results, all from the help engine.
// Choosing an entry hands its address to ShowLink.
#pragma once

#include <QTabWidget>
#include <functional>

class QHelpEngine;
class QLineEdit;
class QUrl;

namespace help {

class THelpNavigationPane : public QTabWidget {
 public:
  THelpNavigationPane(QHelpEngine& engine, QWidget* parent);

  std::function<void(const QUrl&)> ShowLink;

  QHelpEngine& Engine() const { return engine_; }
  QLineEdit& IndexFilter() const { return *indexFilter_; }
  // Searches the pages for the words (as the search box does).
  void Search(const QString& words);

 private:
  QWidget* ContentsPage();
  QWidget* IndexPage();
  QWidget* SearchPage();
  void Show(const QUrl& url);

  QHelpEngine& engine_;
  QLineEdit* indexFilter_ = nullptr;
};

}  // namespace help
