/*
 * Shows a tree of modules with entries to create, open and bring forward returns, and beside it a
 * list of returns to choose from. A click or key on an entry goes through EntryClicked; for all
 * but a new return ShowFiles then asks model_ whether the list shows and whether a file dialog
 * comes first. ListFiles sets the mode, module, directory and mask that FillFiles, FileChosen and
 * the search read afterwards. The search runs on worker_, and what it finds joins both the
 * directory's known files and the list. The list's widgets stay null until MakeFileList has run.
 */
#include "app/shell/startpage/qt/startpageview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/lib/controls/qt/itemkeys.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/modules/modulemanager.h"
#include "base/stringlist.h"
#include "framework/module/ikbformset.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"

namespace {

// Roles belong to an item, so kPathRole can share its number with kEntryRole: entry and module are
// set on items of the module tree, the path on items of the list of returns.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kModuleRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole;
// The files last year's returns are kept in.
constexpr char kPriorYearMask[] = "*.tax";

// The text replaces %1 in the pattern: "Create a new %1 file" with "ABC" gives "Create a new ABC
// file".
QString Format(const char* pattern, const std::string& text) { return ScreenText(pattern).arg(ScreenText(text)); }

}  // namespace

// The worker's calls go through a zero timer bound to this widget, so they run from its event loop
// on its own thread, where widgets may be touched. Calls still waiting when the widget is
// destroyed are dropped.
TStartPageView::TStartPageView(TModuleManager& manager, IKBServices& services, THost host, QWidget* parent)
    : QWidget(parent),
      manager_(manager),
      services_(services),
      host_(std::move(host)),
      worker_([this](std::function<void()> call) { QTimer::singleShot(0, this, [call] { call(); }); }) {
  setObjectName(QStringLiteral("StartPage"));
  moduleTree_ = new QTreeWidget(this);
  moduleTree_->setObjectName(QStringLiteral("ModuleTree"));
  moduleTree_->setHeaderHidden(true);
  // The user drags the edge between the actions and the list of returns
  // to read longer actions whole.
  pageLayout_ = new QHBoxLayout(this);
  sides_ = new QSplitter(Qt::Horizontal, this);
  // Without this a drag of the edge could shrink either side to nothing.
  sides_->setChildrenCollapsible(false);
  sides_->addWidget(moduleTree_);
  pageLayout_->addWidget(sides_);
  QObject::connect(moduleTree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { EntryClicked(item); });
  // Each entry runs from the keyboard as from the mouse.
  RunItemsFromKeys(*moduleTree_, [this](QTreeWidgetItem& item) {
    EntryClicked(&item);
    return true;
  });
}

// The list of returns and its tasks beside the module tree, made when first
// listed: a start that opens a return never shows them.
void TStartPageView::MakeFileList() {
  // filesGroup_ stands for the whole side: once it is set, further calls do nothing, so callers
  // need not check first and the signals are connected once.
  if (filesGroup_ != nullptr) return;
  filesGroup_ = new QWidget(this);
  filesGroup_->setObjectName(QStringLiteral("ebgClientFiles"));
  // Stays hidden until ListFiles has filled it, also when one of the accessors below is what made
  // it.
  filesGroup_->hide();
  filesCaption_ = new QLabel(filesGroup_);
  files_ = new QTreeWidget(filesGroup_);
  files_->setObjectName(QStringLiteral("lvwClientFiles"));
  files_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("In Folder")});
  findYourself_ = new QPushButton(QStringLiteral("Find file yourself..."), filesGroup_);
  search_ = new QPushButton(filesGroup_);
  status_ = new QLabel(filesGroup_);
  status_->setObjectName(QStringLiteral("stbClientFiles"));

  auto* tasks = new QHBoxLayout;
  tasks->addWidget(findYourself_);
  tasks->addWidget(search_);
  tasks->addStretch();
  auto* group = new QVBoxLayout(filesGroup_);
  group->addWidget(filesCaption_);
  group->addWidget(files_);
  group->addLayout(tasks);
  group->addWidget(status_);
  sides_->addWidget(filesGroup_);
  // The indexes rely on the constructor having added the tree first: 0 is the tree, 1 the list.
  sides_->setStretchFactor(0, 1);
  sides_->setStretchFactor(1, 2);
  // Tab goes from the module tree to the list and its tasks, as when they
  // were made with the page.
  QWidget::setTabOrder(moduleTree_, files_);
  QWidget::setTabOrder(files_, findYourself_);
  QWidget::setTabOrder(findYourself_, search_);

  QObject::connect(files_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { FileChosen(*item); });
  RunItemsFromKeys(*files_, [this](QTreeWidgetItem& item) {
    FileChosen(item);
    return true;
  });
  QObject::connect(findYourself_, &QPushButton::clicked, this, [this] {
    // Mode and module are read at the click, not when connecting, so the button follows whatever
    // ListFiles listed last.
    listed_ == TStartPageMode::BringForward ? host_.BringForwardDialog(module_.Get()) : host_.OpenDialog(module_.Get());
  });
  QObject::connect(search_, &QPushButton::clicked, this, [this] { SearchClicked(); });
}

