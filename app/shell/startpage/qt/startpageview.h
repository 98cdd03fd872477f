// The start page shown without an open return: a tree with one entry per
// module that makes returns and its tasks (create, open, bring forward),
// the list of known returns of the entry chosen (the directory's known
// files, the recent files and the returns in its folder), "Find file
// yourself..." and a search of the home folder for more of them.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/returns/filesearch.h"
#include "app/shell/startpage/startpage.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"

class QHBoxLayout;
class QSplitter;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TModuleManager;

class TStartPageView : public QWidget {
 public:
  // What the page asks of the window.
  struct THost {
    std::function<void(IKBModule*)> NewReturn;
    std::function<void(IKBModule*)> OpenDialog;
    std::function<void(IKBModule*)> BringForwardDialog;
    std::function<void(const std::u16string&)> OpenFile;
    std::function<void(const std::u16string&)> BringForwardFile;
    // The recent files, newest first.
    std::function<std::vector<std::string>()> RecentFiles;
    // A search added to the directory's known files.
    std::function<void()> KnownFilesChanged;
  };

  TStartPageView(TModuleManager& manager, IKBServices& services, THost host, QWidget* parent = nullptr);

  // Fills the module tree (the current module for files expanded).
  void BuildModuleTree();
  // Lists the returns of the current module for files, as its open entry
  // does, without counting as a click on it; refilled whenever the page
  // shows again. While the page is hidden (a return open), the list is
  // filled when it next shows: listing reads every return's header.
  void ShowKnownReturns();
  // The "Search..." task: stops a running search, else starts one.
  void SearchClicked();

  QTreeWidget& ModuleTree() { return *moduleTree_; }
  // The list of returns and its tasks (made on first use).
  QTreeWidget& FileList();
  QPushButton& SearchButton();
  QLabel& Status();
  bool Searching() const { return worker_.Busy(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class TEntry { Module, New, Open, BringForward };
  void EntryClicked(QTreeWidgetItem* item);
  void FileChosen(const QTreeWidgetItem& item);
  void ShowFiles(TStartPageMode mode, IKBModule* module, bool expand);
  void MakeFileList();
  void ListFiles(TStartPageMode mode, IKBModule* module);
  void FillFiles();
  bool Listed(const std::string& path) const;
  void AddFileItem(const TStartFileItem& file);
  void FileFound(const std::string& file);
  void SearchEnded();
  QString SearchCaption() const;

  TModuleManager& manager_;
  IKBServices& services_;
  THost host_;
  TStartPage model_;
  // What the file list shows: files to open or to bring forward.
  TStartPageMode listed_ = TStartPageMode::None;
  // ShowKnownReturns was asked while the page was hidden.
  bool knownReturnsPending_ = false;
  TFindFilesWorker worker_;
  com::ComPtr<IKBModule> module_;
  com::ComPtr<IKBFileDirectory> directory_;
  std::string description_;
  std::string mask_;
  QTreeWidget* moduleTree_;
  QSplitter* sides_ = nullptr;
  QHBoxLayout* pageLayout_;
  // The list of returns and its tasks, null until first listed.
  QWidget* filesGroup_ = nullptr;
  QLabel* filesCaption_ = nullptr;
  QTreeWidget* files_ = nullptr;
  QPushButton* findYourself_ = nullptr;
  QPushButton* search_ = nullptr;
  QLabel* status_ = nullptr;
};
