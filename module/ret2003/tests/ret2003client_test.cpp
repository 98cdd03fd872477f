// The return's client: its name and references from the personal
// information, the filing method and the audit divisions, its capabilities,
// colours and period, the tax-parameter record, and deleting a row of the
// capital gains master table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/localclock.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/header/clientinfo.h"
#include "framework/module/commandelements.h"
#include "module//calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/clientcolours.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// GoogleTest builds a new fixture for each test, so names, choices and rows set on the client by
// one test never reach the next. Client() and Info() are shortcuts into that one client, and
// Info() is the page from which the name is made.
class Ret2003ClientTest : public ::testing::Test {
 protected:
  TRet2003Client& Client() { return *fixture.client; }
  TSingleGroup& Info() { return *Client().Forms().SAInfo; }

  ret2003test::ReturnClient fixture;
};

TEST_F(Ret2003ClientTest, NamesTheClientFromThePersonalInformation) {
  struct Case {
    const char* surname;
    const char* forenames;
    const char* name;
  };
  // The comma appears only when both parts are filled: "Smith" and "John R" give "Smith, John R",
  // while either part alone stands without it. With both empty the answer is a placeholder, not an
  // empty string.
  const Case cases[] = {
      {"", "", "<NoName>"},
      {"Smith", "John R", "Smith, John R"},
      {"Smith", "", "Smith"},
      {"", "John", "John"},
  };
  // One client serves all the cases, so each sets both texts, the empty ones too. Otherwise "John
  // R" from the second case would still be there when the third expects "Smith" alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Info().SetText(kSAInfoSurname, c.surname);
    Info().SetText(kSAInfoForenames, c.forenames);
    EXPECT_EQ(Client().GetClientName(), c.name);
  }
  Info().SetText(kSAInfoTaxReference, "1234567890");
  EXPECT_EQ(Client().GetTaxReference(), "1234567890");
}

// Printed pages are headed with the client's name, and with the date of
// printing when the print options ask for it.
TEST_F(Ret2003ClientTest, PrintHeadingNamesTheClientAndTheDateWhenAsked) {
  Info().SetText(kSAInfoSurname, "Smith");
  Info().SetText(kSAInfoForenames, "John");
  // Fixing today's date keeps the expected heading independent of the day the test runs. The
  // variable belongs to the whole process, so it is unset again as soon as both headings are
  // taken.
  setenv(kFixedTodayVariable, "16/12/2002", 1);
  // The plain heading is also taken while the fixed date is set, so the only difference between
  // the two calls is the second argument, 0 or 1, which asks for the date.
  const std::string plain = Client().Interface().GetPrintHeading(0, 0, 2057);
  const std::string dated = Client().Interface().GetPrintHeading(0, 1, 2057);
  unsetenv(kFixedTodayVariable);
  EXPECT_EQ(plain, "Smith, John");
  EXPECT_EQ(dated, "Smith, John - 16/12/2002");
}

TEST_F(Ret2003ClientTest, FixedAnswersOfTheReturn) {
  EXPECT_EQ(Client().Interface().GetRegionCode(0), "??");
  EXPECT_EQ(Client().Interface().GetRegionCode(7), "??");
  // Dates are day counts in which day 0 is 30 December 1899. Both ends belong to the period: 37716
  // - 37352 = 364, plus one gives the 365 days of the tax year.
  EXPECT_EQ(Client().Interface().GetPeriodStart(), 37352);  // 6 April 2002
  EXPECT_EQ(Client().Interface().GetPeriodEnd(), 37716);    // 5 April 2003
}

TEST_F(Ret2003ClientTest, FilingMethodSetsTheChoiceAndTheAuditDivisions) {
  EXPECT_EQ(Client().Interface().GetAuditCategories(), kAuditDivisionsPaper);
  bool accept = true;
  // The item must hold its new value before InformationChanged is called, since the call passes
  // only the item's number and the accept flag, not the value.
  fixture.information.Item(kInfoFilingMethod).SetInteger(1);
  Client().InformationChanged(kInfoFilingMethod, accept);
  EXPECT_TRUE(accept);
  EXPECT_EQ(Info().GetChoice(kSAInfoFilesByInternet), 1);
  EXPECT_EQ(Client().Interface().GetAuditCategories(), kAuditDivisionsInternet);

  fixture.information.Item(kInfoFilingMethod).SetInteger(0);
  Client().InformationChanged(kInfoFilingMethod, accept);
  EXPECT_EQ(Info().GetChoice(kSAInfoFilesByInternet), 0);
  EXPECT_EQ(Client().Interface().GetAuditCategories(), kAuditDivisionsPaper);

  // Other items leave the choice alone; edit time is still no change.
  Info().SetChoice(kSAInfoFilesByInternet, 1);
  // The value 0 is chosen on purpose: were this item mistaken for the filing method, the choice
  // would fall from 1 to 0 and the last expectation would fail.
  fixture.information.Item(ciEditTime).SetInteger(0);
  Client().InformationChanged(ciEditTime, accept);
  EXPECT_FALSE(accept);
  EXPECT_EQ(Info().GetChoice(kSAInfoFilesByInternet), 1);
}

