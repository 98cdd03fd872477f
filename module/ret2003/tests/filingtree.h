// Reading a written filing document back in tests: an outline of a node's
// elements and the values of its elements by path.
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

// The descendants that carry a value other than yes or no, by path below
// the node; a repeated name is numbered from its second occurrence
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

// (element path, value) pairs, paths as CollectValues writes them.
using FilingRows = std::vector<std::pair<std::string, std::string>>;

// Every row's element holds its value, and no other element below the node
// carries a value: a field read from a neighbouring index shows as a wrong
// value, an element the rows lack as an unexpected one.
inline void ExpectValues(const TXmlNode& node, const FilingRows& rows) {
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
