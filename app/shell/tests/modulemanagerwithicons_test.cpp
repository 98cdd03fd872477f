// The module icons: one image per registered form set in each list, in
// step even when an icon is missing; the converter adds none.
#include "app/shell/modules/modulemanagerwithicons.h"

#include <gtest/gtest.h>

#include "app/shell/modules/moduleloader.h"
#include "app/shell/tests/fakemodules.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"

namespace {

using shelltest::Hold;
using shelltest::Traits;

class RecordingImageList : public TModuleImageList {
 public:
  // The index given back is the position in the list, which the manager keeps in the module's
  // record. Empty bitmaps take a position as well.
  int32_t AddBitmap(const std::string& bitmap) override {
    bitmaps.push_back(bitmap);
    return static_cast<int32_t>(bitmaps.size() - 1);
  }
  std::vector<std::string> bitmaps;
};

class ModuleIconsTest : public ::testing::Test {
 protected:
  platform::testing::TempHome home_;
  // The lists are declared before the manager that is given them, so they are made first and
  // outlive it.
  RecordingImageList images_, large_, largeHot_, small_;
  TModuleManagerWithIcons manager_{"\\Software\\Orvane\\Test", images_, large_, largeHot_, small_};
};

TEST_F(ModuleIconsTest, AMissingIconAddsAnEmptyImageSoTheListsStayInStep) {
  shelltest::FakeFormSet* first = nullptr;
  manager_.RegisterModule({}, Hold(first, Traits(u"A", 0x10000000), std::vector<uint16_t>{}));
  first->resources.clear();
  shelltest::FakeConverter* converter = nullptr;
  manager_.RegisterModule({}, Hold(converter, Traits(u"C", 0)));
  shelltest::FakeFormSet* second = nullptr;
  const com::ComPtr<IKBModule> module = Hold(second, Traits(u"B", 0x20000000), std::vector<uint16_t>{});
  // The second module lacks the hot version of its large icon, so one list has to be filled up for
  // it alone.
  second->resources = {{"MD_16x16_LN", "small"}, {"MD_24x24_LN", "large"}};
  manager_.RegisterModule({}, module);

  EXPECT_EQ(images_.bitmaps, (std::vector<std::string>{"", "small"}));
  EXPECT_EQ(large_.bitmaps, (std::vector<std::string>{"", "large"}));
  // The module without a hot icon still adds an empty image. Otherwise the next module's hot icon
  // would get index 1 while its large icon had index 2.
  EXPECT_EQ(largeHot_.bitmaps, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(small_.bitmaps, (std::vector<std::string>{"", "small"}));
  // The keys 0, 0x10000000 and 0x20000000 put the second form set third for display. Its image
  // index is 1 all the same, since images are counted by registration and without the converter.
  const TKBModuleRecord* record = manager_.DisplayOrder().At(2);
  EXPECT_EQ(record->Module, module);
  EXPECT_EQ(record->SmallImageIndex, 1);
  EXPECT_EQ(record->LargeImageIndex, 1);
  EXPECT_EQ(manager_.DisplayOrder().At(0)->LargeImageIndex, -1);  // the converter
}

TEST_F(ModuleIconsTest, TheReturnModuleBringsItsThreeBitmaps) {
  std::string error;
  ASSERT_TRUE(shell::LoadModules(manager_, platform::testing::ProgramFolder().string(), false, error)) << error;
  for (const RecordingImageList* list : {&images_, &large_, &largeHot_, &small_}) {
    // The converter is loaded here too, so a single bitmap in each list means that it added none.
    ASSERT_EQ(list->bitmaps.size(), 1u);
    // BM are the first two bytes of a Windows bitmap file.
    EXPECT_EQ(list->bitmaps[0].substr(0, 2), "BM");
  }
  EXPECT_NE(large_.bitmaps[0], largeHot_.bitmaps[0]);
  // Two of the four lists share the small bitmap, which is why three bitmaps are enough.
  EXPECT_EQ(images_.bitmaps[0], small_.bitmaps[0]);
}

}  // namespace
