/*
 * Collects pages, context numbers and index keywords and writes them out as a help set: HTML
 * pages, a contents page, an index page, two data files and the Qt help project. Contexts and
 * index entries may be recorded before the page they lead to, since they are not checked until
 * Check runs. Write refuses a set with faults before it creates a file. The contents page and the
 * project both work from Sections, so their order and anchors agree.
 */
#include "tools/lib/helpgen/helpsetbuilder.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "framework/xml/xmltext.h"

namespace helpgen {
namespace {

constexpr char kHrefStart[] = "href=\"";

bool IsWebLink(const std::string& target) { return target.rfind("https://", 0) == 0; }

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

std::string SectionAnchor(std::size_t index) { return "section" + std::to_string(index); }

}  // namespace

std::string Html(const std::string& utf8) { return XmlEscape(utf8, true); }

// A refused page, with an unfit or already used name, leaves the builder as it was. order_ keeps
// the sequence of adding, and the name goes there before the page is moved away.
bool HelpSetBuilder::AddPage(HelpPage page) {
  if (!help::IsHelpPageName(page.FileName) || pages_.count(page.FileName) > 0) return false;
  order_.push_back(page.FileName);
  pages_.emplace(page.FileName, std::move(page));
  return true;
}

void HelpSetBuilder::MapContext(std::int32_t context, const std::string& fileName, const std::string& anchor) {
  contexts_[context] = help::THelpTopic{fileName, anchor}.Text();
}

void HelpSetBuilder::AddIndexEntry(const std::string& keyword, const std::string& fileName) {
  index_.emplace(keyword, fileName);
}

std::vector<std::string> HelpSetBuilder::Check() const {
  std::vector<std::string> faults;
  for (const auto& [context, text] : contexts_) {
    // The stored text is parsed back into page and anchor. An anchor counts as present only when
    // the body has it as id="..." with a space before it.
    const std::optional<help::THelpTopic> topic = help::ParseHelpTopic(text);
    if (!topic || !HasPage(topic->Page)) {
      faults.push_back("context " + std::to_string(context) + " has no page (" + text + ")");
    } else if (!topic->Anchor.empty() &&
               pages_.at(topic->Page).Body.find(" id=\"" + topic->Anchor + "\"") == std::string::npos) {
      faults.push_back("context " + std::to_string(context) + ": " + topic->Page + " has no anchor " + topic->Anchor);
    }
  }
  for (const auto& [keyword, page] : index_)
    if (!HasPage(page)) faults.push_back("index entry \"" + keyword + "\" leads to no page (" + page + ")");
  for (const auto& [name, page] : pages_) {
    for (std::size_t at = page.Body.find(kHrefStart); at != std::string::npos; at = page.Body.find(kHrefStart, at)) {
      // sizeof counts the closing zero, hence the - 1: the position moves 6 characters on, to the
      // target. The next search starts there and cannot find the same link again.
      at += sizeof kHrefStart - 1;
      const std::string target = page.Body.substr(at, page.Body.find('"', at) - at);
      if (!HasPage(target) && !IsWebLink(target)) faults.push_back(name + " links to " + target + ", which is no page");
    }
  }
  return faults;
}

// The title is plain text and is escaped here; the body must already be HTML.
std::string HelpSetBuilder::Document(const std::string& title, const std::string& body) const {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Html(title) + " - " + Html(caption_) +
         "</title></head>\n<body>\n<h1>" + Html(title) + "</h1>\n" + body + "<p><a href=\"" + help::kContentsPage +
         "\">Contents</a> | <a href=\"" + help::kIndexPage + "\">Index</a></p>\n</body></html>\n";
}

std::vector<std::pair<std::string, std::vector<std::string>>> HelpSetBuilder::Sections() const {
  std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  for (const std::string& name : order_) {
    const std::string& section = pages_.at(name).Section;
    // Sections stand in the order of their first page. Pages of A, B and A again give A with two
    // pages, then B.
    auto found = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == section; });
    if (found == sections.end()) found = sections.insert(sections.end(), {section, {}});
    found->second.push_back(name);
  }
  // The pages of no section stand first.
  std::stable_partition(sections.begin(), sections.end(), [](const auto& s) { return s.first.empty(); });
  return sections;
}

std::string HelpSetBuilder::ContentsBody() const {
  std::string body;
  const auto sections = Sections();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // The index goes up for the section without a name too, so the first named one may be
    // section1. ProjectText counts the same way.
    if (!sections[i].first.empty())
      body += "<h2 id=\"" + SectionAnchor(i) + "\">" + Html(sections[i].first) + "</h2>\n";
    body += "<ul>\n";
    for (const std::string& name : sections[i].second)
      body += "<li><a href=\"" + name + "\">" + Html(pages_.at(name).Title) + "</a></li>\n";
    body += "</ul>\n";
  }
  return body;
}

std::string HelpSetBuilder::ProjectText(const std::string& setName) const {
  HelpProject project;
  project.SetName = setName;
  project.Contents = {caption_, help::kContentsPage, {}};
  const auto sections = Sections();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Set anew in each round, because adding a section may move the earlier ones in memory and
    // leave an old pointer dangling.
    std::vector<ContentsEntry>* into = &project.Contents.Children;
    if (!sections[i].first.empty()) {
      into->push_back({sections[i].first, std::string(help::kContentsPage) + "#" + SectionAnchor(i), {}});
      into = &into->back().Children;
    }
    for (const std::string& name : sections[i].second) into->push_back({pages_.at(name).Title, name, {}});
  }
  for (const auto& [keyword, page] : index_) project.Keywords.emplace(keyword, page);
  for (const std::string& name : order_) project.Files.push_back(name);
  project.Files.push_back(help::kContentsPage);
  project.Files.push_back(help::kIndexPage);
  return QtHelpProjectText(project);
}

std::string HelpSetBuilder::IndexBody() const {
  std::string body = "<ul>\n";
  // at() throws for an unknown page; Write has run Check by then, which catches such an entry.
  for (const auto& [keyword, page] : index_)
    body += "<li><a href=\"" + page + "\">" + Html(keyword) + "</a>: " + Html(pages_.at(page).Title) + "</li>\n";
  return body + "</ul>\n";
}

void HelpSetBuilder::Write(const std::filesystem::path& folder) const {
  const std::vector<std::string> faults = Check();
  if (!faults.empty()) {
    std::string message = caption_ + ":";
    for (const std::string& fault : faults) message += "\n  " + fault;
    throw std::runtime_error(message);
  }
  std::filesystem::create_directories(folder);
  for (const auto& [name, page] : pages_) WriteFile(folder / name, Document(page.Title, page.Body));
  WriteFile(folder / help::kContentsPage, Document("Contents", ContentsBody()));
  WriteFile(folder / help::kIndexPage, Document("Index", IndexBody()));
  WriteFile(folder / help::kContextMapFile, help::WriteContextPages(contexts_));
  WriteFile(folder / help::kPopupFile, help::WritePopupTexts(popups_));
  // The set is named after the folder's last part, so the path must not end in a separator, which
  // would give an empty name.
  const std::string setName = folder.filename().string();
  WriteFile(folder / (setName + help::kHelpProjectExtension), ProjectText(setName));
}

}  // namespace helpgen
