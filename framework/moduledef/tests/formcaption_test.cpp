/*
 * Checks the caption built from a style number, a form or field definition, a zero-based copy, a
 * page mask and an optional title client. Tables cover the styles without a client; the later
 * tests pass a fake that logs each call, so the questions asked are pinned as well as the text.
 * The fixture supplies one multi-copy form, one single-copy form and a field whose parent is the
 * multi-copy form.
 */
#include "framework/moduledef/formcaption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/stream.h"  // fieldinformation.h needs TStream complete

namespace {

// Bit n stands for page n + 1, so 0x12, with bits 1 and 4 set, gives 2,5. 0xFFFFFFFE lists
// nothing: bit 0 is clear and one shift leaves 0x7FFFFFFF, the value that ends the list.
TEST(FormPageListTest, ListsTheSetBitsUntilNothingOrAllOnesRemain) {
  const struct {
    uint32_t pages;
    const char* list;
  } cases[] = {
      {0, ""},          {5, "1,3"},       {0xFFFFFFFF, "1"},  // after bit 0 the rest is 0x7FFFFFFF: the list stops
      {0x7FFFFFFF, ""}, {0xFFFFFFFE, ""}, {0x80000000, "32"}, {0x80000001, "1,32"}, {0x12, "2,5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormPageList(c.pages), c.list) << c.pages;
}

// Answers a fixed copy count and title text and remembers what it was asked.
class FakeClient : public FormTitleClient {
 public:
  int16_t copies = 2;
  std::string title = "  Employment details ACME Ltd \t";
  std::vector<std::string> calls;

  int16_t GetCopyCount(int16_t groupId) override {
    calls.push_back("count " + std::to_string(groupId));
    return copies;
  }
  std::string EvaluateTitle(const std::string& expression, int32_t formCount, int32_t copy) override {
    calls.push_back(expression + " " + std::to_string(formCount) + " " + std::to_string(copy));
    return title;
  }
};

class FormCaptionTest : public ::testing::Test {
 protected:
  FormCaptionTest() {
    employment.SetShortName("SA101");
    employment.SetCaption("Employment");
    employment.TemplateName = "SA101";
    employment.Text1 = "codes";
    employment.TitleExpression = "'Employment details '+SA101.S[1]";
    employment.Attributes.IsMultiCopy = 1;
    employment.Attributes.GroupId = 47;
    taxReturn.SetShortName("SA100");
    taxReturn.SetCaption("Tax return");
    field.SetParent(&employment);
  }

  TFormInformation employment;
  TFormInformation taxReturn;
  TFieldInformation field;
};

TEST_F(FormCaptionTest, StylesWithoutAClient) {
  const struct {
    int32_t style;
    TFormInformationAbstract* definition;
    // Shown plus one, so 2 gives SA101#3. With -1 the multi-copy form keeps its # but gets no
    // number.
    int32_t copy;
    // A mask of 0 adds no page part at all; 2 has only bit 1 set and gives SA100-2.
    uint32_t pages;
    const char* caption;
  } cases[] = {
      {1, &employment, 0, 5, "SA101#1-1,3"},
      {1, &employment, -1, 0, "SA101#"},
      {1, &employment, 2, 0, "SA101#3"},
      {1, &employment, 0, 0xFFFFFFFF, "SA101#1-1"},
      {129, &employment, 0, 0, "SA101#1"},  // styles are taken modulo 128
      {1, &taxReturn, 0, 0, "SA100"},
      {1, &taxReturn, -1, 2, "SA100-2"},
      {0, &employment, 0, 0, "codes"},
      {3, &employment, 0, 0, "Employment"},
      {3, &employment, 0, 5, "Employment - pages 1,3"},
      {4, &employment, 1, 0, "SA101#2:Employment"},
      {5, &employment, 0, 0, "SA101"},
      {6, &employment, 0, 0, "Employment"},
      {7, &employment, 0, 5, "SA101-1,3"},
      {7, &employment, 0, 0, "SA101"},
      {8, &employment, 0, 0, ""},
      {-1, &employment, 0, 0, ""},
      // A field's definition takes its page's names where its own are empty.
      {1, &field, 0, 0, "SA101"},
      {2, &field, 1, 0, "SA101#2"},
      {5, &field, 0, 0, "SA101"},
      {6, &field, 0, 0, "Employment"},
      {7, &field, 0, 5, ""},
      {1, nullptr, 0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormCaption(c.style, c.definition, c.copy, c.pages, nullptr), c.caption)
        << "style " << c.style << " copy " << c.copy << " pages " << c.pages;
  }
}

TEST_F(FormCaptionTest, StyleFourWithAnEmptyTitleIsStyleOne) {
  TFormInformation untitled;
  untitled.SetShortName("SA108");
  untitled.Attributes.IsMultiCopy = 1;
  // An empty title takes its colon with it: the result is SA101-like text without the
  // ":Employment" part that style 4 adds for a titled form.
  EXPECT_EQ(FormCaption(4, &untitled, 0, 0, nullptr), "SA108#1");
  EXPECT_EQ(FormCaption(4, &untitled, 0, 0, nullptr), FormCaption(1, &untitled, 0, 0, nullptr));
}

TEST_F(FormCaptionTest, TheTitleIsTheClientsTrimmedTextForTheCopy) {
  FakeClient client;
  EXPECT_EQ(FormCaption(3, &employment, 1, 0, &client), "Employment details ACME Ltd");
  // The count is asked first because its answer, 2, goes into the evaluation together with the
  // zero-based copy 1.
  EXPECT_EQ(client.calls, (std::vector<std::string>{"count 47", "'Employment details '+SA101.S[1] 2 1"}));
  EXPECT_EQ(FormCaption(3, &employment, 0, 1, &client), "Employment details ACME Ltd - pages 1");
  EXPECT_EQ(FormCaption(4, &employment, 0, 0, &client), "SA101#1:Employment details ACME Ltd");
}

TEST_F(FormCaptionTest, TheTitleFallsBackToTheCaptionWhenAConditionFails) {
  FakeClient client;
  EXPECT_EQ(FormCaption(3, &employment, -1, 0, &client), "Employment");
  EXPECT_TRUE(client.calls.empty());
  EXPECT_EQ(FormCaption(3, &taxReturn, 0, 0, &client), "Tax return");  // no title expression
  EXPECT_TRUE(client.calls.empty());
  // A count of 0 stops the work after the first question: the log holds the count call and no
  // evaluation, although the form has a title expression.
  client.copies = 0;
  EXPECT_EQ(FormCaption(3, &employment, 0, 0, &client), "Employment");
  EXPECT_EQ(client.calls, (std::vector<std::string>{"count 47"}));
}

}  // namespace
