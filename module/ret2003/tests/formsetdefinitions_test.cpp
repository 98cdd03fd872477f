// The module's definitions as a client reads them from the form set.
#include <gtest/gtest.h>

#include <vector>

#include "framework/moduledef/fieldinformation.h"
#include "module/client/formsetdefinitions.h"
#include "module/ret2003/testing/moduleserver.h"

namespace {

// The field definitions join the form-information list once the dictionary
// has loaded them; the form list still holds the forms and
// sections alone, the same before and after.
TEST(FormSetDefinitions, FormListHoldsNoFieldDefinitionOnceTheDictionaryIsLoaded) {
  ret2003test::ModuleServer server;
  TRet2003Module& module = server.Object();
  TFormSetDefinitions definitions(module);
  const std::vector<TFormInformationAbstract*> before = definitions.GetFormList();
  ASSERT_FALSE(before.empty());

  module.GetFieldDictionary();
  ASSERT_GT(module.GetFormInformationList()->FieldDefinitionCount(), 0);
  const std::vector<TFormInformationAbstract*> after = definitions.GetFormList();
  EXPECT_EQ(after, before);
  for (TFormInformationAbstract* form : after) EXPECT_LE(form->Number, TFieldInformation::kLastFormNumber);
}

}  // namespace
