// Reading a section of the written filing document back: its outline and
// the values of its elements by path.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/xml/xmlnode.h"

namespace ret2003test {

// A node and its descendants, one line each: indentation by depth, the
// name, and ": value" for a value.
inline void AppendOutline(const TXmlNode& node, int depth, std::string& out) {
  out += std::string(2 * depth, ' ') + node.Name();
  if (!node.Value().empty()) out += ": " + node.Value();
  out += "\n";
  for (int i = 0; i < node.ChildCount(); ++i) AppendOutline(*node.Children().Items(i), depth + 1, out);
}

// The written elements below Node that carry a value other than yes or
// no, by path; a repeated name is numbered from its second occurrence
// ("Line#2").
inline void CollectValues(const TXmlNode& node, const std::string& path, std::map<std::string, std::string>& out) {
  std::map<std::string, int> seen;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TXmlNode& child = *node.Children().Items(i);
    const int occurrence = ++seen[child.Name()];
    const std::string childPath =
        path + child.Name() + (occurrence > 1 ? "#" + std::to_string(occurrence) : std::string());
    const std::string& value = child.Value();
    if (!value.empty() && value != "yes" && value != "no") out[childPath] = value;
    CollectValues(child, childPath + "/", out);
  }
}

// (element path, expected value) rows of a section.
using ValueRows = std::vector<std::pair<std::string, std::string>>;

// Every valued element below Node matches its row and every row is
// written: a field read from a neighbouring index shows as a wrong value,
// an element the rows lack as an unexpected one.
inline void ExpectEveryValue(const TXmlNode& node, const ValueRows& rows) {
  std::map<std::string, std::string> written;
  CollectValues(node, "", written);
  for (const auto& [path, value] : rows) {
    const auto found = written.find(path);
    if (found == written.end()) {
      ADD_FAILURE() << "missing " << path;
      continue;
    }
    EXPECT_EQ(found->second, value) << path;
    written.erase(found);
  }
  for (const auto& [path, value] : written) ADD_FAILURE() << "unexpected " << path << ": " << value;
}

}  // namespace ret2003test
