// Tests only: reads a record from a written file and checks that the read
// ended exactly where the record does.
#pragma once

#include <gtest/gtest.h>

#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "module/prevyear/valuekinds.h"

namespace prevyear_test {

// A line written after the record; reading it next shows the reader in step.
inline constexpr int kSentinel = 4242;
inline constexpr double kVersion = 8;

template <class Record>
void ReadBack(TaxFileWriter& writer, Record& record) {
  writer.Line(std::to_string(kSentinel));
  TTaxFileReader F(writer.Bytes());
  record.Read(F, kVersion);
  EXPECT_EQ(ReadInteger(F), kSentinel) << "the read ended off the record's last line";
}

inline std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

}  // namespace prevyear_test
