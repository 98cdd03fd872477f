// The order the features start in: each after those it needs, the list's
// order otherwise; features that need each other, or share a name, refused.
#include "app/shell/features/featureorder.h"

#include <gtest/gtest.h>

namespace {

using Order = std::vector<std::size_t>;

TEST(FeatureOrder, EachStartsAfterWhatItNeedsInTheListsOrderOtherwise) {
  const struct {
    const char* what;
    std::vector<TFeatureNeeds> features;
    Order order;
  } cases[] = {
      {"no needs: the list's order", {{"a", {}}, {"b", {}}, {"c", {}}}, {0, 1, 2}},
      {"needs met by the list", {{"a", {}}, {"b", {"a"}}, {"c", {"a", "b"}}}, {0, 1, 2}},
      {"a need listed later goes first", {{"a", {"c"}}, {"b", {}}, {"c", {}}}, {1, 2, 0}},
      {"a chain listed backwards", {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}, {2, 1, 0}},
      {"a need nobody answers is passed over", {{"a", {"absent"}}, {"b", {}}}, {0, 1}},
      {"unnamed features keep their places", {{"", {}}, {"a", {"b"}}, {"", {}}, {"b", {}}}, {0, 2, 3, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(StartOrder(c.features), c.order) << c.what;
}

TEST(FeatureOrder, FeaturesThatNeedEachOtherOrShareANameAreRefused) {
  const std::vector<TFeatureNeeds> refused[] = {
      {{"a", {"b"}}, {"b", {"a"}}},
      {{"a", {"c"}}, {"b", {"a"}}, {"c", {"b"}}},
      {{"a", {"a"}}},
      {{"a", {}}, {"a", {}}},
  };
  for (const auto& features : refused) EXPECT_THROW(StartOrder(features), EFeatureOrder);
}

}  // namespace
