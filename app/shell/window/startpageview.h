// The start page shown without an open return: a tree with one entry per
// module that makes returns and its tasks (create, open, bring forward),
// the list of known files of the entry chosen, "Find file yourself..." and
// a search of the home folder for more of them.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "app/shell/engine/filesearch.h"
#include "app/shell/engine/startpage.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"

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
  };

  TStartPageView(TModuleManager& manager, IKBServices& services, THost host, QWidget* parent = nullptr);

  // Fills the module tree (the current module for files expanded).
  void BuildModuleTree();
  // The "Search..." task: stops a running search, else starts one.
  void SearchClicked();

  QTreeWidget& ModuleTree() { return *moduleTree_; }
  QTreeWidget& FileList() { return *files_; }
  QPushButton& SearchButton() { return *search_; }
  QLabel& Status() { return *status_; }
  bool Searching() const { return worker_.Busy(); }

 private:
  enum class TEntry { Module, New, Open, BringForward };
  void EntryClicked(QTreeWidgetItem* item);
  void ShowFiles(TStartPageMode mode, IKBModule* module, bool expand);
  void FillFiles();
  void AddFileItem(const TStartFileItem& file);
  void FileFound(const std::string& file);
  void SearchEnded();
  QString SearchCaption() const;

  TModuleManager& manager_;
  IKBServices& services_;
  THost host_;
  TStartPage model_;
  TFindFilesWorker worker_;
  com::ComPtr<IKBModule> module_;
  com::ComPtr<IKBFileDirectory> directory_;
  std::string description_;
  std::string mask_;
  QTreeWidget* moduleTree_;
  QWidget* filesGroup_;
  QLabel* filesCaption_;
  QTreeWidget* files_;
  QPushButton* findYourself_;
  QPushButton* search_;
  QLabel* status_;
};
