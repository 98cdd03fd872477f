// A field's cross-reference (field link kind 1) found through the client.
#include <gtest/gtest.h>

#include "app/viewer/view/crossref.h"
#include "app/viewer/view/testing/crossreftesting.h"

namespace {

// The tests resolve one field, of group 7 at row 3, and steer the search through the fakes:
// FormListTarget and ListTarget set what a list search answers, while ListItems and FormListCopy
// record what it was asked, the latter staying at -9 until the form list is searched.
class CrossReference : public ::testing::Test {
 protected:
  CrossReference() { client.Forms = &forms; }
  TXRefAndFlags Resolve(TFieldPlugIn* plugIn = nullptr) {
    return FieldCrossReference(&client, &forms, plugIn, field, 2);
  }
  // The lookup creates an empty entry when there is none, so a bare call is enough to let the
  // search begin.
  TFieldDictionaryItem& Entry() { return forms.Entries[int16_t{field.Field}]; }

  TXRefFormSet forms;
  TXRefClient client;
  TQReference field = MakeQReference(7, 2, 3, 5, kQRefNumber);
};

TEST_F(CrossReference, NothingToFindGivesNoTargetAndNeverAPlugInEntry) {
  EXPECT_EQ(+FieldCrossReference(nullptr, &forms, nullptr, field, 2).Target, -1) << "no client";
  const TXRefAndFlags none = Resolve();
  EXPECT_EQ(none.Kind, 0);
  EXPECT_EQ(+none.Target, -1) << "no dictionary entry";
  EXPECT_EQ(+none.PlugInEntry, -1);

  Entry().Links = {{kXRefMainPlace, 404, 1}};  // a place on a form that has no definition
  // A search of the list would answer 104, so no target means it was not made.
  client.FormListTarget = 104;
  EXPECT_EQ(+Resolve().Target, -1);
  EXPECT_EQ(client.FormListCopy, -9) << "the form list is searched only when its first place is a form";
}

TEST_F(CrossReference, TheEntrysFieldReferencesComeFirst) {
  Entry().QRefs = {MakeQReference(12, 0, 0, 3, kQRefText), MakeQReference(13, 0, 0, 4, kQRefNumber)};
  forms.Add(104);
  Entry().Links = {{kXRefMainPlace, 104, 1}};
  // The form list could answer too, so 112 in the result shows which source was asked first.
  client.FormListTarget = 104;
  client.ListTarget = 112, client.ListCopy = 1, client.ListRow = 6;
  const TXRefAndFlags link = Resolve();
  ASSERT_EQ(client.ListItems.size(), 2u);
  EXPECT_EQ(client.ListItems[0].FieldCode, int32_t(PackQReference(Entry().QRefs[0])));
  EXPECT_EQ(client.ListItems[1].Flags, 0);
  EXPECT_EQ(link.Kind, kLinkForm);
  EXPECT_EQ(+link.Target, 112);
  EXPECT_EQ(+link.Copy, 1);
  EXPECT_EQ(+link.Row, 6);
  EXPECT_EQ(+link.PlugInEntry, -1);
  EXPECT_EQ(client.FormListCopy, -9) << "a target found ends the search";
}

TEST_F(CrossReference, ThePagePlugInsFormOfTheFieldsGroupMapsTheRow) {
  forms.Add(107);  // group 7: the field's
  forms.Add(108);
  TLinkPlugIn plugIn;
  // The first reference names no form and 108 belongs to another group, so 107 is chosen and its
  // copy 4 is passed on; the row is the field's 3 shifted by 2, that is 5.
  plugIn.FormRefs = {{-1, 0, 0}, {108, 1, 0}, {107, 4, 0}};
  client.RowShift = 2;
  const TXRefAndFlags link = Resolve(&plugIn);
  EXPECT_EQ(+link.Target, -1) << "without a dictionary entry nothing is searched";

  Entry();
  const TXRefAndFlags mapped = Resolve(&plugIn);
  EXPECT_EQ(mapped.Kind, kLinkForm);
  EXPECT_EQ(+mapped.Target, 107);
  EXPECT_EQ(+mapped.Copy, 4);
  EXPECT_EQ(+mapped.Row, 3 + 2) << "the field's row through the client's mapping";

  client.RowShift = -10;  // the mapping refuses the row
  EXPECT_EQ(+Resolve(&plugIn).Target, -1);
}

TEST_F(CrossReference, TheFormListGivesTheFirstApplicableFormForThePageCopy) {
  forms.Add(104);
  Entry().Links = {{kXRefMainPlace, 104, 1}, {kXRefSecondaryPlace, 105, 1}};
  client.FormListTarget = 105;
  const TXRefAndFlags link = Resolve();
  EXPECT_TRUE(client.ListItems.empty());
  EXPECT_EQ(client.FormListCopy, 2);
  EXPECT_EQ(link.Kind, kLinkForm);
  EXPECT_EQ(+link.Target, 105);
  EXPECT_EQ(+link.Copy, 2);
  // A form from the list starts at row 0, not at the field's row 3.
  EXPECT_EQ(+link.Row, 0);

  client.FormListTarget = -1;  // no form of the list applies
  EXPECT_EQ(Resolve().Kind, 0);
}

}  // namespace
