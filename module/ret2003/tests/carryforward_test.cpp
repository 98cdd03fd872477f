// Last year's document carried into a new return's client: the pages it
// fills, the copies it adds, the forms it includes and what it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "module/client/formrecords.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/prevyear/carryforward.h"
#include "module/prevyear/carryforwardfields.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/testing/moduleserver.h"
#include "platform/testing/temphome.h"

namespace {

using namespace carried;

// A date with no digits filled in, as wide as dd/mm/yyyy. The tests use it where a document gives
// no date, for instance the finishing date of a job that still runs.
constexpr char kBlank[] = "  /  /    ";
const double kPeriodEnd = static_cast<double>(DayCountOfDate(2003, 4, 5));

// Number fields hold a date as its day count times the amount scale, like any other amount, so
// expected dates are scaled here before they are compared.
Amount DateNumber(int year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }

void SetLines(TStringList& list, const std::vector<std::string>& lines) {
  list.Clear();
  for (const std::string& line : lines) list.Add(line);
}

// A document as last year's program leaves it for a taxpayer with nothing
// running: its lists hold one blank item whose dates are blank.
struct CarriedDocument {
  // A blank end date means the item still runs, so it does not by itself keep the item out of the
  // return. The employment test shows that a running job without a name is left out.
  CarriedDocument() {
    doc.Income.Employment.Jobs.Current->DateFinished = kBlank;
    doc.Income.SelfEmployment.Businesses.Current->BusinessDetails.DateOfCessation = kBlank;
    doc.Income.PartnershipIncome.Current->DateStopped = kBlank;
    doc.Allowances.TaxCredits.ChildDateOfBirth = kBlank;
  }
  TTaxDocument doc;
};

// A new return of the module without its template, and its client.
struct NewReturn {
  // The client is reached through the file, so the file is declared before it and has to be kept
  // for as long as the client pointer is used.
  explicit NewReturn(ret2003test::ModuleServer& server)
      : file(server.Module()->CreateFile(kWordFalse)),
        client(dynamic_cast<TRet2003Client*>(file->GetClient()->GetClientObject())) {}
  // A form without a record and a form whose record lacks the selected flag both count as not
  // included.
  bool Included(std::int32_t formNo, std::int16_t copy = 0) {
    const TFileFormRecord* record = client->FindFormRecord(MakeFormRef(formNo, copy, 0), false);
    return record != nullptr && (record->Flags & kFormSelected) != 0;
  }

  com::ComPtr<IKBFile> file;
  TRet2003Client* client;
};

class CarryForwardTest : public ::testing::Test {
 protected:
  // Each call carries into the same client and adds its copies after those already there. Tests
  // therefore take the copy count first, or start a NewReturn when they need a clean one.
  void Carry() { CarryForwardTaxDocument(*fixture.client, Forms(), source.doc, kPeriodEnd); }
  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  bool Included(std::int32_t formNo, std::int16_t copy = 0) { return fixture.Included(formNo, copy); }
  // The copy has to exist already, as the result of the cast is dereferenced directly. Most
  // callers assert the copy count before they ask for one.
  TSingleGroup& Copy(TMultiSingle* pages, std::int32_t copy) {
    return *dynamic_cast<TSingleGroup*>(pages->GetCopy(copy));
  }

