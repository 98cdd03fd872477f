// The help window's rules without the window: which source buttons show
// and are enabled, which button a page number presses, which module each
// document list selects, and when the feedback panel shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace help {

// The tool bar's source buttons, in tool-bar order.
enum class THelpButton { None = -1, TaxHelp, ProgramHelp, Guides, WhatsNew, WebSite, Publications, Contacts };
inline constexpr std::size_t kHelpButtonCount = 7;

struct THelpButtonLook {
  THelpButton Button;
  const char* Name;  // the control's name
  const char* Caption;
};
extern const std::array<THelpButtonLook, kHelpButtonCount> kHelpButtons;

// The help set-up a caller hands the window.
struct THelpDocInformation {
  std::string Caption = "Help";
  bool Feedback = false;     // the feedback panel may be shown
  std::string Folder;        // publications and guides, with a trailing delimiter
  std::string WebSite;       // empty hides the button
  std::string WhatsNew;      // "file::topic"; empty hides the button
  std::string Publications;  // the same, relative to Folder
  std::string Contacts;
};

// A document of a list: the module's name and its help file or guide.
struct THelpDocument {
  std::string Name;
  std::string File;
};

// "file::topic" split at its first "::"; the topic is empty without one.
struct THelpPageRef {
  std::string File;
  std::string Topic;
};
THelpPageRef SplitHelpPageRef(const std::string& page);

class THelpWindowModel {
 public:
  // fileExists: whether a page's file is there (Guides, What's New,
  // Publications and Contacts show only when it is).
  explicit THelpWindowModel(std::function<bool(const std::string&)> fileExists);

  void SetInfo(THelpDocInformation info) { info_ = std::move(info); }
  const THelpDocInformation& Info() const { return info_; }

  void SetLists(std::vector<THelpDocument> taxHelp, std::vector<THelpDocument> guides);
  // The tax help or the guides list; empty for another button.
  const std::vector<THelpDocument>& List(THelpButton button) const;

  bool Visible(THelpButton button) const;
  bool Enabled(THelpButton button) const;
  bool FeedbackShown(THelpButton button) const;

  // The button a page number presses when the window is asked for a page
  // (ShowHelpPage) or for a context of a help file (ShowVadaDoru).
  static THelpButton ButtonOfPage(int page);
  THelpButton ButtonForContext(int page) const;
  // The button left current when the lists changed.
  THelpButton ButtonAfterListsChanged(THelpButton current) const;

  // The entry a list selects as it is shown: the module last shown from
  // that list, else the first; -1 for an empty list.
  int SelectionOf(THelpButton list) const;
  // The module whose document a list showed last.
  void Remember(THelpButton list, const std::string& name);
  // The entry of the tax help list for a help file (compared by file name,
  // without regard to case); -1 when none.
  int EntryOfHelpFile(const std::string& helpFile) const;
  // The source button of a help set by its folder's name (a help file's
  // name without its extension): Program Help for the program's set, Tax
  // Help for a module's set of the list (its entry in Entry); None else.
  THelpButton ButtonOfSet(const std::string& set, int& entry) const;

 private:
  std::function<bool(const std::string&)> fileExists_;
  THelpDocInformation info_;
  std::vector<THelpDocument> taxHelp_;
  std::vector<THelpDocument> guides_;
  std::string lastTaxHelp_;
  std::string lastGuide_;
};

}  // namespace help
