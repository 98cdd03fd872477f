// The records of the test writer: each written by the writing visitor over
// its class's own item list. A method that takes a count or a title sets it
// for the seed of the list or record it concerns before writing.
#include <string>

#include "module/prevyear/allowancesitems.h"
#include "module/prevyear/businessitems.h"
#include "module/prevyear/capitalgainsitems.h"
#include "module/prevyear/companycaritems.h"
#include "module/prevyear/employmentitems.h"
#include "module/prevyear/foreignitems.h"
#include "module/prevyear/incomerecordsitems.h"
#include "module/prevyear/lloydsitems.h"
#include "module/prevyear/ministersitems.h"
#include "module/prevyear/outgoingsitems.h"
#include "module/prevyear/partnershipincomeitems.h"
#include "module/prevyear/partnershipitems.h"
#include "module/prevyear/partnersitems.h"
#include "module/prevyear/personaldetailsitems.h"
#include "module/prevyear/savingsitems.h"
#include "module/prevyear/shareschemesitems.h"
#include "module/prevyear/subcontractoritems.h"
#include "module/prevyear/taxfileheader.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "module/prevyear/testing/writevisitor.h"
#include "module/prevyear/topsectionsitems.h"

namespace prevyear_test {

// Turns the writer's methods into walks over each record class's own item list. Write makes a
// fresh record and WriteListOf a fresh list, and a TWriteVisitor then asks the writer for titles,
// counts and values by seed. Methods with parameters store them first, under the seed that the
// visitor will reach, and write last. Those seeds go by child number: the nth sub-record or list
// in VisitItems gets ChildSeed(seed, n). Adding one ahead of another shifts that number, and the
// child numbers given by hand here must move with it.
template <class Record>
void TaxFileWriter::Write(int seed) {
  WriteRecord<Record>(*this, seed);
}

template <class List>
void TaxFileWriter::WriteListOf(int seed) {
  WriteList<List>(*this, seed);
}

// ---- Employment, share schemes and ministers ----

void TaxFileWriter::Employment(int seed, int jobs) {
  // The job list is the record's first child. Its count has to be in place before Write, because
  // the visitor asks for it on coming to the list.
  SetCount(ChildSeed(seed, 1), jobs);
  Write<TEmployment>(seed);
}

void TaxFileWriter::Job(int seed, int cars) {
  // Two levels down: child 2 of the job, then child 1 of that, which is where FringeBenefits puts
  // the car count for its own seed.
  SetCount(ChildSeed(ChildSeed(seed, 2), 1), cars);
  Write<TJob>(seed);
}

void TaxFileWriter::Expenses(int seed) { Write<TExpenses>(seed); }
void TaxFileWriter::SubExpense(int seed) { Write<TSubExpense>(seed); }

void TaxFileWriter::FringeBenefits(int seed, int cars) {
  SetCount(ChildSeed(seed, 1), cars);
  Write<TFringeBenefits>(seed);
}

void TaxFileWriter::CompanyCar(int seed) { Write<TCompanyCar>(seed); }
void TaxFileWriter::OtherFringeBenefits(int seed) { Write<TOtherFringeBenefits>(seed); }
void TaxFileWriter::LumpSums(int seed) { Write<TLumpSums>(seed); }
void TaxFileWriter::WorkAbroad(int seed) { Write<TWorkAbroad>(seed); }
void TaxFileWriter::DatePeriod(int seed) { Write<TDatePeriod>(seed); }
void TaxFileWriter::ShareSchemes(int seed) { Write<TShareSchemes>(seed); }

void TaxFileWriter::ApprovedEvent(int seed, const char* title) {
  SetTitle(seed, title);
  Write<TApprTaxableEvent>(seed);
}

void TaxFileWriter::UnapprovedEvent(int seed) { Write<TUnapprTaxableEvent>(seed); }
void TaxFileWriter::AcquiredEvent(int seed) { Write<TAcqTaxableEvent>(seed); }
void TaxFileWriter::ManagementIncentiveEvent(int seed) { Write<TEnterpriseManagementIncentiveEvent>(seed); }
void TaxFileWriter::AllEmployeeEvent(int seed) { Write<TApprovedAllEmployeeEvent>(seed); }

void TaxFileWriter::Ministers(int seed, int cars) {
  SetCount(ChildSeed(ChildSeed(seed, 2), 1), cars);
  Write<TMinistersOfReligion>(seed);
}

void TaxFileWriter::MinisterIncome(int seed) { Write<TMORIncome>(seed); }

void TaxFileWriter::MinisterBenefits(int seed, int cars) {
  SetCount(ChildSeed(seed, 1), cars);
  Write<TMORBenefits>(seed);
}

// ---- Self-employment, trades and partners ----

void TaxFileWriter::SelfEmployment(int seed, int businesses) {
  SetCount(ChildSeed(seed, 1), businesses);
  Write<TSelfEmployment>(seed);
}

void TaxFileWriter::Business(int seed, int subcontractors) {
  // The subcontractors are the eighth sub-record or list of a business, though the first of a
  // trade. Plain items such as numbers and texts do not count towards the 8.
  SetCount(ChildSeed(seed, 8), subcontractors);
  Write<TBusiness>(seed);
}

void TaxFileWriter::SubContractor(int seed) { Write<TSubContractor>(seed); }

void TaxFileWriter::Trade(int seed, int subcontractors) {
  SetCount(ChildSeed(seed, 1), subcontractors);
  Write<TTrade>(seed);
}

void TaxFileWriter::Partner(int seed) { Write<TIndPartner>(seed); }

// ---- Savings and foreign income ----

void TaxFileWriter::Savings(int seed) {
  SetCount(ChildSeed(ChildSeed(seed, 4), 2), 2);  // the scrip dividends, as Dividends writes them
  Write<TSavings>(seed);
}

void TaxFileWriter::Interest(int seed) { Write<TInterest>(seed); }

void TaxFileWriter::InterestPaidGross(int seed, std::string_view title) {
  SetTitle(seed, std::string(title));
  Write<TInterestGross>(seed);
}

void TaxFileWriter::InterestPaidNet(int seed, std::string_view title) {
  SetTitle(seed, std::string(title));
  Write<TInterestNet>(seed);
}

void TaxFileWriter::UnitTrusts(int seed) { Write<TUnitTrusts>(seed); }

// Two scrip dividends, so that a reader that stops after one shows.
void TaxFileWriter::Dividends(int seed) {
  SetCount(ChildSeed(seed, 2), 2);
  Write<TDividends>(seed);
}

void TaxFileWriter::Dividend(int seed) { Write<TDividend>(seed); }

void TaxFileWriter::OtherSavings(int seed, int count) {
  // Here seed belongs to the list itself and not to a record around it, so the count goes on it
  // directly. WriteListOf also writes the trailing numbers if the list class has them.
  SetCount(seed, count);
  WriteListOf<TOtherSavings>(seed);
}

void TaxFileWriter::LifeInsurance(int seed) { Write<TLifeInsurance>(seed); }
void TaxFileWriter::Foreign(int seed) { Write<TForeign>(seed); }

// The foreign record's parts in the order in which last year's class
// declares its fields, each with the seed that the file order gives it.
void TaxFileWriter::ForeignInDeclarationOrder(int seed) {
  // The child numbers stay those of the file order, so a part keeps its values when its place
  // changes: the dividends come third here but still use child 9. Write<TForeign> would follow the
  // order of VisitItems, so the parts are written one by one.
  const auto of = [seed](int child) { return ChildSeed(seed, child); };
  Line("[Foreign]");
  WriteListOf<TForeignSavingsList>(of(1));
  WriteListOf<TForeignRemittanceDividendList>(of(2));
  WriteListOf<TForeignDividendList>(of(9));
  WriteListOf<TForeignPropertyList>(of(3));
  Notes(seed, 11);
  WriteListOf<TForeignTrustIncomeList>(of(7));
  WriteListOf<TForeignTrustOtherIncomeList>(of(8));
  Write<TForeignOtherIncome>(of(4));
  WriteListOf<TForeignTaxCreditList>(of(5));
  WriteListOf<TForeignTaxCreditCGList>(of(6));
  Notes(seed, 10);
}

void TaxFileWriter::ForeignIncome(int seed, const char* title) {
  SetTitle(seed, title);
  Write<TForeignSaving>(seed);
}

void TaxFileWriter::ForeignProperty(int seed) { Write<TForeignProperty>(seed); }

// ---- Benefits, pensions, other income, property, Lloyd's ----

void TaxFileWriter::Benefits(int seed) { Write<TBenefits>(seed); }

void TaxFileWriter::Pensions(int seed, int pensions) {
  SetCount(ChildSeed(seed, 1), pensions);
  Write<TPensions>(seed);
}

void TaxFileWriter::OtherIncome(int seed) { Write<TOtherIncome>(seed); }

void TaxFileWriter::OtherIncomeItem(int seed, bool oneLine) {
  if (oneLine) SetOneLine(seed);
  Write<TOtherIncomeItem>(seed);
}

void TaxFileWriter::MaintenanceIncomeItem(int seed) { Write<TMaintenanceIncomeItem>(seed); }
void TaxFileWriter::Property(int seed) { Write<TProperty>(seed); }
void TaxFileWriter::Lloyds(int seed) { Write<TLLoyds>(seed); }
void TaxFileWriter::LloydsInterest(int seed) { Write<TLloydsInterest>(seed); }

void TaxFileWriter::LloydsForeign(int seed, int count1, int count2, int count3) {
  SetCount(ChildSeed(seed, 1), count1);
  SetCount(ChildSeed(seed, 2), count2);
  SetCount(ChildSeed(seed, 3), count3);
  Write<TLloydsForeign>(seed);
}

void TaxFileWriter::LloydsDeductions(int seed) { Write<TLLoydsDeductions>(seed); }

// ---- Outgoings ----

namespace {

// The lenders of the mortgage record `seed`, item 2 of each holding its flag.
void SetLenders(TaxFileWriter& w, int seed, const std::vector<int>& lenderFlags) {
  const int lenders = ChildSeed(seed, 1);
  w.SetCount(lenders, static_cast<int>(lenderFlags.size()));
  for (std::size_t i = 0; i < lenderFlags.size(); ++i) {
    // Lender seeds count from 1 while the vector counts from 0, because WriteList visits children
    // 1 to count. With flags {1, 0} the count is 2, lender 1 gets 1 as its item 2 and lender 2
    // gets 0.
    w.Set(ChildSeed(lenders, static_cast<int>(i) + 1), 2, std::to_string(lenderFlags[i]));
  }
}

}  // namespace

void TaxFileWriter::Mortgage(int seed, const std::vector<int>& lenderFlags) {
  SetLenders(*this, seed, lenderFlags);
  Write<TOutMortgage>(seed);
}

void TaxFileWriter::Loans(int seed, int count) {
  SetCount(seed, count);
  WriteListOf<TOutLoanList>(seed);
}

// Two qualifying payments, so that a reader that stops after one shows.
void TaxFileWriter::OutPension(int seed) {
  SetCount(ChildSeed(seed, 2), 2);
  Write<TOutPension>(seed);
}

void TaxFileWriter::OutMaintenance(int seed) { Write<TOutMaintenance>(seed); }
void TaxFileWriter::OutOther(int seed) { Write<TOutOther>(seed); }

void TaxFileWriter::VentureCapitalTrust(int seed, std::string_view title) {
  SetTitle(seed, std::string(title));
  Write<TOutVentureCapitalTrust>(seed);
}

// ---- Personal details, frames, allowances, capital gains, other information ----

void TaxFileWriter::PersonalDetails(int seed, bool statement) {
  // Without a statement no title is set, and the record is written with the one its class gives
  // it.
  if (statement) SetTitle(seed, "[Personal Details]+");
  Write<TPersonalDetails>(seed);
}

void TaxFileWriter::NonResidence(int seed) { Write<TNonResidence>(seed); }

void TaxFileWriter::Income(int seed, int jobs, int businesses) {
  // The visitor enters the sub-records itself and calls none of Employment, SelfEmployment or
  // Savings, so the counts those methods would set are repeated here along the full path of seeds.
  // Jobs are at child 1 of child 1 and businesses at child 1 of child 2. The scrip dividends are
  // at child 4 for savings, child 4 of that for dividends, then child 2.
  SetCount(ChildSeed(ChildSeed(seed, 1), 1), jobs);
  SetCount(ChildSeed(ChildSeed(seed, 2), 1), businesses);
  SetCount(ChildSeed(ChildSeed(ChildSeed(seed, 4), 4), 2), 2);  // the scrip dividends, as Savings writes them
  Write<TIncome>(seed);
}

void TaxFileWriter::Outgoings(int seed) {
  SetCount(ChildSeed(ChildSeed(seed, 3), 2), 2);  // the qualifying payments, as OutPension writes them
  // One lender with flag 1, stored for the mortgage record, which is the first child of the
  // outgoings. Mortgage is not called on this path, so its preparation has to be done here.
  SetLenders(*this, ChildSeed(seed, 1), {1});
  Write<TOutgoings>(seed);
}

void TaxFileWriter::Allowances(int seed) { Write<TAllowances>(seed); }
void TaxFileWriter::MarriedAllowance(int seed) { Write<TMarriedAll>(seed); }

void TaxFileWriter::TaxCredits(int seed, int children) {
  SetCount(ChildSeed(seed, 1), children);
  Write<TTaxCreditsAll>(seed);
}

void TaxFileWriter::CapitalGains(int seed) { Write<TCapitalGains>(seed); }
void TaxFileWriter::Asset(int seed) { Write<TCGTAsset>(seed); }

void TaxFileWriter::CapitalLosses(int seed, int cloggedLosses) {
  SetCount(ChildSeed(seed, 1), cloggedLosses);
  Write<TCGTLoss>(seed);
}

void TaxFileWriter::OtherInformation(int seed) { Write<TOtherInformation>(seed); }

void TaxFileWriter::WholeFile(int seed, const FileShape& shape) {
  // Items 1 and 2 are given fixed values, while item 3 is generated from the seed. The sections
  // that follow take child seeds 1 to 6 in the order in which they stand in the file.
  Value(seed, 1, kTaxDocumentTitle);
  Value(seed, 2, "8");
  Text(seed, 3);
  PersonalDetails(ChildSeed(seed, 1), shape.statement);
  Income(ChildSeed(seed, 2), shape.jobs, shape.businesses);
  Outgoings(ChildSeed(seed, 3));
  Allowances(ChildSeed(seed, 4));
  CapitalGains(ChildSeed(seed, 5));
  OtherInformation(ChildSeed(seed, 6));
  // The same flag chose the title of the personal details above, so that title and the partnership
  // come together or not at all. The closing notes are item 8 in both cases, so leaving out the
  // partnership does not alter them.
  if (shape.statement) Partnership(ChildSeed(seed, 7), shape.shortPartnerRecords, shape.partners);
  Notes(seed, 8);
}

// ---- The partnership statement ----

void TaxFileWriter::Partnership(int seed, bool shortPartnerRecords, int partners) {
  SetCount(ChildSeed(seed, 2), partners);
  // This setting is on the writer and not on a seed. Nested visitors share the writer, so it
  // governs the FullPartnerRecords items of the statement and of the partners inside it alike. It
  // goes back to true afterwards, or later records would come out short.
  fullPartnerRecords_ = !shortPartnerRecords;
  Write<TPartnership>(seed);
  fullPartnerRecords_ = true;
}

void TaxFileWriter::StatementPartner(int seed, bool shortPartnerRecords, int items) {
  SetCount(ChildSeed(seed, 1), items);
  // Set here as well for a partner record written alone; within a statement the visitor does not
  // call this method, and Partnership's setting holds.
  fullPartnerRecords_ = !shortPartnerRecords;
  Write<TPartner>(seed);
  fullPartnerRecords_ = true;
}

void TaxFileWriter::StatementItem(int seed) { Write<TStatementItem>(seed); }
void TaxFileWriter::PartnershipForeign(int seed) { Write<TPForeign>(seed); }
void TaxFileWriter::PartnershipSavings(int seed) { Write<TPSavings>(seed); }
void TaxFileWriter::PartnershipInterest(int seed) { Write<TPInterest>(seed); }

}  // namespace prevyear_test
