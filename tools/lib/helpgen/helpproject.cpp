/*
 * Writes the two XML project files of Qt help by joining strings: one for a single help set, with
 * its contents tree, keywords and files, and one listing the compiled sets. Titles, page names and
 * file names pass through Attribute first, so that characters special to XML do not break the
 * markup.
 */
#include "tools/lib/helpgen/helpproject.h"

#include "app/help/helpset.h"
#include "framework/xml/xmltext.h"

namespace helpgen {
namespace {

std::string Attribute(const std::string& text) { return XmlEscape(text, true); }

void WriteSection(const ContentsEntry& entry, const std::string& indent, std::string& out) {
  out += indent + "<section title=\"" + Attribute(entry.Title) + "\" ref=\"" + Attribute(entry.Page) + "\"";
  if (entry.Children.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  // The child is written between this entry's start and end tags, two spaces further in; depth
  // follows the tree, and an entry without children has closed itself above.
  for (const ContentsEntry& child : entry.Children) WriteSection(child, indent + "  ", out);
  out += indent + "</section>\n";
}

}  // namespace

std::string QtHelpProjectText(const HelpProject& project) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n";
  out += "<namespace>" + Attribute(help::HelpNamespace(project.SetName)) + "</namespace>\n";
  out += "<virtualFolder>" + Attribute(project.SetName) + "</virtualFolder>\n<filterSection>\n<toc>\n";
  WriteSection(project.Contents, "", out);
  out += "</toc>\n<keywords>\n";
  // A keyword that leads to two pages gives two elements.
  for (const auto& [keyword, page] : project.Keywords)
    out += "<keyword name=\"" + Attribute(keyword) + "\" ref=\"" + Attribute(page) + "\"/>\n";
  out += "</keywords>\n<files>\n";
  for (const std::string& file : project.Files) out += "<file>" + Attribute(file) + "</file>\n";
  return out + "</files>\n</filterSection>\n</QtHelpProject>\n";
}

std::string CollectionProjectText(const std::vector<std::string>& compiledSets) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QHelpCollectionProject version=\"1.0\">\n"
      "<docFiles>\n<register>\n";
  for (const std::string& set : compiledSets) out += "<file>" + Attribute(set) + "</file>\n";
  return out + "</register>\n</docFiles>\n</QHelpCollectionProject>\n";
}

}  // namespace helpgen
