// The navigator at the left of the form tabs, with its Tasks group: its
// place in the window, built when it first shows or is first asked for;
// its tree kept up to date, or marked stale while the layout hides it and
// filled when it shows; the width and fold a layout gives it; and the
// search box and tasks as the last idle update set them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/commands/maincommands.h"

class IHostWindow;
class QSplitter;
class QWidget;
class TFormTabs;
class TNavigatorPanel;
class TNavigatorTasks;
class TPanePlace;

class TNavigatorController {
 public:
  // The place is made a child of window, beside nothing yet (Place()); the
  // tree lists window's open return and opens forms on tabs.
  // runTask: carries out a task of the Tasks group.
  // tasksFolded: the user folded (true) or unfolded the Tasks group.
  TNavigatorController(QWidget& window, IHostWindow& host, TFormTabs& tabs, std::function<void(TNavigatorTask)> runTask,
                       std::function<void(bool)> tasksFolded);

  // The navigator's place, for the window to put in its splitter.
  TPanePlace& Place() { return *place_; }
  // The splitter of the navigator and the forms: the place at its left,
  // forms at its right with the rest of the window's width.
  QSplitter& MakeSplitter(QWidget& forms, int windowWidth);
  QSplitter& Splitter() { return *splitter_; }
  // The navigator, built and its tree up to date, also while hidden.
  TNavigatorPanel& Navigator();
  // The Tasks group, built.
  TNavigatorTasks& Tasks();
  // Shows the navigator now (the Navigator command) with the search box focused.
  void ShowAndFocusSearch();

  // A refresh keeps the entry selected; a hidden navigator is refreshed when
  // it shows.
  void Refresh();
  // The tree selects the entry of the form in front.
  void FollowFront();
  // As a layout asks: shown or hidden; shown, at its stored width (0 for
  // the navigator's own width, which leaves the forms theirs).
  void Show(bool visible, std::int32_t storedWidth);
  // Folds the Tasks group as a layout asks, built or not.
  void FoldTasks(bool minimized);
  // The search box and the tasks follow the idle update's states.
  void Apply(bool searchEnabled, const std::vector<TTaskUi>& tasks);

 private:
  void Build(TPanePlace& place);
  void Fill();
  void ApplyStates();
  void Open(const TPagePosition& position);

  IHostWindow& host_;
  TFormTabs& tabs_;
  std::function<void(TNavigatorTask)> runTask_;
  std::function<void(bool)> tasksFolded_;
  TPanePlace* place_ = nullptr;
  QSplitter* splitter_ = nullptr;
  TNavigatorPanel* navigator_ = nullptr;
  TNavigatorTasks* tasks_ = nullptr;
  // Whether the layout folds the Tasks group, for a group not built yet.
  bool tasksMinimized_ = false;
  // A hidden navigator is filled when it shows: true while its tree waits.
  bool stale_ = false;
  // The idle update's states, for a navigator built after it ran.
  struct TStates {
    bool SearchEnabled = false;
    std::vector<TTaskUi> Tasks;
  };
  std::optional<TStates> states_;
};
