// The start page's state without its widgets: which list its file group
// shows (files to open or to bring forward), what a click on a module's
// entry does, and the known files a search adds to.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/stringlist.h"

enum class TStartPageMode : std::uint8_t { None = 0, Open = 1, BringForward = 2 };

// What a click on an open or bring-forward entry asks of the window.
struct TStartAction {
  bool RunCommandFirst = false;  // the Open (or Bring forward) dialog
  bool ShowFiles = false;        // list the directory's files; else hide the group
};

class TStartPage {
 public:
  TStartPageMode Mode() const { return mode_; }
  // A click on a module's node: another module than the current one for
  // files resets the mode.
  void ModuleClicked(bool isCurrentModule);
  // The open (or bring-forward) entry: expanding shows the files, a second
  // click while they show runs the command's own dialog; collapsing hides.
  TStartAction EntryClicked(TStartPageMode mode, bool expand);
  void Reset() { mode_ = TStartPageMode::None; }

 private:
  TStartPageMode mode_ = TStartPageMode::None;
};

// A file list entry: the name part and the folder part (with its trailing
// delimiter).
struct TStartFileItem {
  std::string Name;
  std::string Folder;
};
TStartFileItem SplitFileName(const std::string& path);

// A file directory's known files (UTF-8 names), added to by a search: each
// file once, and nothing emptied when a search starts or stops.
class TKnownFiles {
 public:
  explicit TKnownFiles(TStringList& files) : files_(files) {}
  // Adds a file not yet known; false when it was.
  bool Add(const std::string& path);
  std::vector<TStartFileItem> Items() const;

 private:
  TStringList& files_;
};

// The returns the start page lists: the lists given in order (the
// directory's known files, the recent files, the files of the return
// folder), each file once, at its first place.
std::vector<TStartFileItem> StartPageFiles(std::initializer_list<const std::vector<std::string>*> lists);

class IKBServices;
// A found file is listed when a module takes it and reads its header;
// any failure leaves it out.
bool IsReadableReturn(IKBServices& services, const std::u16string& file);