// A return of the list, clicked or chosen by key, opens or is brought forward.
void TStartPageView::FileChosen(const QTreeWidgetItem& item) {
  // The whole path is in the item's data; the first column shows the bare name.
  const std::u16string file = Utf8ToWide(Utf8Bytes(item.data(0, kPathRole).toString()));
  listed_ == TStartPageMode::BringForward ? host_.BringForwardFile(file) : host_.OpenFile(file);
}

QTreeWidget& TStartPageView::FileList() {
  MakeFileList();
  return *files_;
}

QPushButton& TStartPageView::SearchButton() {
  MakeFileList();
  return *search_;
}

QLabel& TStartPageView::Status() {
  MakeFileList();
  return *status_;
}

void TStartPageView::BuildModuleTree() {
  moduleTree_->clear();
  const com::ComPtr<IKBModule> current = manager_.GetCurrentModule(kModulePurposeFiles);
  for (const com::ComPtr<IKBModule>& module : ReturnModules(manager_)) {
    const std::string description = platform::cp1252::FromUtf16(module->GetReturnDescription());
    // The items keep a bare pointer and no reference, so the module must be held elsewhere for as
    // long as the tree shows it.
    const QVariant pointer = QVariant::fromValue(static_cast<void*>(module.Get()));
    auto* root = new QTreeWidgetItem(moduleTree_, {ScreenText(description)});
    root->setData(0, kEntryRole, static_cast<int>(TEntry::Module));
    root->setData(0, kModuleRole, pointer);
    const auto child = [&](TEntry entry, const QString& caption) {
      auto* item = new QTreeWidgetItem(root, {caption});
      item->setToolTip(0, caption);  // whole where the tree cuts it
      item->setData(0, kEntryRole, static_cast<int>(entry));
      // Children carry the module too, so EntryClicked need not climb to the root to find it.
      item->setData(0, kModuleRole, pointer);
    };
    child(TEntry::New, Format("Create a new %1 file", description));
    child(TEntry::Open, Format("Open an existing %1 file", description));
    // A module without a directory for last year gets no such entry. The caption uses that
    // directory's description, not the module's.
    if (const com::ComPtr<IKBFileDirectory> prior = module->GetPriorYearDirectory())
      child(TEntry::BringForward, Format("Bring forward a %1 file", prior->GetDescription()));
    // At most the current module's root starts open; without a current module they all start
    // closed.
    root->setExpanded(module == current);
  }
}

