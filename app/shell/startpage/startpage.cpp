/*
 * Decides what the start page's list shows and which files belong in it. The mode remembers the
 * entry last expanded, so that a repeated click can be told from a first one, while the free
 * functions merge, split and check the paths to list.
 */
#include "app/shell/startpage/startpage.h"

#include <algorithm>

#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbmodule.h"
#include "platform/exception.h"

void TStartPage::ModuleClicked(bool isCurrentModule) {
  if (!isCurrentModule) mode_ = TStartPageMode::None;
}

TStartAction TStartPage::EntryClicked(TStartPageMode mode, bool expand) {
  if (!expand) {
    mode_ = TStartPageMode::None;
    return {};
  }
  // Compared before mode_ is overwritten: Open after None gives ShowFiles alone, a second Open
  // sets RunCommandFirst too, and a collapse in between makes the next click a first one again.
  const bool again = mode_ == mode;
  mode_ = mode;
  return {.RunCommandFirst = again, .ShowFiles = true};
}

TStartFileItem SplitFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {path, {}};
  // The slash stays with the folder: "/a/b.txt" gives "b.txt" and "/a/", which joined again are
  // the path.
  return {path.substr(slash + 1), path.substr(0, slash + 1)};
}

bool TKnownFiles::Add(const std::string& path) {
  if (files_.IndexOf(path) >= 0) return false;
  files_.Add(path);
  return true;
}

std::vector<TStartFileItem> TKnownFiles::Items() const {
  std::vector<TStartFileItem> items;
  for (int i = 0; i < files_.Count(); ++i) items.push_back(SplitFileName(files_.Strings(i)));
  return items;
}

std::vector<TStartFileItem> StartPageFiles(std::initializer_list<const std::vector<std::string>*> lists) {
  std::vector<std::string> seen;
  std::vector<TStartFileItem> items;
  for (const std::vector<std::string>* list : lists)
    for (const std::string& path : *list) {
      // Paths are compared as exact strings, so {a, b} and {b, c} give a, b, c.
      if (path.empty() || std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
      seen.push_back(path);
      items.push_back(SplitFileName(path));
    }
  return items;
}

bool IsReadableReturn(IKBServices& services, const std::u16string& file) {
  try {
    const com::ComPtr<IKBModule> module = services.FindModuleForFile(file, kAnyModuleInterface, kPurposeAny);
    return module && module->ReadFileHeader(file);
  } catch (const Exception&) {
    // A damaged or unreadable file is simply not listed.
    return false;
  }
}
