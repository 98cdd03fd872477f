// The client's lists of groups and kept values.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "module/datamodel/multiform.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

TEST(GroupCollection, NamedGroupsRegisterInNameOrder) {
  FakeClient client;
  client.AddPage("b", 1, 0, 0);
  client.AddPage("A", 1, 0, 0);
  client.AddPage("c", 1, 0, 0);
  ASSERT_EQ(client.groups.Count(), 3);
  EXPECT_EQ(client.groups.Group(0)->Name(), "A");
  EXPECT_EQ(client.groups.FindByName("B"), client.groups.Group(1));
  EXPECT_EQ(client.groups.FindByName("d"), nullptr);
  // A second group of a taken name is refused, not left without an owner.
  EXPECT_THROW(TSingleGroup::CreateForModule(&client, "a", 1, 0, 0), EListError);
  EXPECT_THROW(TSingleGroup::CreateForModule(&client, "C", 1, 0, 0), EListError);  // the last name
  EXPECT_EQ(client.groups.Count(), 3);
  TSingleGroup unnamed(&client, "", -1, 0, 1, 0, 0);
  EXPECT_EQ(client.groups.Count(), 3);
}

// A name given as text is the group's own copy; a lasting one (the module's
// literals) is kept by pointer, and so is it in the copies of its group.
TEST(GroupCollection, GroupsKeepTheirNamesWhateverNamedThem) {
  static constexpr char kLiteral[] = "Copies of a page with a long name";
  FakeClient client;
  std::string text = "A page with a name longer than fifteen characters";
  TSingleGroup* page = TSingleGroup::CreateForModule(&client, text, 1, 0, 0);
  text.assign(text.size(), 'x');
  auto* copies = new TMultiSingle(&client, TGroupName::Lasting(kLiteral), 1, 0, 0);
  client.AssignIndexes();
  TPrimativeGroup* copy = copies->InsertCopy(0, 0);
  EXPECT_EQ(page->Name(), "A page with a name longer than fifteen characters");
  EXPECT_EQ(copies->Name().data(), kLiteral);
  EXPECT_EQ(copy->Name().data(), kLiteral);
  EXPECT_EQ(client.groups.FindByName("a PAGE with a name longer than fifteen characters"), page);
  EXPECT_EQ(client.groups.FindByName(kLiteral), copies);

  TGroupName owned(std::string_view("owned name"));
  TGroupName second = owned;
  EXPECT_NE(second.View().data(), owned.View().data());
  owned = TGroupName::Lasting(kLiteral);
  EXPECT_EQ(owned.View().data(), kLiteral);
  EXPECT_EQ(second.View(), "owned name");
  const TGroupName moved = std::move(second);
  EXPECT_EQ(moved.View(), "owned name");
}

TEST(FieldCollection, KeptValuesAreOrderedByGroupReference) {
  TFieldCollection kept;
  kept.Insert(ObjectItem(new TCaprisaValue(MakeQReference(5, 2, 0, 0, 0), 1, "")));
  kept.Insert(ObjectItem(new TCaprisaValue(MakeQReference(5, 1, 9, 0, 0), 2, "")));
  kept.Insert(ObjectItem(new TCaprisaValue(MakeQReference(5, 1, 0, 3, 1), 3, "t")));
  ASSERT_EQ(kept.Count(), 3);
  EXPECT_EQ(kept.Value(0)->Amount, 2);  // copy 1 before copy 2; kind before field
  EXPECT_EQ(kept.Value(1)->Amount, 3);
  EXPECT_EQ(kept.Value(2)->Amount, 1);
  TCaprisaValue* text = kept.Find(MakeQReference(5, 1, 0, 3, 1));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "t");
  EXPECT_EQ(kept.Find(MakeQReference(5, 1, 0, 3, 0)), nullptr);
}

}  // namespace
