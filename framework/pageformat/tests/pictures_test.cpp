// Pictures come from records of the same module and language as the page.
#include <gtest/gtest.h>

#include <map>

#include "framework/errors.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/tests/pagesample.h"
#include "framework/recordfiler.h"
#include "framework/resourcefile.h"

namespace {

// A record container over named byte blocks (names in upper case), recording
// the languages asked for.
class MemoryContainer : public TResourceFileAbstract {
 public:
  std::map<std::string, std::vector<uint8_t>> records;
  std::vector<std::pair<std::string, int16_t>> opened;

  bool IsOpen(const std::string&) override { return true; }
  TKBFiler* OpenFiler(const std::string& name, int16_t language) override {
    auto found = records.find(name);
    if (found == records.end()) throw EResNotFound(name);
    opened.emplace_back(name, language);
    return TRecordFiler::Open<Record>(this, language, name, found->second);
  }

 private:
  class Record : public TRecordFiler {
   public:
    Record(TResourceFileAbstract* container, int16_t language, const std::string& name, std::vector<uint8_t> bytes)
        : TRecordFiler(container, language, name), bytes_(std::move(bytes)) {}
    TStream* OpenStream() override { return new TMemoryStream(bytes_); }

   private:
    std::vector<uint8_t> bytes_;
  };
};

// A page of one picture object with the given numbers.
std::vector<uint8_t> PicturePage(std::array<int32_t, 5> numbers) {
  Bytes b;
  b.U8(1).I32(1).I16(4).Add(pagesample::FrameBytes(1, 3));
  for (int32_t n : numbers) b.I32(n);
  b.U8(0).U8(2).I32(0).U8(1).I32(0);
  b.U8(0).U8(0).I16(0).Str("").U8(0).I16(0).Str("").U8(0);
  return b.data;
}

TEST(PagePictures, LoadedFromTheModuleRecords) {
  MemoryContainer module;
  module.records["PAGE"] = PicturePage({17, 18, 0, -4, 19});
  module.records["17"] = Bytes().U8(0).Fixed("BM-bitmap").data;
  module.records["18"] = Bytes().U8(1).data;  // a metafile record with no image
  module.records["19"] = Bytes().U8(2).Fixed("EMF").data;

  std::unique_ptr<TKBFiler> filer(module.GetFiler("PAGE", 0x0809));
  THTMLData page;
  page.Load(*filer);
  auto& graphic = *dynamic_cast<THTMLGraphic*>(page.Object(0));
  EXPECT_EQ(graphic.Kind, 0x0602);  // in the line of text

  ASSERT_NE(graphic.Pictures[0], nullptr);
  EXPECT_TRUE(graphic.Pictures[0]->IsBitmap());
  EXPECT_EQ(std::string(graphic.Pictures[0]->Data.begin(), graphic.Pictures[0]->Data.end()), "BM-bitmap");
  ASSERT_NE(graphic.Pictures[THTMLGraphic::kPrintPicture], nullptr);
  EXPECT_FALSE(graphic.Pictures[1]->IsBitmap());
  EXPECT_TRUE(graphic.Pictures[1]->Empty());
  EXPECT_EQ(graphic.Pictures[2], nullptr);  // 0: nothing loaded
  EXPECT_EQ(graphic.Pictures[3], nullptr);  // negative: nothing loaded
  ASSERT_NE(graphic.Pictures[THTMLGraphic::kHoverPicture], nullptr);
  EXPECT_EQ(graphic.Pictures[4]->Data.size(), 3u);

  // Every picture from the page's own language; the picture filers are freed.
  for (const auto& [name, language] : module.opened) EXPECT_EQ(language, 0x0809) << name;
  EXPECT_EQ(module.OpenRecords().Count(), 1);  // only the page's own filer

  // The picture record round-trips through its writer.
  EXPECT_EQ(Saved(*graphic.Pictures[4]), module.records["19"]);
}

TEST(PagePictures, PictureAlwaysLoadedEvenWithNumberZero) {
  MemoryContainer module;
  module.records["PAGE"] = PicturePage({0, 0, 0, 0, 0});
  module.records["0"] = Bytes().U8(0).data;
  std::unique_ptr<TKBFiler> filer(module.GetFiler("PAGE", 0));
  THTMLData page;
  page.Load(*filer);
  auto& graphic = *dynamic_cast<THTMLGraphic*>(page.Object(0));
  ASSERT_NE(graphic.Pictures[0], nullptr);
  EXPECT_TRUE(graphic.Pictures[0]->Empty());
  EXPECT_EQ(graphic.Pictures[1], nullptr);
}

TEST(PagePictures, MissingOrEmptyRecordDiscardsThePage) {
  MemoryContainer module;
  module.records["PAGE"] = PicturePage({17, 18, 0, 0, 0});
  module.records["17"] = Bytes().U8(0).data;
  {
    std::unique_ptr<TKBFiler> filer(module.GetFiler("PAGE", 0));
    THTMLData page;
    EXPECT_THROW(page.Load(*filer), EResNotFound);
    EXPECT_EQ(page.Count(), 0);
  }
  module.records["18"] = {};  // not even the type byte
  {
    std::unique_ptr<TKBFiler> filer(module.GetFiler("PAGE", 0));
    THTMLData page;
    EXPECT_THROW(page.Load(*filer), ECorruptData);
    EXPECT_EQ(page.Count(), 0);
  }
  EXPECT_EQ(module.OpenRecords().Count(), 0);
}

}  // namespace
