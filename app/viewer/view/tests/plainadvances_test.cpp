#include "app/viewer/view/plainadvances.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

namespace {

// A layout table's header (version 1.0, the feature list right after it)
// and its feature list with the given tags; the script and lookup lists
// are not read.
QByteArray LayoutTable(const std::vector<std::string>& tags) {
  QByteArray table;
  auto u16 = [&table](int value) {
    table.append(static_cast<char>(value >> 8));
    table.append(static_cast<char>(value & 0xFF));
  };
  u16(1), u16(0), u16(0), u16(10), u16(0);
  u16(static_cast<int>(tags.size()));
  for (const std::string& tag : tags) table.append(tag.c_str(), 4), u16(0);
  return table;
}

}  // namespace

TEST(PlainAdvances, OnlyAFaceWithoutSubstitutionsAndWithKerningAloneShapesPlainly) {
  const QByteArray none;
  const QByteArray noFeatures = LayoutTable({});
  const QByteArray kerning = LayoutTable({"kern", "kern"});
  struct Case {
    QByteArray gsub, gpos;
    bool plain;
  };
  const Case cases[] = {
      {none, none, true},
      {noFeatures, kerning, true},
      {none, noFeatures, true},
      {LayoutTable({"liga"}), none, false},
      {LayoutTable({"locl"}), kerning, false},
      {none, LayoutTable({"kern", "mark"}), false},
      // Counts and offsets past the table's end.
      {noFeatures.left(9), none, false},
      {none, kerning.left(kerning.size() - 1), false},
      {LayoutTable({}).replace(7, 1, QByteArray(1, '\xF0')), none, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(LayoutTablesShapePlainly(cases[i].gsub, cases[i].gpos), cases[i].plain) << "case " << i;
}
