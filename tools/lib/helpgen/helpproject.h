// The Qt help project of a help set (compiled by the build into the set's
// .qch file) and the collection project of every set (compiled into the
// help window's collection): the set's contents tree, its keywords and its
// files, as the help engine reads them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace helpgen {

// An entry of the contents: a page with the entries below it.
struct ContentsEntry {
  std::string Title;  // UTF-8
  std::string Page;   // a page of the set
  std::vector<ContentsEntry> Children;
};

struct HelpProject {
  std::string SetName;  // the set's folder name
  ContentsEntry Contents;
  std::multimap<std::string, std::string> Keywords;  // keyword (UTF-8) -> page
  std::vector<std::string> Files;
};

std::string QtHelpProjectText(const HelpProject& project);

// The collection project over the compiled sets (file names beside it).
std::string CollectionProjectText(const std::vector<std::string>& compiledSets);

}  // namespace helpgen
