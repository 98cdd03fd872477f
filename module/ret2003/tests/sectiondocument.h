// The fixture of the section tests of the filing document: a return's
// client whose document is built and read back, with its sections by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/filingtree.h"
#include "module/ret2003/tests/returnfixture.h"
#include "module/ret2003/tests/sectionreader.h"

namespace ret2003test {

class SectionDocumentTest : public ::testing::Test {
 protected:
  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  TSingleGroup& Return() { return *Forms().SA100; }
  static TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }
  static TSingleGroup& NewRow(TExpandingGroup& table) { return *table.GetRow(table.AddRow()); }

  // The SA100 element of a newly built document.
  TXmlNode& ReturnElement() { return reader.Build(); }

  // The section element of that name, null when it is absent.
  TXmlNode* Section(std::string_view name) { return reader.Section(name); }

  // The names of the SA100 element's children, each followed by a blank.
  std::string SectionNames() {
    TXmlNode& sa100 = ReturnElement();
    std::string names;
    for (int i = 0; i < sa100.ChildCount(); ++i) names += sa100.Children().Items(i)->Name() + " ";
    return names;
  }

  // The outline of the first element of the name in the section, the
  // section itself included ("" for none).
  std::string Outline(std::string_view section, std::string_view name) {
    std::string out;
    TXmlNode* node = Section(section);
    if (node != nullptr) node = node->FindNode(name, true);
    if (node != nullptr) AppendOutline(*node, 0, out);
    return out;
  }
  std::string Outline(std::string_view section) { return Outline(section, section); }

  void ExpectEveryValue(std::string_view section, const FilingRows& rows) {
    const TXmlNode* node = Section(section);
    ASSERT_NE(node, nullptr) << section;
    ExpectValues(*node, rows);
  }

  ReturnClient fixture;
  SectionReader reader{fixture.client->Forms()};
};

}  // namespace ret2003test
