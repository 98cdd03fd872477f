// Functions of a library opened on their first call.
#include "platform/lazylibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/exception.h"

namespace {

TEST(LazyLibrary, AFunctionIsFoundOnItsFirstCallAndAnswersAsItself) {
  static platform::TLazyLibrary mathLibrary("libm.so.6");
  const platform::TLazyFunction<double(double, double)> power(mathLibrary, "pow");
  EXPECT_EQ(power(2.0, 10.0), 1024.0);
  EXPECT_EQ(power(3.0, 2.0), std::pow(3.0, 2.0));
}

TEST(LazyLibrary, AMissingLibraryOrFunctionRaisesNamingItEveryTime) {
  static platform::TLazyLibrary missing("libfiscora-no-such-library.so.1");
  const platform::TLazyFunction<int(int)> absent(missing, "abs");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      absent(1);
      ADD_FAILURE() << "a missing library was called";
    } catch (const Exception& error) {
      EXPECT_NE(error.Message().find("libfiscora-no-such-library.so.1 cannot be loaded"), std::string::npos)
          << error.Message();
    }
  }

  static platform::TLazyLibrary mathLibrary("libm.so.6");
  const platform::TLazyFunction<double(double)> unknown(mathLibrary, "fiscora_no_such_function");
  try {
    unknown(1.0);
    ADD_FAILURE() << "a missing function was called";
  } catch (const Exception& error) {
    EXPECT_NE(error.Message().find("libm.so.6 has no function fiscora_no_such_function"), std::string::npos)
        << error.Message();
  }
}

}  // namespace
