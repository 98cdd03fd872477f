// Returns of format 301 (no check over the file) read by the 2003 return:
// a directory entry renamed to another group's name, and a module data
// version changed in the header, are refused rather than read into the
// wrong group or upgraded as a file they are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/stream.h"
#include "module/datamodel/groupkinds.h"
#include "module/file/testing/format301.h"
#include "module/file/testing/format301damage.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/tests/moduleserver.h"

namespace {

class Format301GroupsTest : public ::testing::Test {
 protected:
  static TRet2003File& Object(const com::ComPtr<IKBFile>& file) {
    return static_cast<TRet2003File&>(*file->GetFileObject());
  }

  // Gives the first field of a page a value, so that the page is written.
  static void FillPage(TSingleGroup& page) {
    if (page.DefinedNumbers() > 0) {
      page.SetNumber(0, Pounds(1234));
    } else if (page.DefinedTexts() > 0) {
      page.SetText(0, "Filled");
    } else {
      page.SetChoice(0, 1);
    }
  }

  // Writes a return of format 301 whose group Name holds a value.
  filetest::Format301 WriteWithGroup(const std::string& name) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    TKBClient* client = Object(file).FirstClient();
    TPrimativeGroup* group = client->GetGroups().FindByName(name);
    EXPECT_NE(group, nullptr) << name;
    if (auto* table = AsTable(group)) {
      FillPage(*table->GetRow(table->AddRow()));
    } else if (auto* page = AsPage(group)) {
      FillPage(*page);
    }
    return filetest::WriteFormat301(Object(file));
  }

  // Opens the bytes as a return: the exception's message, or "" when it opens.
  std::string OpenError(const std::vector<std::uint8_t>& bytes) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    try {
      Object(file).LoadFromFiler(filer, false);
    } catch (const Exception& e) {
      return e.Message().empty() ? "refused" : e.Message();
    }
    return "";
  }

  ret2003test::ModuleServer server;
};

TEST_F(Format301GroupsTest, AGroupRenamedToAnotherOfOtherShapeIsRefused) {
  struct Rename {
    const char* from;
    const char* to;
  };
  // Each group renamed to one whose page, row or copy has other counts (a
  // page to copies, a page to another page, tables of other rows).
  const Rename renames[] = {
      {"SA105", "SA104"},
      {"SA106Page2", "SA106Page4"},
      {"SA108Page4", "SA108Page5"},
      {"SA108Page6", "SA108Page5"},
  };
  for (const Rename& rename : renames) {
    SCOPED_TRACE(std::string(rename.from) + " renamed " + rename.to);
    const filetest::Format301 format = WriteWithGroup(rename.from);
    EXPECT_EQ(OpenError(format.bytes), "");  // the file as written opens
    const filetest::SectionPlaces places = filetest::PlacesOf(format);
    const filetest::SectionPlaces::Entry* entry = nullptr;
    for (const auto& each : places.entries) {
      if (each.name == rename.from) entry = &each;
      EXPECT_NE(each.name, rename.to);  // the group renamed to is not written itself
    }
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr) continue;
    EXPECT_NE(OpenError(filetest::Damaged(format.bytes, filetest::TextEdits(entry->nameAt, entry->name, rename.to))),
              "");
  }
}

}  // namespace