TEST_F(Ret2003ClientTest, CapabilitiesAddTheReturnsMembersAndTheReturnFileOne) {
  struct Case {
    const char* source;
    bool returnFile;
  };
  // Only the ending of the source's name counts, in either letter case. "S03" without a dot fails,
  // and so does ".S03" in a folder's name, as in "/home/jo/old.S03/smith".
  const Case cases[] = {
      {"", false},    {"/home/jo/Documents/Smith, JR.S03", true}, {"smith.s03", true}, {"smith.903", false},
      {"S03", false}, {"/home/jo/old.S03/smith", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Client().SnapShotSource = c.source;
    // The set starts empty, so every member found below was put there by GetCapabilities.
    TClientCapabilities set{};
    Client().Interface().GetCapabilities(set);
    EXPECT_EQ(CapabilityIncluded(set, command_element::kReturnFile), c.returnFile);
    for (int member : {2, 6, 28, 38, 62, 73}) EXPECT_TRUE(CapabilityIncluded(set, member)) << member;
    // The framework's members stay.
    for (int member : {1, 3, 9, 48, 67}) EXPECT_TRUE(CapabilityIncluded(set, member)) << member;
    // A member that must be absent shows that the set is not simply filled whole.
    EXPECT_FALSE(CapabilityIncluded(set, 70));
  }
}

TEST_F(Ret2003ClientTest, CalculationBindsTheTaxParameters) {
  EXPECT_EQ(Client().TaxConstants(), nullptr);
  Client().BeginCalculation();
  // Addresses are compared, so the client must point at the module's own record; a copy with equal
  // figures would fail.
  EXPECT_EQ(Client().TaxConstants(), &ModuleTaxConstants());
  Client().EndCalculation();
}

// The form set's "ClientColour" option chooses the scheme.
class ClientColoursTest : public Ret2003ClientTest {
 protected:
  ClientColoursTest() {
    // The test holds its own reference to the form set for as long as the host names it; the
    // destructor gives it back.
    formSet->AddRef();
    TTreeOptionAbstract* group = formSet->GeneralOptions.AddChoiceGroup(kClientColourOption, 16, 2, 0);
    // The eight options take the numbers 17 to 24, following the group's own 16, so option 7 is
    // number 24.
    for (int i = 0; i < 8; ++i) group->AddCheckOption("Scheme" + std::to_string(i), 17 + i, nullptr, false, 0);
    TClientHost host;
    host.FormSet = formSet;
    Client().SetHost(host);
  }
  ~ClientColoursTest() override {
    // The host is emptied before the release, so the client no longer refers to the form set when
    // this reference goes.
    Client().SetHost({});
    formSet->Release();
  }

  TClientColours ColoursFor(std::int32_t option) {
    formSet->GeneralOptions.SetSelected(kClientColourOption, option);
    return Client().Interface().GetClientColours(0);
  }

  PlainFormSet* formSet = new PlainFormSet();
};

TEST_F(ClientColoursTest, SchemeByOption) {
  struct Case {
    std::int32_t option;
    std::int32_t colours[4];
  };
  // The second and fourth colours are the same in every row; only the first and third tell the
  // schemes apart. Options 8 and -1 lie outside the group's 0 to 7 and give the same colours as
  // option 2.
  const Case cases[] = {
      {0, {0x02FFFFCC, 0x02CCCCFF, 0x02800000, 0x02E6E6E6}},
      {1, {0x02CCFFCC, 0x02CCCCFF, 0x02669933, 0x02E6E6E6}},
      {2, {0x02CCFFFF, 0x02CCCCFF, 0x02336666, 0x02E6E6E6}},
      {3, {0x02FFCCFF, 0x02CCCCFF, 0x02990099, 0x02E6E6E6}},
      {4, {0x02CCCCFF, 0x02CCCCFF, 0x02000099, 0x02E6E6E6}},
      {5, {0x0299CCFF, 0x02CCCCFF, 0x02336699, 0x02E6E6E6}},
      {6, {0x00C0C0C0, 0x02CCCCFF, 0x00000000, 0x02E6E6E6}},
      {7, {0x00FFFFFF, 0x02CCCCFF, 0x00000000, 0x02E6E6E6}},
      // No scheme: the default one.
      {8, {0x02CCFFFF, 0x02CCCCFF, 0x02336666, 0x02E6E6E6}},
      {-1, {0x02CCFFFF, 0x02CCCCFF, 0x02336666, 0x02E6E6E6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const TClientColours colours = ColoursFor(c.option);
    // Copying into vectors compares the four values and prints them on failure; comparing the
    // arrays directly would compare their addresses.
    EXPECT_EQ(std::vector<std::int32_t>(colours.Colour, colours.Colour + 4),
              std::vector<std::int32_t>(c.colours, c.colours + 4));
  }
}

TEST_F(Ret2003ClientTest, WithoutAFormSetTheDefaultScheme) {
  // No host has been set here, unlike in ClientColoursTest, so there is no option to read.
  const TClientColours colours = Client().Interface().GetClientColours(0);
  EXPECT_EQ(colours.Colour[0], 0x02CCFFFF);
  EXPECT_EQ(colours.Colour[2], 0x02336666);
}

// A master row of the capital gains pages linked to one new row in each of
// the given detail tables.
class MasterRowTest : public Ret2003ClientTest {
 protected:
  const TRet2003Forms& Forms() { return Client().Forms(); }
  // The rows come back in the order of the tables. Each call adds a further master row and points
  // master at it, so after two calls master is the second disposal.
  std::vector<TSingleGroup*> LinkMasterTo(const std::vector<TExpandingGroup*>& tables) {
    master = AddRow(Forms().SA108MasterTable);
    std::vector<TSingleGroup*> rows;
    for (TExpandingGroup* table : tables) {
      rows.push_back(AddRow(table));
      master->LinkGroup(rows.back());
    }
    return rows;
  }
  // The table is named by its group index, and the zeros mean that its first row is the one
  // deleted.
  void Delete(TExpandingGroup* table) { Client().DeleteTableRow(table->GroupIndex(), 0, 0); }

  TSingleGroup* master = nullptr;

 private:
  static TSingleGroup* AddRow(TExpandingGroup* table) { return table->GetRow(table->AddRow()); }
};

// A disposal deleted takes every row it fills on the pages: its page row
// and its further information alike, whichever tables they are in.
TEST_F(MasterRowTest, DeletesEveryRowLinkedToIt) {
  const std::vector<std::vector<TExpandingGroup*>> linkSets = {
      {Forms().SA108P1Table, Forms().SA108Page6},
      {Forms().SA108Page2CapitalLosses, Forms().SA108Page2GainsOnAssetsWithoutMixedUse},
      {Forms().SA108Page2GainsOnAssetsWithMixedUse, Forms().SA108Page5},
  };
  // All rounds share one client, so each must leave its tables empty: the next round again deletes
  // row 0 and expects counts of 0.
  for (const auto& tables : linkSets) {
    SCOPED_TRACE(tables.front()->GroupIndex());
    LinkMasterTo(tables);
    Delete(Forms().SA108MasterTable);
    EXPECT_EQ(Forms().SA108MasterTable->GetRowCount(), 0);
    for (TExpandingGroup* table : tables) EXPECT_EQ(table->GetRowCount(), 0);
  }
}

TEST_F(MasterRowTest, TheOtherDisposalsKeepTheirRows) {
  LinkMasterTo({Forms().SA108Page2GainsOnAssetsWithoutMixedUse, Forms().SA108Page5});  // row 0, deleted
  const auto keptRows = LinkMasterTo({Forms().SA108Page2GainsOnAssetsWithoutMixedUse, Forms().SA108Page5});
  Delete(Forms().SA108MasterTable);
  // This must stop the test on failure, because the lines below read row 0.
  ASSERT_EQ(Forms().SA108MasterTable->GetRowCount(), 1);
  // The kept rows move up from place 1 to 0. Comparing pointers shows that they are the same row
  // objects, still linked to their master.
  EXPECT_EQ(Forms().SA108MasterTable->GetRow(0), master);
  EXPECT_EQ(Forms().SA108Page2GainsOnAssetsWithoutMixedUse->GetRow(0), keptRows[0]);
  EXPECT_EQ(Forms().SA108Page5->GetRow(0), keptRows[1]);
  EXPECT_EQ(master->GetLinkCount(), 2);
}

TEST_F(MasterRowTest, RowsOfOtherTablesAreDeletedAlone) {
  LinkMasterTo({Forms().SA108P1Table, Forms().SA108Page6});
  // Deletion spreads from the master to its detail rows, not back. Removing one detail row leaves
  // the master and the other detail row, and the master's links drop from 2 to 1.
  Delete(Forms().SA108P1Table);
  EXPECT_EQ(Forms().SA108MasterTable->GetRowCount(), 1);
  EXPECT_EQ(Forms().SA108Page6->GetRowCount(), 1);
  EXPECT_EQ(master->GetLinkCount(), 1);
}

}  // namespace