// A module other than the current one for files resets the page; a root
// entry opens the file list (or closes it when it collapses).
void TStartPageView::EntryClicked(QTreeWidgetItem* item) {
  auto* module = static_cast<IKBModule*>(item->data(0, kModuleRole).value<void*>());
  if (module == nullptr) return;
  // Must be asked before SetCurrentModule below, after which the clicked module would seem to have
  // been current all along.
  const bool current = manager_.GetCurrentModule(kModulePurposeFiles).Get() == module;
  model_.ModuleClicked(current);
  manager_.SetCurrentModule(kModulePurposeFiles, com::ComPtr<IKBModule>(module));
  // A root toggles: clicked while closed it gives true, while open false. Entries below a root
  // have no children and give true each time.
  const bool expand = item->childCount() == 0 || !item->isExpanded();
  if (item->childCount() > 0) {
    // The other roots close first, so no two modules stand open after a click on a root.
    for (int i = 0; i < moduleTree_->topLevelItemCount(); ++i)
      if (moduleTree_->topLevelItem(i) != item) moduleTree_->topLevelItem(i)->setExpanded(false);
    item->setExpanded(expand);
  }
  switch (static_cast<TEntry>(item->data(0, kEntryRole).toInt())) {
    case TEntry::New: host_.NewReturn(module); return;
    // A root lists the same files as its Open entry, but only a root can arrive here with expand
    // false.
    case TEntry::Module:
    case TEntry::Open: ShowFiles(TStartPageMode::Open, module, expand); return;
    case TEntry::BringForward: ShowFiles(TStartPageMode::BringForward, module, expand); return;
  }
}

void TStartPageView::ShowFiles(TStartPageMode mode, IKBModule* module, bool expand) {
  const TStartAction action = model_.EntryClicked(mode, expand);
  if (!action.ShowFiles) {
    // With no directory, SearchClicked starts nothing and FileFound drops what a running search
    // still reports. Mode None makes ShowKnownReturns fall back to opening.
    directory_ = nullptr;
    listed_ = TStartPageMode::None;
    if (filesGroup_ != nullptr) filesGroup_->hide();
    return;
  }
  if (action.RunCommandFirst)
    mode == TStartPageMode::BringForward ? host_.BringForwardDialog(module) : host_.OpenDialog(module);
  // Comes after the command, so the known files and the folder are read as they are once it has
  // returned.
  ListFiles(mode, module);
}

void TStartPageView::ShowKnownReturns() {
  // isVisible is also false while a parent is hidden. The request is then only noted, and
  // showEvent repeats it; this spares reading files for a page nobody sees.
  knownReturnsPending_ = !isVisible();
  if (knownReturnsPending_) return;
  const com::ComPtr<IKBModule> current = manager_.GetCurrentModule(kModulePurposeFiles);
  // A current module that is a form set keeps the mode last listed, so a refresh during bring
  // forward stays there. Any other current module is passed over for the first return module, in
  // Open mode.
  if (current && current.As<IKBFormSet>()) {
    ListFiles(listed_ == TStartPageMode::None ? TStartPageMode::Open : listed_, current.Get());
    return;
  }
  const std::vector<com::ComPtr<IKBModule>> modules = ReturnModules(manager_);
  if (!modules.empty()) ListFiles(TStartPageMode::Open, modules.front().Get());
}

void TStartPageView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt marks the widget visible before sending this event, so the call now lists and clears the
  // flag.
  if (knownReturnsPending_) ShowKnownReturns();
}

void TStartPageView::ListFiles(TStartPageMode mode, IKBModule* module) {
  MakeFileList();
  const bool bringForward = mode == TStartPageMode::BringForward;
  listed_ = mode;
  module_ = com::ComPtr<IKBModule>(module);
  // Either directory may be null; the description is then empty and FillFiles leaves the list
  // empty.
  directory_ = bringForward ? module->GetPriorYearDirectory() : module->GetFileDirectory();
  description_ = directory_ ? directory_->GetDescription() : std::string();
  mask_ = bringForward ? kPriorYearMask : WideToUtf8(module->GetFileExtensionList());
  filesCaption_->setText(Format(bringForward ? "Bring forward a %1 file" : "Open an existing %1 file", description_));
  // During a search the button keeps its wording; SearchEnded sets the caption later, from the
  // description listed by then.
  if (!worker_.Busy()) search_->setText(SearchCaption());
  FillFiles();
  filesGroup_->show();
}

QString TStartPageView::SearchCaption() const { return Format("Search for %1 files...", description_); }

