// Every field that carrying forward writes is a field of the module's data
// with a caption, so a carried value always lands where the user sees it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/moduledef/fielddictionary.h"
#include "module/prevyear/carryforwardfields.h"
#include "module/ret2003/testing/moduleserver.h"

namespace {

std::string Reference(const carried::TCarriedField& field, std::int32_t index) {
  return std::string(field.Form) + "." + field.Kind + "[" + (field.Copies ? "0," : "") + std::to_string(index) + "]";
}

TEST(CarriedFieldsTest, EachCarriedFieldHasACaptionInTheModuleData) {
  ret2003test::ModuleServer server;
  TRet2003Module& module = server.Object();
  for (const carried::TCarriedField& field : carried::kCarriedFields) {
    for (std::int32_t index = field.Index; index < field.Index + field.Count; ++index) {
      const std::string reference = Reference(field, index);
      std::int32_t position = 1;
      TFieldDictionaryItem* alias = nullptr;
      TQReference resolved{};
      module.ResolveFieldReference(static_cast<TEvaluator*>(nullptr), reference, position, alias, true, nullptr,
                                   resolved);
      const TFieldDictionaryItem* item = module.FindFieldInfo(resolved);
      ASSERT_NE(item, nullptr) << reference;
      // A field not yet described is captioned by its index alone.
      EXPECT_FALSE(std::regex_match(item->Description, std::regex("(Number|Text|Choice) [0-9]+")))
          << reference << ": " << item->Description;
      EXPECT_FALSE(item->Description.empty()) << reference;
    }
  }
}

}  // namespace
