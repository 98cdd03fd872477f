// Builds one help set (app/help/helpset.h) in memory: its pages with
// the contexts that show them (a page, or a place on it), its pop-up texts
// and its index, then checks it and writes the folder with its Qt help
// project. A set with a context that has no page, a context whose page lacks
// its anchor, or a page linking to a page the set does not hold, is refused,
// so the build stops rather than ship a help file with holes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/help/helpset.h"
#include "tools/lib/helpgen/helpproject.h"

namespace helpgen {

// Text put into a page is escaped with this (UTF-8 in, HTML out).
std::string Html(const std::string& utf8);

struct HelpPage {
  std::string FileName;  // a plain "*.html" name
  std::string Title;     // UTF-8
  std::string Body;      // HTML (escaped already)
  std::string Section;   // the contents' section it is listed under (UTF-8); empty: the top
};

class HelpSetBuilder {
 public:
  explicit HelpSetBuilder(std::string caption) : caption_(std::move(caption)) {}

  // Adds a page (listed in the contents in the order added); false when
  // the name is taken or not a page name.
  bool AddPage(HelpPage page);
  bool HasPage(const std::string& fileName) const { return pages_.count(fileName) > 0; }
  // The page the context shows, at the anchor when one is given (the page
  // need not be added yet).
  void MapContext(std::int32_t context, const std::string& fileName, const std::string& anchor = {});
  bool ServesContext(std::int32_t context) const { return contexts_.count(context) > 0; }
  void AddPopup(std::int32_t context, const std::string& utf8) { popups_[context] = utf8; }
  void AddIndexEntry(const std::string& keyword, const std::string& fileName);

  // The faults that stop the build, one line each; empty when none.
  std::vector<std::string> Check() const;
  // Writes the folder (made when missing); raises std::runtime_error on a
  // fault of Check or a file that cannot be written.
  void Write(const std::filesystem::path& folder) const;

 private:
  std::string Document(const std::string& title, const std::string& body) const;
  std::string ContentsBody() const;
  std::string IndexBody() const;
  // The contents' sections in the order first used, each with its pages.
  std::vector<std::pair<std::string, std::vector<std::string>>> Sections() const;
  std::string ProjectText(const std::string& setName) const;

  std::string caption_;
  std::vector<std::string> order_;
  std::map<std::string, HelpPage> pages_;
  help::TContextPages contexts_;
  help::TPopupTexts popups_;
  std::multimap<std::string, std::string> index_;
};

}  // namespace helpgen