// The directory's known files, then the recent files and the returns of
// its folder that a module reads.
void TStartPageView::FillFiles() {
  files_->clear();
  if (!directory_) return;
  std::vector<std::string> known;
  if (TStringList* list = directory_->GetFiles())
    for (int i = 0; i < list->Count(); ++i) known.push_back(list->Strings(i));
  // The name is tested first, so a file outside the mask is not opened to read its header. Known
  // files skip both tests and are taken as the directory gives them.
  const auto readable = [this](const std::string& path) {
    return MatchesFileMask(SplitFileName(path).Name, mask_) && IsReadableReturn(services_, Utf8ToWide(path));
  };
  std::vector<std::string> recent;
  // Recent files are offered for opening only, and the host may have set no callback for them.
  if (listed_ == TStartPageMode::Open && host_.RecentFiles)
    for (const std::string& path : host_.RecentFiles())
      if (readable(path)) recent.push_back(path);
  std::vector<std::string> inFolder;
  for (const std::string& path : FilesInFolder(WideToUtf8(directory_->GetFileDirectory(kWordFalse)), mask_))
    if (readable(path)) inFolder.push_back(path);
  for (const TStartFileItem& file : StartPageFiles({&known, &recent, &inFolder})) AddFileItem(file);
  // Sized once the rows are in, so that the column fits the names listed.
  files_->resizeColumnToContents(0);
}

bool TStartPageView::Listed(const std::string& path) const {
  // Converted the same way as in AddFileItem, then compared exactly: "/a/X.tax" and "/a/x.tax"
  // count as two files.
  const QString wanted = Utf8Text(path);
  for (int i = 0; i < files_->topLevelItemCount(); ++i)
    if (files_->topLevelItem(i)->data(0, kPathRole).toString() == wanted) return true;
  return false;
}

void TStartPageView::AddFileItem(const TStartFileItem& file) {
  auto* item = new QTreeWidgetItem(files_, {Utf8Text(file.Name), Utf8Text(file.Folder)});
  // Joined without a separator, so Folder must end with its own: "/a/" and "x.tax" give
  // "/a/x.tax". Listed and FileChosen depend on this being the full path.
  item->setData(0, kPathRole, Utf8Text(file.Folder + file.Name));
  // The name and the folder whole, however narrow their columns.
  item->setToolTip(0, item->text(0));
  item->setToolTip(1, item->text(1));
}

// A running search is told to stop; otherwise one starts at the home
// folder. The list keeps the files known so far.
void TStartPageView::SearchClicked() {
  if (worker_.Running()) {
    // This only asks for the stop; the button's text changes back in SearchEnded.
    worker_.Stop();
    return;
  }
  if (!directory_) return;
  TSearchReports reports{
      [this](const std::string& folder) {
        // One arg call fills both places in a single pass, so a "%2" inside the description stays
        // text and does not take the folder.
        status_->setText(
            QStringLiteral(" Searching for files (%1): %2").arg(ScreenText(description_), Utf8Text(folder)));
      },
      [this](const std::string& file) { FileFound(file); }};
  const auto failed = [this](const std::string& message) {
    QMessageBox::warning(this, QString(), ScreenText(message));
  };
  // The button turns into a stop button only when the worker accepts the search; after a refused
  // start it keeps its caption.
  if (worker_.Start(
          SearchRoot(), mask_, std::move(reports), [this] { SearchEnded(); }, failed))
    search_->setText(QStringLiteral("Stop searching"));
}

// Listed once, and only when a module takes the file and reads its header.
void TStartPageView::FileFound(const std::string& file) {
  // Reports arrive later through the event loop, when the list may already have been closed and
  // directory_ cleared.
  if (!directory_ || directory_->GetFiles() == nullptr) return;
  if (!IsReadableReturn(services_, Utf8ToWide(file))) return;
  // A file the directory already knows ends here, with no new row and no notice to the host.
  if (!TKnownFiles(*directory_->GetFiles()).Add(file)) return;
  // A file new to the directory can already have a row, as a recent file or one from its folder.
  if (!Listed(file)) {
    AddFileItem(SplitFileName(file));
    files_->resizeColumnToContents(0);
  }
  // Told even when no row was added, because the known files themselves have changed.
  if (host_.KnownFilesChanged) host_.KnownFilesChanged();
}

void TStartPageView::SearchEnded() {
  search_->setText(SearchCaption());
  status_->clear();
}
