// The start page on the interview's "Start" page: its place, made with the
// window, and the page with its module tree, built when it shows past the
// window's start. A return opened at start hides it before the window
// first paints, and it is built when the return closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

class IHostWindow;
class IKBServices;
class QWidget;
class TModuleManager;
class TPanePlace;
class TStartPageView;

class TStartPagePlace {
 public:
  // The page's commands run through host's guard on its open return.
  // recentFiles: the recent files, newest first.
  // knownFilesChanged: a search added to a directory's known files.
  TStartPagePlace(QWidget& window, TModuleManager& manager, IKBServices& services, IHostWindow& host,
                  std::function<std::vector<std::string>()> recentFiles, std::function<void()> knownFilesChanged);

  TPanePlace& Place() { return *place_; }
  // The page, built when first asked for.
  TStartPageView& Page();
  // The known returns listed again, on a page already built (one built
  // later lists them as it is built).
  void ShowKnownReturns();

 private:
  void Build(TPanePlace& place);

  TModuleManager& manager_;
  IKBServices& services_;
  IHostWindow& host_;
  std::function<std::vector<std::string>()> recentFiles_;
  std::function<void()> knownFilesChanged_;
  TPanePlace* place_ = nullptr;
  TStartPageView* page_ = nullptr;
};
