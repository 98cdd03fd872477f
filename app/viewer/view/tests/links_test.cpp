/*
 * Checks how a page's links are resolved, followed and offered in menus, and which help context a
 * page opens. Resolving turns a link's flags into candidate copies and rows, asks the client about
 * them, and returns a record; following a record raises an event, and the menus keep records for
 * their items. The fixture joins a form set, a client and a page made for testing, and tests steer
 * the outcome mainly through the client's Applying set of form and copy pairs.
 */
#include "app/viewer/view/links.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/viewer/view/testing/linktesting.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/moduledef/formdef.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/sparsestrings.h"

namespace {

class LinksTest : public ::testing::Test {
 protected:
  // The page stands on copy 2 while Resolve defaults to row 5, so an expected copy shows its
  // origin: 2 is the page's, 3 the next one, 5 the row's.
  void SetUp() override {
    client.Forms = &forms;
    page.Client = &client;
    page.FormNumber = 1;
    page.Copy = 2;
  }
  TPageLink FormLink(int32_t target, uint16_t flags) { return {kLinkForm, target, flags, -1}; }
  TXRefAndFlags Resolve(const TPageLinks& links, uint16_t kinds = kAllLinkKinds, int16_t row = 5) {
    return ResolveLink(&client, kinds, links, TQReference{1, 2, row, 0, 0}, 1, 2, row);
  }

