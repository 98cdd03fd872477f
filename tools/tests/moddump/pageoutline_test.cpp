// A compiled page read back as its outline, and the dumper's text of a page
// stream: the outline as comments before the bytes, compiling back to them.
#include "tools/lib/moddump/pageoutline.h"

#include <gtest/gtest.h>

#include "tools/lib/moddump/dump.h"
#include "tools/lib/pagegen/bitmaps.h"
#include "tools/tests/modc/testing/fixture.h"

namespace {

// Compiles one small page and checks how it reads back: first as an outline, then as a dump that
// carries the outline in comment lines above the bytes. The page mixes a heading, boxes of each
// kind and a table, so that order and notation both show. Other bytes must give an empty outline.
const std::string kPage =
    "form 5 short=\"P\" caption=\"Your page\" groups=Page\n"
    "heading \"1 Income\"\n"
    "box \"\" field=0 kind=choice choices=\"2:Yes,1:No\" caption=\"Did you have income?\" calc override\n"
    "box \"1.1\" field=0 caption=\"Interest\" recalc\n"
    "box \"1.2\" field=1 caption=\"Total\" calc\n"
    "table \"Rows of amounts\" group=Rows\n"
    "column \"Amount\" field=0\n"
    "box \"\" field=0 kind=text caption=\"Name\"\n";

// Groups are numbered in name order, so Page is 0 and Rows is 1.
std::string GroupName(int16_t group) { return group == 0 ? "Page" : group == 1 ? "Rows" : "?"; }

TEST(PageOutline, ListsTitleLinksHeadingsBoxesAndTablesInPageOrder) {
  modc::CompiledModule module = modc::CompileSources(modc::testing::Fixture("", kPage));
  // In the outline a plain index is a number field, B marks a choice and S a text.
  EXPECT_EQ(moddump::FormatOutline(moddump::OutlineOfStream(module.Module.at("5")), GroupName),
            "title \"Your page\"\n"
            "heading \"1 Income\"\n"
            "box \"\" \"Did you have income?\" Page.B[0] calc override\n"
            "box \"1.1\" \"Interest\" Page[0] recalc\n"
            "box \"1.2\" \"Total\" Page[1] calc\n"
            "table \"Rows of amounts\" group=Rows\n"
            "column \"Amount\" Rows[0]\n"
            "box \"\" \"Name\" Page.S[0]\n");
}

TEST(PageOutline, APageDumpsWithItsOutlineAndCompilesBackToItsBytes) {
  modc::CompiledModule module = modc::CompileSources(modc::testing::Fixture("", kPage));
  // The group names come from the compiled module here, not from GroupName.
  const std::string text = moddump::DumpResource("5", module.Module.at("5"), moddump::GroupNamesOf(module.Module));
  // Searching back from position 0 makes this a test of how the text starts.
  EXPECT_EQ(text.rfind("resource \"5\" raw\n# title \"Your page\"\n", 0), 0u) << text;
  EXPECT_NE(text.find("# box \"1.1\" \"Interest\" Page[0] recalc\n"), std::string::npos) << text;
  EXPECT_EQ(modc::CompileDump("dump", text).at("5"), module.Module.at("5"));
  // Bytes that are not a page have no outline.
  EXPECT_TRUE(moddump::OutlineOfStream(pagegen::EncodeBitmap({0xFF000000u}, 1, 1, 24)).empty());
  EXPECT_TRUE(moddump::OutlineOfStream({1, 2, 3}).empty());
  // Without an outline the bytes follow the resource line directly.
  EXPECT_EQ(moddump::DumpResource("7", {1, 2, 3}), "resource \"7\" raw\nbytes 010203\n");
}

}  // namespace
