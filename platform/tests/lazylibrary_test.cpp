// Functions of a library opened on their first call.
#include "platform/lazylibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/exception.h"

namespace {

// Calls Call, which must raise an Exception whose message holds Text.
void ExpectRaisesNaming(const std::function<void()>& call, const std::string& text) {
  try {
    call();
    // Reached only when the call returns normally. This records a failure without throwing, and an
    // exception of another type passes the handler and fails the test itself.
    ADD_FAILURE() << "nothing raised; expected: " << text;
  } catch (const Exception& error) {
    EXPECT_NE(error.Message().find(text), std::string::npos) << error.Message();
  }
}

TEST(LazyLibrary, AFunctionIsFoundOnItsFirstCallAndAnswersAsItself) {
  static platform::TLazyLibrary mathLibrary("libm.so.6");
  const platform::TLazyFunction<double(double, double)> power(mathLibrary, "pow");
  EXPECT_EQ(power(2.0, 10.0), 1024.0);
  EXPECT_EQ(power(3.0, 2.0), std::pow(3.0, 2.0));
}

TEST(LazyLibrary, AMissingLibraryOrFunctionRaisesNamingItEveryTime) {
  // Naming a library that does not exist must not raise here, since nothing around this line
  // catches it; the error is due at the call.
  static platform::TLazyLibrary missing("libfiscora-no-such-library.so.1");
  const platform::TLazyFunction<int(int)> absent(missing, "abs");
  // The second pass shows that a failed load is reported again, not remembered as done.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ExpectRaisesNaming([&] { absent(1); }, "libfiscora-no-such-library.so.1 cannot be loaded");
  }

  static platform::TLazyLibrary mathLibrary("libm.so.6");
  // This library does open, so the message must name both it and the function.
  const platform::TLazyFunction<double(double)> unknown(mathLibrary, "fiscora_no_such_function");
  ExpectRaisesNaming([&] { unknown(1.0); }, "libm.so.6 has no function fiscora_no_such_function");
}

}  // namespace