  TLinkFormSet forms;
  TLinkClient client;
  TLinkPage page;
};

TEST_F(LinksTest, FormLinksResolveToTheFirstCandidateThatApplies) {
  forms.Add(101, true);
  // applying lists the form and copy pairs the client accepts. With page copy 2 and row 5,
  // kLinkPageCopy finds 2 refused and takes 5, kLinkNextCopy gives 2 + 1 = 3, and kLinkNextRow
  // gives row 5 + 1 = 6 with nothing applying. Copy -1 and row 0xFFFF stand for a new one.
  struct Case {
    const char* name;
    uint16_t flags;
    std::set<std::pair<int32_t, int16_t>> applying;
    int16_t copy;
    uint16_t row;
  } cases[] = {
      {"flags 0 acts as copy 0", 0, {{101, 0}}, 0, 0},
      {"0x0C takes the page's copy first", 0x0C, {{101, 2}}, 2, 0},
      {"page copy, then the copy numbered like the row", kLinkPageCopy, {{101, 5}}, 5, 0},
      {"next copy", kLinkNextCopy, {{101, 3}}, 3, 0},
      {"a new copy", kLinkNewCopy, {{101, -1}}, -1, 0},
      {"next row, untested", kLinkNextRow, {}, 2, 6},
      {"a new row, untested", kLinkNewRow, {}, 2, 0xFFFF},
      {"the first copy that applies", kLinkFirstApplying, {{101, 1}, {101, 2}}, 1, 0},
      {"a new copy when none applies", kLinkFirstApplying, {{101, -1}}, -1, 0},
  };
  client.Copies = 3;
  for (const Case& c : cases) {
    client.Applying = c.applying;
    const TXRefAndFlags r = Resolve({FormLink(101, c.flags)});
    EXPECT_EQ(+r.Kind, kLinkForm) << c.name;
    EXPECT_EQ(+r.Target, 101) << c.name;
    EXPECT_EQ(+r.Copy, c.copy) << c.name;
    EXPECT_EQ(+r.Row, c.row) << c.name;
  }
}

TEST_F(LinksTest, TheLinkedGroupDecidesTargetCopyAndRow) {
  forms.Add(101);
  // The link names 101, but the group the client reports replaces target, copy and row together.
  client.LinkedGroup = 107, client.LinkedCopy = 4, client.LinkedRow = 9;
  const TXRefAndFlags r = Resolve({FormLink(101, kLinkLinkedGroup)});
  EXPECT_EQ(+r.Target, 107);
  EXPECT_EQ(+r.Copy, 4);
  EXPECT_EQ(+r.Row, 9);
  // Followed, it leads to the copy and row found, without a search from
  // the target's side (which finds nothing here).
  client.LinkedGroup = -1;
  int16_t copy = -9, row = -9;
  TLinkEvents events;
  events.OnHyperLink = [&](const TXRefAndFlags&, int16_t c, int16_t rw, bool&) { copy = c, row = rw; };
  EXPECT_TRUE(FollowLink(page, r, r.Copy, static_cast<int16_t>(r.Row), events));
  EXPECT_EQ(copy, 4);
  EXPECT_EQ(row, 9);
}

TEST_F(LinksTest, UnusableLinksAreSkippedAndKindsFiltered) {
  forms.Add(101);
  const TPageLink help{kLinkHelpContext, 55, 0, -1};
  // No definition, nothing applying, a spouse link without a spouse: all skipped.
  const TPageLinks dead = {FormLink(999, 1), FormLink(101, 1), FormLink(101, 1 | kLinkSpouse), help};
  // The help link comes last and is the only usable one: filtered out, the result is Kind 0; with
  // all kinds accepted, the search passes three dead links and ends at 55.
  EXPECT_EQ(+Resolve(dead, kFormLinkKinds).Kind, 0);
  EXPECT_EQ(+Resolve(dead).Target, 55);
  // A form link that resolves is returned whatever the accepted kinds.
  client.Applying = {{101, 0}};
  EXPECT_EQ(+Resolve({FormLink(101, 1)}, LinkKindBit(kLinkHelpContext)).Target, 101);
  EXPECT_EQ(+Resolve({}).Kind, 0);
}

TEST_F(LinksTest, FollowingRaisesTheEventOfTheLinksKind) {
  TSparseStrings texts;
  texts.SetString(3, "see notes");
  page.HyperTexts = &texts;
  std::string text;
  int16_t copy = -9, row = -9;
  TLinkEvents events;
  events.OnHyperText = [&](const std::string& t, uint8_t, bool&) { text = t; };
  events.OnHyperLink = [&](const TXRefAndFlags&, int16_t c, int16_t r, bool&) { copy = c, row = r; };
  TXRefAndFlags link;
  link.Kind = kLinkHyperText, link.Target = 3;
  EXPECT_TRUE(FollowLink(page, link, 0, 0, events));
  EXPECT_EQ(text, "see notes");
  link.Kind = kLinkForm, link.Target = 101;
  EXPECT_TRUE(FollowLink(page, link, 1, 4, events));
  EXPECT_EQ(copy, 1);
  EXPECT_EQ(row, 4);
  // A linked-group search that finds nothing raises nothing.
  link.Flags = kLinkLinkedGroup;
  // Reset because the call before left 1 here, and an unwanted event would pass the same 1 again.
  copy = -9;
  EXPECT_FALSE(FollowLink(page, link, 1, 4, events));
  EXPECT_EQ(copy, -9);
}

// n form links to forms 101.. that all apply at the page's copy.
TPageLinks ManyFormLinks(TLinkFormSet& forms, TLinkClient& client, int n) {
  TPageLinks links;
  for (int i = 1; i <= n; ++i) {
    forms.Add(100 + i);
    // Copy 2 is the fixture's page copy, which kLinkPageCopy tries first; without this pair the
    // link would not resolve.
    client.Applying.insert({100 + i, 2});
    links.push_back({kLinkForm, 100 + i, kLinkPageCopy, -1});
  }
  return links;
}

// Tags count on through the submenu, so its second entry has tag 9 and leads to LinkItems[9], form
// 100 + 10 = 110. Ten links give 8 + 1 + 1 entries and nine give 9 + 1, the same size, so the
// actions have to be checked too.
TEST_F(LinksTest, TenLinksPutTwoUnderMoreLinksAndNineFitTheMenu) {
  const TPageLinks ten = ManyFormLinks(forms, client, 10);
  TLinkMenu menu;
  menu.Fill(page, &ten, {});
  ASSERT_EQ(menu.Items.size(), 10u);  // 8 links, "More links", separator
  EXPECT_EQ(menu.Items[8].Action, liMoreLinks);
  EXPECT_EQ(menu.Items[8].Caption, "More links");
  ASSERT_EQ(menu.Items[8].SubItems.size(), 2u);
  EXPECT_EQ(menu.Items[8].SubItems[1].Tag, 9);
  EXPECT_EQ(+menu.LinkItems[9].Target, 110);
  EXPECT_EQ(menu.Items[9].Action, liSeparator);

  // A fresh form set and client, since ManyFormLinks adds to them without clearing.
  TLinkFormSet forms9;
  TLinkClient client9;
  client9.Forms = &forms9;
  page.Client = &client9;
  const TPageLinks nine = ManyFormLinks(forms9, client9, 9);
  // Filling the same menu again replaces its entries; appending would make 20.
  menu.Fill(page, &nine, {});
  ASSERT_EQ(menu.Items.size(), 10u);  // 9 links and the separator
  for (int i = 0; i < 9; ++i) EXPECT_EQ(menu.Items[i].Action, liFollowLink);
}

// The help link is added last but listed first, which moves the form links to entries 1 and 2. An
// item's tag, not its position in Items, leads to its record in LinkItems.
TEST_F(LinksTest, HelpComesFirstAndOnlyTheFirstFormItemHasF6) {
  client.Included = {102};
  TPageLinks links = ManyFormLinks(forms, client, 2);
  links.push_back({kLinkHelpContext, 77, 0, -1});
  TLinkMenu menu;
  menu.Fill(page, &links, {});
  ASSERT_EQ(menu.Items.size(), 4u);
  EXPECT_EQ(menu.Items[0].Caption, "Help");
  EXPECT_EQ(menu.Items[0].ShortCut, scF1);
  EXPECT_EQ(menu.Items[1].Caption, "Form 101/2");
  EXPECT_EQ(menu.Items[1].Hint, "About 101/2");
  EXPECT_EQ(menu.Items[1].ShortCut, scF6);
  EXPECT_FALSE(menu.Items[1].Checked);
  EXPECT_EQ(menu.Items[2].ShortCut, scNone);
  EXPECT_TRUE(menu.Items[2].Checked);
  EXPECT_EQ(+menu.LinkItems[menu.Items[2].Tag].Copy, 2);
}

TEST_F(LinksTest, HiddenLinksOnAFrameThatIsNoFieldShowTheSections) {
  page.Sections = {"Income", "Reliefs"};
  TPageLinks links = ManyFormLinks(forms, client, 2);
  // The flag is added to kLinkPageCopy, so the links would still resolve and are left out only
  // because they are hidden.
  for (TPageLink& link : links) link.Flags |= kLinkHidden;
  TLinkMenu menu;
  menu.Fill(page, &links, {});
  EXPECT_TRUE(menu.LinkItems.empty());
  ASSERT_EQ(menu.Items.size(), 4u);  // separator, two sections, separator
  EXPECT_EQ(menu.Items[1].Action, liJumpToSection);
  EXPECT_EQ(menu.Items[2].Caption, "Reliefs");
  EXPECT_EQ(menu.Items[2].Tag, 1);
  TLinkKey field;
  // A field gets neither its hidden links nor the sections in their place.
  field.Field = true;
  menu.Fill(page, &links, field);
  EXPECT_EQ(menu.Items.size(), 1u);  // the separator alone
}

TEST_F(LinksTest, FlagsTwelveOfferThePageCopyInTheMenuAndTheRowCopyInTheJumpMenu) {
  forms.Add(101);
  // Both copies apply, so the different answers come from the order of trial: the menu settles on
  // page copy 2, the jump menu on row copy 5.
  client.Applying = {{101, 2}, {101, 5}};
  const TPageLinks links = {FormLink(101, 0x0C)};
  TLinkKey key;
  key.Field = true;
  key.Row = 5;
  TLinkMenu menu;
  menu.Fill(page, &links, key);
  ASSERT_EQ(menu.LinkItems.size(), 1u);
  EXPECT_EQ(+menu.LinkItems[0].Copy, 2);
  const std::vector<TJumpItem> jump = BuildJumpMenu(page, links, key);
  ASSERT_EQ(jump.size(), 1u);
  EXPECT_EQ(+jump[0].Record.Copy, 5);
  EXPECT_EQ(jump[0].Caption, "Form 101/5: About 101/5");
}

// Both menus lead to the linked group's copy and row, and an item chosen
// is followed there as it stands.
TEST_F(LinksTest, BothMenusOfferTheLinkedGroupAtItsCopyAndRow) {
  forms.Add(101);
  forms.Add(107);
  client.Applying = {{107, 4}};
  client.LinkedGroup = 107, client.LinkedCopy = 4, client.LinkedRow = 0;
  const TPageLinks links = {FormLink(101, kLinkLinkedGroup)};
  TLinkKey key;
  key.Field = true;
  TLinkMenu menu;
  menu.Fill(page, &links, key);
  ASSERT_EQ(menu.LinkItems.size(), 1u);
  const std::vector<TJumpItem> jump = BuildJumpMenu(page, links, key);
  ASSERT_EQ(jump.size(), 1u);
  for (const TXRefAndFlags& item : {menu.LinkItems[0], jump[0].Record}) {
    EXPECT_EQ(+item.Target, 107);
    EXPECT_EQ(+item.Copy, 4);
    // The record already holds the copy and row found; with the flag still set, following it could
    // search for the group again.
    EXPECT_EQ(item.Flags & kLinkLinkedGroup, 0);
  }
}

TEST_F(LinksTest, SpouseLinksNeedASpouse) {
  forms.Add(101);
  // The form is defined and its copy 0 applies, so the missing spouse alone keeps the link out.
  client.Applying = {{101, 0}};
  const TPageLinks links = {FormLink(101, 1 | kLinkSpouse)};
  TLinkMenu menu;
  menu.Fill(page, &links, {});
  EXPECT_TRUE(menu.LinkItems.empty());
  EXPECT_TRUE(BuildJumpMenu(page, links, {}).empty());
}

TEST_F(LinksTest, HelpContextsComeFromTheFormOrTheFocusedObject) {
  TFormInformation& form = forms.Add(101);
  form.HelpContext = 900;
  THTMLSection object;
  object.Links = {{kLinkForm, 101, 1, -1}, {kLinkHelpContext, 77, 0, -1}};
  // The first argument sets which source is asked first: 1 takes the form's 900, 0 the object's
  // 77. Each falls back on the other when it has no context, and 0 comes back when neither has
  // one.
  EXPECT_EQ(PageHelpContext(1, &form, &object), 900);
  EXPECT_EQ(PageHelpContext(0, &form, &object), 77);
  form.HelpContext = 0;
  EXPECT_EQ(PageHelpContext(1, &form, &object), 77);
  EXPECT_EQ(PageHelpContext(1, nullptr, nullptr), 0);
  // F1 without a focused box, or on one without help, opens the form's page.
  form.HelpContext = 900;
  THTMLSection plain;
  EXPECT_EQ(PageHelpContext(0, &form, nullptr), 900);
  EXPECT_EQ(PageHelpContext(0, &form, &plain), 900);
}

}  // namespace
