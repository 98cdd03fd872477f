// The position record the link menu takes from the page's owner list.
#include <gtest/gtest.h>

#include "framework/pageformat/objectrecord.h"

namespace {

TEST(ObjectRecord, TheObjectsRecordWithTheCharacterInItsLowHalf) {
  TKBCollection records;
  records.SetOwnership(kOwnsRecords);
  THTMLData page(&records);
  auto* text = new THTMLText;
  page.AddFormat(text, {1, 2, 3, 0x00050010});
  auto* wrapping = new THTMLBreak;
  page.AddFormat(wrapping, {0, 0, 0, 0x0005FFFF});

  struct Case {
    const THTMLObject* Object;
    int32_t CharIndex;
    std::optional<TPageObjectRecord> Expected;
  };
  const THTMLBreak stranger;
  const Case cases[] = {
      {text, 0, TPageObjectRecord{1, 2, 3, 0x00050010}},
      {text, 4, TPageObjectRecord{1, 2, 3, 0x00050014}},
      {wrapping, 2, TPageObjectRecord{0, 0, 0, 0x00050001}},  // the low half wraps, the high half stays
      {&stranger, 0, std::nullopt},                           // not an object of the page
      {nullptr, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkPositionRecord(page, c.Object, c.CharIndex), c.Expected);

  THTMLData plain;  // keeps no records
  EXPECT_EQ(LinkPositionRecord(plain, plain.Object(0), 0), std::nullopt);
}

}  // namespace