  // The return is created from the server's module, so the server comes first and is destroyed
  // last.
  ret2003test::ModuleServer server;
  NewReturn fixture{server};
  CarriedDocument source;
};

TEST_F(CarryForwardTest, TaxpayerInformationTakesNamesAddressesCodesAndChoices) {
  TPersonalDetails& p = source.doc.PersonalDetails;
  p.Forenames = "John";
  p.Surname = "Smith";
  p.UTR = "1234567890";
  p.NINumber = "AB-12-34-56-C";
  // Six lines go in: the first loses its outer blanks, the fourth and fifth share one field with a
  // space between them, and the sixth shows up neither there nor in the postcode.
  SetLines(p.Address, {"  line 1  ", "line 2", "line 3", "line 4", "line 5", "line 6"});
  p.DateOfBirth = "01/06/1960";
  p.Gender = 1;
  p.MaritalStatusStart = 1;
  p.MaritalStatusEnd = 2;
  p.NameWrong = 1;
  Carry();
  TSingleGroup& info = *Forms().SAInfo;
  EXPECT_EQ(info.GetText(kForenames), "John");
  EXPECT_EQ(info.GetText(kSurname), "Smith");
  EXPECT_EQ(info.GetText(kUTR), "1234567890");
  // The separators are taken out of the number. The tax credits test expects the same for a number
  // written with slashes.
  EXPECT_EQ(info.GetText(kNINumber), "AB123456C");
  EXPECT_EQ(info.GetText(kHomeAddress), "line 1");
  EXPECT_EQ(info.GetText(kHomeAddress + 2), "line 3");
  EXPECT_EQ(info.GetText(kHomeAddress + 3), "line 4 line 5");
  EXPECT_EQ(info.GetText(kPostcode), "");
  EXPECT_EQ(info.GetNumber(kDateOfBirth), DateNumber(1960, 6, 1));
  // These choices are one higher than the document's values: gender 1 becomes 2, and marital
  // statuses 1 and 2 become 2 and 3. The name flag below is carried as it stands.
  EXPECT_EQ(info.GetChoice(kGender), 2);
  EXPECT_EQ(info.GetChoice(kMaritalStatusStart), 2);
  EXPECT_EQ(info.GetChoice(kMaritalStatusEnd), 3);
  EXPECT_EQ(info.GetChoice(kNameWrong), 1);
  EXPECT_TRUE(Included(kCarriedFormSAInfo));
  EXPECT_TRUE(Included(kCarriedFormSA100));
  // Worked out from the period end handed to Carry: 5 April 2003 and two days.
  EXPECT_EQ(Forms().SA100->GetNumber(kTwoDaysAfterYearEnd), DateNumber(2003, 4, 7));

  // Zero is an answer and not a gap: it is raised by one like the others and replaces the 2 from
  // the first run.
  source.doc.PersonalDetails.Gender = 0;
  Carry();
  EXPECT_EQ(info.GetChoice(kGender), 1);
}

TEST_F(CarryForwardTest, AValueBeyondItsFieldIsRefusedNamingTheFileAndTheField) {
  source.doc.FileName = "/home/u/last.TAX";
  // One is added to the status on its way into the choice, so 255 would become 256. The accepted
  // range of -1 to 254 gives choices 0 to 255.
  source.doc.PersonalDetails.MaritalStatusStart = 255;
  try {
    Carry();
    // Without this the test would pass if nothing were thrown at all.
    ADD_FAILURE() << "a status of 255 was carried";
  } catch (const ETaxFileError& e) {
    EXPECT_STREQ(e.what(), "/home/u/last.TAX, SAInfo choice 1: the marital status 255 is outside the range -1 to 254");
  }

  // Four balances that each fit an amount and whose sum does not.
  source.doc.PersonalDetails.MaritalStatusStart = 0;
  // The status is back at 0, so this run gets past the taxpayer page and reaches the business.
  TBusiness& business = *source.doc.Income.SelfEmployment.Businesses.Current;
  business.BusinessDetails.BusinessName = "Shop";
  TBusinessBalance& balance = business.BusinessBalance;
  // All four figures add up, drawings included: 4 times 9e14 is the 3.6e+15 named in the message.
  balance.CapitalAtStart = balance.NetProfit = balance.CapitalIntroduced = balance.Drawings = 9e14;
  try {
    Carry();
    ADD_FAILURE() << "a balance beyond the amount range was carried";
  } catch (const ETaxFileError& e) {
    // Finding the text at position 0 means the message starts with it; the limits that follow are
    // left open.
    EXPECT_EQ(std::string(e.what()).rfind("/home/u/last.TAX, SA103 number 92: 3.6e+15 is outside the range", 0), 0)
        << e.what();
  }
}

// A date whose carried value the return cannot hold (its dates run from
// 31/12/1899 to 31/12/9999) is refused naming the file, its line and the
// field, not left out of the return.
TEST_F(CarryForwardTest, ADateCarriedOutsideTheReturnsDatesIsRefusedNamingTheFileAndTheLine) {
  constexpr int kDoc = 1;
  const int personal = prevyear_test::ChildSeed(kDoc, 1);
  // Seeds follow the nesting of the records: the document's second child, that one's third child,
  // and its first child in turn.
  const int partnership = prevyear_test::ChildSeed(prevyear_test::ChildSeed(prevyear_test::ChildSeed(kDoc, 2), 3), 1);
  constexpr int kDateOfBirthItem = 4, kMaritalStatusItems[] = {18, 19};
  constexpr int kDateStartedItem = 5, kDateStoppedItem = 6, kPeriodBeginsItem = 7, kPeriodEndsItem = 8;
  struct Case {
    int seed;
    int item;
    const char* date;
    const char* field;  // empty: carried
    const char* carried;
  };
  // Partnership dates move on a year, so 31/12/9998 lands on the last date allowed, while
  // 01/01/9999 would fall in the year 10000. The date of birth is carried unmoved, so its own
  // value is tested against the lower end and its message has no "one year on".
  const Case cases[] = {
      {partnership, kPeriodEndsItem, "01/01/9999", "SA104 number 3", " one year on"},
      {partnership, kPeriodBeginsItem, "31/12/9999", "SA104 number 2", " one year on"},
      {partnership, kPeriodEndsItem, "31/12/9998", "", ""},
      {personal, kDateOfBirthItem, "29/12/1899", "SAInfo number 2", ""},
      {personal, kDateOfBirthItem, "31/12/1899", "", ""},
  };
  platform::testing::TempHome home;
  for (const Case& c : cases) {
    prevyear_test::TaxFileWriter w;
    // Items that are not set get values made up by the writer. The statuses are fixed at 0 so that
    // the date under test is the one thing that can be refused.
    for (int item : kMaritalStatusItems) w.Set(personal, item, "0");
    w.Set(partnership, kDateStartedItem, kBlank);
    // A blank stopping date keeps the partnership running, so its period dates are carried at all.
    w.Set(partnership, kDateStoppedItem, kBlank);
    w.Set(c.seed, c.item, c.date);
    w.WholeFile(kDoc);
    const std::string bytes = w.Bytes();
    // The line break before the date and the carriage return after it make this match a whole
    // line. The first match is taken, so the date must not stand alone on an earlier line.
    const std::size_t at = bytes.find(std::string("\n") + c.date + "\r");
    ASSERT_NE(at, std::string::npos) << c.date;
    // Counts the line breaks up to and including the one just before the date, then adds one: a
    // date on the second line has one break before it and gives 2.
    const std::string line = std::to_string(std::count(bytes.begin(), bytes.begin() + at + 1, '\n') + 1);
    const std::filesystem::path path = home.Root() / "last.TAX";
    // Binary mode keeps the line endings as written, and truncation clears the previous case's
    // file. The stream is a temporary, so it is closed before the document is opened.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    TTaxDocument doc;
    doc.OpenTaxDocument(path);
    const auto carry = [&] { CarryForwardTaxDocument(*fixture.client, Forms(), doc, kPeriodEnd); };
    // An empty field name marks a date that has to be accepted, so the case ends here without
    // looking for a message.
    if (*c.field == '\0') {
      EXPECT_NO_THROW(carry()) << c.date;
      continue;
    }
    try {
      carry();
      ADD_FAILURE() << c.date << " was carried";
    } catch (const ETaxFileError& e) {
      EXPECT_EQ(e.what(), path.string() + ", line " + line + ", " + c.field + ": the date " + c.date + c.carried +
                              " falls outside the dates the return takes (31/12/1899 to 31/12/9999)");
    }
  }
}

TEST_F(CarryForwardTest, OnlyAChildBornAfterApril1986ClaimsTheChildrensCredit) {
  struct Case {
    const char* birth;
    std::uint8_t claimed;
    Amount number;
  };
  // The partner's details are filled in for each case, so where they come out empty it is the
  // child's date that kept them back. A blank date counts as no claim and raises nothing.
  for (const Case& c : {Case{"01/01/1990", 1, DateNumber(1990, 1, 1)}, Case{"01/01/1980", 0, 0}, Case{kBlank, 0, 0}}) {
    // Each case gets its own return, so the details claimed for the 1990 child can't linger into
    // the cases that expect none.
    NewReturn client(server);
    TTaxCreditsAll& credits = source.doc.Allowances.TaxCredits;
    credits.ChildDateOfBirth = c.birth;
    credits.PartnerSurname = "Jones";
    credits.PartnerNINumber = "AB/12/34/56/C";
    CarryForwardTaxDocument(*client.client, client.client->Forms(), source.doc, kPeriodEnd);
    const TRet2003Forms& forms = client.client->Forms();
    EXPECT_EQ(forms.SAInfo->GetChoice(kChildBornAfter1986), c.claimed) << c.birth;
    EXPECT_EQ(forms.SA100->GetNumber(kChildDateOfBirth), c.number) << c.birth;
    EXPECT_EQ(forms.SA100->GetText(kPartnerSurname), c.claimed ? "Jones" : "") << c.birth;
    EXPECT_EQ(forms.SA100->GetText(kPartnerNINumber), c.claimed ? "AB123456C" : "") << c.birth;
  }
}

// Reads List from the test writer's `count` records written by Write with
// the item seeds ChildSeed(kListSeed, 1..count).
constexpr int kListSeed = 5;
// The list is written out and read back with the program's own reader, so it ends up as a real
// file would leave it. Values set on the writer have to be in place before this call, which writes
// the records.
template <class List, class Write>
void ReadList(List& list, prevyear_test::TaxFileWriter& w, int count, Write write) {
  w.List(kListSeed, count, write);
  TTaxFileReader F(w.Bytes());
  list.Read(F, 8);
}
// Indexes count from 0 and child seeds from 1, so item 0 has the seed ChildSeed(5, 1).
int ItemSeed(int index) { return prevyear_test::ChildSeed(kListSeed, index + 1); }

TEST_F(CarryForwardTest, EachRunningEmploymentGetsACopyInListOrder) {
  // Running, finished, running without a name, running.
  prevyear_test::TaxFileWriter w;
  constexpr int kNameLine = 2, kPAYELine = 4, kAddressLines = 3, kFinishedLine = 6, kDirectorLine = 7;
  // Item 1 is the finished job. Item 2 loses its name below, which leaves items 0 and 3 to be
  // carried.
  for (int i : {0, 1, 2, 3}) w.Set(ItemSeed(i), kFinishedLine, i == 1 ? "05/04/2002" : kBlank);
  w.Set(ItemSeed(2), kNameLine, "");
  w.Set(ItemSeed(3), kDirectorLine, "1");
  ReadList(source.doc.Income.Employment.Jobs, w, 4, [&](int s) { w.Job(s); });
  // Counted beforehand so that the test holds however many copies a new return starts with.
  const std::int32_t before = Forms().SA101->GetCopyCount();
  Carry();
  // Skipped jobs leave no gap: items 0 and 3 land in neighbouring copies, in the order of the
  // list.
  ASSERT_EQ(Forms().SA101->GetCopyCount(), before + 2);
  TSingleGroup& first = Copy(Forms().SA101, before);
  TSingleGroup& second = Copy(Forms().SA101, before + 1);
  EXPECT_EQ(first.GetText(kEmployerName), prevyear_test::TextAt(ItemSeed(0), kNameLine));
  EXPECT_EQ(second.GetText(kEmployerName), prevyear_test::TextAt(ItemSeed(3), kNameLine));
  EXPECT_EQ(second.GetText(kPAYEReference), prevyear_test::TextAt(ItemSeed(3), kPAYELine));
  EXPECT_EQ(second.GetText(kEmployerAddress), prevyear_test::NotesAt(ItemSeed(3), kAddressLines)[0]);
  EXPECT_EQ(first.GetChoice(kDirector), 0);
  EXPECT_EQ(second.GetChoice(kDirector), 1);
  EXPECT_TRUE(Included(kCarriedFormSA101, static_cast<std::int16_t>(before)));
  EXPECT_TRUE(Included(kCarriedFormSA101, static_cast<std::int16_t>(before + 1)));
}

TEST_F(CarryForwardTest, ARunningBusinessGetsItsAccountingDatesAYearOnUnlessItHasAStartDate) {
  // Business details are the first record of a business (seed ChildSeed(s, 1)).
  constexpr int kStartLine = 5, kEndLine = 6, kStartedLine = 10, kCessationLine = 11;
  prevyear_test::TaxFileWriter w;
  for (int i : {0, 1, 2}) {
    const int details = prevyear_test::ChildSeed(ItemSeed(i), 1);
    w.Set(details, kStartLine, "06/04/2001");
    w.Set(details, kEndLine, "05/04/2002");
    // Business 1 has a start date and business 2 has ceased, so just business 0 is carried with
    // its accounting dates.
    w.Set(details, kStartedLine, i == 1 ? "01/01/2002" : kBlank);
    w.Set(details, kCessationLine, i == 2 ? "31/12/2001" : kBlank);
  }
  ReadList(source.doc.Income.SelfEmployment.Businesses, w, 3, [&](int s) { w.Business(s); });
  const std::int32_t before = Forms().SA103->GetCopyCount();
  Carry();
  ASSERT_EQ(Forms().SA103->GetCopyCount(), before + 2);  // the ceased one is not carried
  TSingleGroup& dated = Copy(Forms().SA103, before);
  TSingleGroup& kept = Copy(Forms().SA103, before + 1);
  // Both ends move on by one year: 06/04/2001 to 05/04/2002 becomes 06/04/2002 to 05/04/2003.
  EXPECT_EQ(dated.GetNumber(kAccountingPeriodStart), DateNumber(2002, 4, 6));
  EXPECT_EQ(dated.GetNumber(kAccountingPeriodEnd), DateNumber(2003, 4, 5));
  // The document gives this business the same period, but its start date keeps both fields at
  // zero.
  EXPECT_EQ(kept.GetNumber(kAccountingPeriodStart), 0);
  EXPECT_EQ(kept.GetNumber(kAccountingPeriodEnd), 0);
  // Losses are the fourth record of a business, and the figure looked for is that record's fourth
  // item.
  const int losses = prevyear_test::ChildSeed(ItemSeed(0), 4);
  EXPECT_EQ(dated.GetNumber(kBusinessLossesBroughtForward), prevyear_test::NumAt(losses, 4) * kAmountScale);
  EXPECT_EQ(dated.GetText(kBusinessName), prevyear_test::TextAt(prevyear_test::ChildSeed(ItemSeed(0), 1), 1));
  EXPECT_TRUE(Included(kCarriedFormSA103, static_cast<std::int16_t>(before + 1)));
}

TEST_F(CarryForwardTest, AShortPagePartnershipGetsNoFullPageFigures) {
  TIndPartner& p = *source.doc.Income.PartnershipIncome.Current;
  p.PartnershipReference = "P1";
  p.DateStarted = kBlank;
  p.PeriodBegins = "06/04/2001";
  p.PeriodEnds = "05/04/2002";
  // These dates belong to the full page, yet on their own they don't make the partnership a
  // full-page one, so they have to stay out of the copy.
  p.UntaxedBasisPeriodBegins = "06/04/2001";
  p.UntaxedBasisPeriodEnds = "05/04/2002";
  p.OverlapProfitBroughtForward = 300;
  p.OverlapReliefUsed = 100;
  p.LossesCarriedForward = 50;
  const std::int32_t before = Forms().SA104->GetCopyCount();
  Carry();
  ASSERT_EQ(Forms().SA104->GetCopyCount(), before + 1);
  TSingleGroup& page = Copy(Forms().SA104, before);
  EXPECT_EQ(page.GetChoice(kFullPage), 0);
  EXPECT_EQ(page.GetText(kPartnershipReference), "P1");
  EXPECT_EQ(page.GetNumber(kBasisPeriodBegins), DateNumber(2002, 4, 6));
  // The overlap profit brought forward less the relief used: 300 - 100 = 200.
  EXPECT_EQ(page.GetNumber(kOverlapBroughtForward), 200 * kAmountScale);
  EXPECT_EQ(page.GetNumber(kPartnershipLossesBroughtForward), 50 * kAmountScale);
  for (const std::int32_t field :
       {kUntaxedUKLossBroughtForward, kUntaxedForeignLossBroughtForward, kPropertyLossBroughtForward,
        kOverlapReliefBroughtForward, kUntaxedBasisPeriodBegins, kUntaxedBasisPeriodEnds}) {
    EXPECT_EQ(page.GetNumber(field), 0) << field;
  }

  // One full-page figure is enough to switch the page, and the untaxed period dates held back
  // above are then carried too, a year on.
  p.PropertyLossCarriedForward = 10;  // a full-page figure
  // The count is taken again because this run adds a second copy for the same partnership and
  // leaves the first in place.
  const std::int32_t full = Forms().SA104->GetCopyCount();
  Carry();
  TSingleGroup& fullPage = Copy(Forms().SA104, full);
  EXPECT_EQ(fullPage.GetChoice(kFullPage), 1);
  EXPECT_EQ(fullPage.GetNumber(kPropertyLossBroughtForward), 10 * kAmountScale);
  EXPECT_EQ(fullPage.GetNumber(kUntaxedBasisPeriodEnds), DateNumber(2003, 4, 5));
}

TEST_F(CarryForwardTest, APropertyLossIsBroughtForwardOnTheLandAndPropertyPage) {
  TProperty& property = source.doc.Income.Property;
  property.HolidayLetsIncome = 1000;
  property.LossBroughtForward = 2500;
  Carry();
  // Holiday lets income is set against the loss first: 2500 - 1000 leaves 1500.
  EXPECT_EQ(Forms().SA105->GetNumber(kLandPropertyLossBroughtForward), 1500 * kAmountScale);
  EXPECT_TRUE(Included(kCarriedFormSA105));

  // The first return already has the page included, so a new one is needed to show that it stays
  // out when 3000 of income uses up the 2500 loss.
  NewReturn none(server);
  property.HolidayLetsIncome = 3000;
  CarryForwardTaxDocument(*none.client, none.client->Forms(), source.doc, kPeriodEnd);
  EXPECT_EQ(none.client->Forms().SA105->GetNumber(kLandPropertyLossBroughtForward), 0);
  EXPECT_FALSE(none.Included(kCarriedFormSA105));
}

TEST_F(CarryForwardTest, WorksheetNamesFillTheRowsOfTheirItemsAndSkipEmptyOnes) {
  prevyear_test::TaxFileWriter w;
  constexpr int kNameLine = 2;
  w.Set(ItemSeed(0), kNameLine, "");
  ReadList(source.doc.Income.Savings.Dividends.UKDividends, w, 2, [&](int s) { w.Dividend(s); });
  TExpandingGroup& table = *Forms().SA100WSDividendsTable;
  // Row 0 is made and filled by hand first, so the test can tell a row that was skipped from one
  // overwritten with an empty name.
  table.EnsureRow(0);
  table.SetCellText(0, 0, "kept");
  Carry();
  // Asserted and not just expected, because the cells of rows 0 and 1 are read next.
  ASSERT_GE(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetCellText(0, 0), "kept");
  // A row keeps its item's index: the unnamed item 0 leaves row 0 alone and item 1 goes to row 1,
  // where skipped jobs would have closed the gap.
  EXPECT_EQ(table.GetCellText(1, 0), prevyear_test::TextAt(ItemSeed(1), kNameLine));
}

}  // namespace
