/*
 * Checks that the interface identifiers are set, differ from one another and hold the expected
 * values in a few fields.
 */
#include "framework/interfaceids.h"

#include <gtest/gtest.h>

namespace {

TEST(InterfaceIds, AreParsedAndDistinct) {
  const IID ids[] = {IID_IKBManifest,      IID_IKBModule,  IID_IKBFormSet,   IID_IKBLanguageSet,   IID_IKBFileHeader,
                     IID_IKBFile,          IID_IKBClient,  IID_ISingleGroup, IID_IClientEvaluator, IID_IKBFileDirectory,
                     IID_IKBGlobalOptions, IID_IKBEntrust, IID_IKBWPDocument};
  for (size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_NE(ids[i], GUID_NULL);
    for (size_t j = i + 1; j < std::size(ids); ++j) EXPECT_NE(ids[i], ids[j]) << i << " " << j;
  }
  // Samples the first field, a middle one and the last byte, so a shifted or swapped part would
  // show.
  EXPECT_EQ(IID_IKBClient.Data1, 0xAA8AF214u);
  EXPECT_EQ(IID_IKBClient.Data4[7], 0x36);
  EXPECT_EQ(IID_IKBManifest.Data2, 0x576D);
}

}  // namespace
