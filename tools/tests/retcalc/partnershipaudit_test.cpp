// The partnership's additional information is held to the one limit its
// audit messages name: a text one character longer than the limit the
// message gives is reported with that message, a text of the limit is not.
#include <gtest/gtest.h>

#include <string>

#include "framework/module/ikbfile.h"
#include "tools/lib/retcalc/auditprint.h"
#include "tools/tests/retcalc/testing/modulereturns.h"

namespace {

using namespace retcalctest;

constexpr std::int32_t kTooLong = 600;
constexpr char kMessage[] = "Additional information cannot be more than 2200 characters in length.";
constexpr std::size_t kLimit = 2200;

// The texts of message 600 in the audit of a partnership whose further
// information is Length characters long.
std::string TooLongMessages(std::size_t length) {
  com::ComPtr<IKBFile> file = NewReturn("SA100.B[8] = 2\nSA104.S[0,7] = \"" + std::string(length, 'a') + "\"\n");
  file->Recalculate();
  std::string found;
  for (const retcalc::AuditLine& line : retcalc::AuditLines(*file.Get(), false))
    if (line.Number == kTooLong) found += line.Text + "\n";
  return found;
}

TEST(PartnershipAudit, AdditionalInformationIsHeldToTheLimitItsMessageNames) {
  EXPECT_EQ(TooLongMessages(kLimit), "");
  EXPECT_EQ(TooLongMessages(kLimit + 1), std::string(kMessage) + "\n");
}

}  // namespace
