/*
 * Puts the help engine's own widgets for contents, index and search on three tabs and sends the
 * address of a chosen entry to one callback. The constructor builds the pages with their
 * connections first and then asks the engine to fill the contents, the keywords and the search
 * index. Choices on the three pages end in Show, which passes the address on if the owner has set
 * ShowLink. Loading the page is left to that owner.
 */
#include "app/help/qt/helpnavigation.h"

#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/lib/text/qt/screentext.h"

namespace help {
namespace {

constexpr char kContentsTab[] = "Contents";
constexpr char kIndexTab[] = "Index";
constexpr char kSearchTab[] = "Search";
constexpr char kIndexPrompt[] = "Type in the keyword to find";

// The page becomes the parent of the widgets, the engine's included, so they are deleted with it.
// They are stacked from top to bottom in the order given.
QWidget* Column(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) {
    widget->setParent(page);
    layout->addWidget(widget);
  }
  return page;
}

}  // namespace

THelpNavigationPane::THelpNavigationPane(QHelpEngine& engine, QWidget* parent) : QTabWidget(parent), engine_(engine) {
  setObjectName(QStringLiteral("NavigationPane"));
  addTab(ContentsPage(), ScreenText(kContentsTab));
  // Kept so the handler below can compare pages; a tab number would go wrong if the tabs were
  // reordered.
  QWidget* indexPage = IndexPage();
  addTab(indexPage, ScreenText(kIndexTab));
  addTab(SearchPage(), ScreenText(kSearchTab));
  // The Index tab is for typing a keyword: its box takes the cursor as the
  // tab is chosen, by click or by key.
  connect(this, &QTabWidget::currentChanged, this, [this, indexPage](int tab) {
    if (widget(tab) == indexPage) indexFilter_->setFocus(Qt::TabFocusReason);
  });
  // Every set's contents and keywords, without a filter; the search index
  // takes in the sets not indexed yet (a copy made anew is indexed once).
  engine_.contentModel()->createContents(QString());
  engine_.indexModel()->createIndex(QString());
  engine_.searchEngine()->scheduleIndexDocumentation();
}

QWidget* THelpNavigationPane::ContentsPage() {
  QHelpContentWidget* tree = engine_.contentWidget();
  tree->setObjectName(QStringLiteral("ContentsTree"));
  connect(tree, &QHelpContentWidget::linkActivated, this, [this](const QUrl& url) { Show(url); });
  return Column(this, {tree});
}

QWidget* THelpNavigationPane::IndexPage() {
  indexFilter_ = new QLineEdit;
  indexFilter_->setObjectName(QStringLiteral("IndexFilter"));
  indexFilter_->setPlaceholderText(ScreenText(kIndexPrompt));
  QHelpIndexWidget* index = engine_.indexWidget();
  index->setObjectName(QStringLiteral("IndexList"));
  // A lambda, since filterIndices has a second, defaulted argument that a direct connection to
  // textChanged cannot supply.
  connect(indexFilter_, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
  connect(indexFilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& document, const QString&) { Show(document.url); });
  // A keyword with several documents opens the first of them, without asking which one; an empty
  // list opens nothing.
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents, const QString&) {
            if (!documents.isEmpty()) Show(documents.front().url);
          });
  return Column(this, {indexFilter_, index});
}

QWidget* THelpNavigationPane::SearchPage() {
  QHelpSearchEngine* search = engine_.searchEngine();
  QHelpSearchQueryWidget* query = search->queryWidget();
  query->setObjectName(QStringLiteral("SearchQuery"));
  QHelpSearchResultWidget* results = search->resultWidget();
  results->setObjectName(QStringLiteral("SearchResults"));
  connect(query, &QHelpSearchQueryWidget::search, this, [this, query] { Search(query->searchInput()); });
  connect(results, &QHelpSearchResultWidget::requestShowLink, this, [this](const QUrl& url) { Show(url); });
  return Column(this, {query, results});
}

void THelpNavigationPane::Search(const QString& words) {
  QHelpSearchEngine* search = engine_.searchEngine();
  // Puts the words into the search box too, so a search started from code shows the words its
  // results belong to.
  search->queryWidget()->setSearchInput(words);
  search->search(words);
}

void THelpNavigationPane::Show(const QUrl& url) {
  // The owner assigns ShowLink after construction, and calling an empty std::function would throw.
  if (ShowLink) ShowLink(url);
}

}  // namespace help
