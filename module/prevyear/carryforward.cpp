/*
 * Takes the values of last year's document into the pages of a new return, one method of
 * TCarryForward for each kind of page, called in turn by CarryForwardTaxDocument. Texts are
 * copied, while dates, figures and National Insurance numbers first pass through the functions of
 * carryconversions.h and are then written with the page's setters. A page that exists once is
 * found through the forms structure; one that repeats gets a new copy for each old record that is
 * still running. The writers that can refuse a value share the file name and the document's line
 * lookup, so that an error points at the old file.
 */
#include "module/prevyear/carryforward.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "framework/fieldref.h"
#include "module/calc/returnforms.h"
#include "module/client/client.h"
#include "module/client/cliententry.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/prevyear/carryconversions.h"
#include "module/prevyear/carryforwardfields.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileerrors.h"

using namespace carried;

namespace {

// The source argument of a new copy of a multi-copy page: a blank copy.
constexpr std::int32_t kBlankCopySource = 64;
// The first date a return's date field holds: day 0 is its empty date.
constexpr std::int64_t kFirstReturnDay = 1;
// Children born after 5 April 1986 give the children's tax credit.
constexpr std::int64_t kChildCreditBirthAfter = 31508;

// Holds its client, forms and document by reference, so all three must outlive it; the one call
// that builds it guarantees that. No carried value is kept between methods: what each writes goes
// straight into the return.
class TCarryForward {
 public:
  TCarryForward(TKBClient& client, const TRet2003Forms& forms, const TTaxDocument& document)
      : client_(client), forms_(forms), doc_(document), file_(document.FileName.string()) {}

  void TaxpayerInformation();
  void MainReturn(double periodEnd);
  void Employments();
  void Minister();
  void Businesses();
  void Lloyds();
  void Partnerships();
  void PropertyLoss();
  void WorksheetNames();

 private:
  // Turns a page the forms do not have into an error before the first write would go through a
  // null pointer. Name serves only the message.
  static TSingleGroup& Page(TSingleGroup* group, const char* name) {
    if (group == nullptr) throw ECarryForwardInternal(std::string("no page ") + name);
    return *group;
  }
  // Adds a copy and hands its number back through Copy. The caller needs that number again for
  // Include, since the page and the client's form selection are addressed separately.
  static TSingleGroup& NewCopy(TMultiSingle* pages, const char* name, std::int32_t& copy) {
    if (pages == nullptr) throw ECarryForwardInternal(std::string("no page ") + name);
    copy = pages->AddCopy(kBlankCopySource);
    auto* page = AsPage(pages->GetCopy(copy));
    if (page == nullptr) throw ECarryForwardInternal(std::string("no new copy of ") + name);
    return *page;
  }
  // Pages that exist once are marked under copy 0; repeating pages must pass the number NewCopy
  // gave, or the selection would name another copy than the one filled.
  void Include(std::int32_t formNo, std::int32_t copy = 0) {
    client_.SetFormIncluded(MakeFormRef(formNo, static_cast<std::int16_t>(copy), 0), true);
  }
  // Writes the lines into consecutive fields from First on, so the four fields of an address must
  // be neighbours in the module data. An address of two lines fills First and First + 1 and leaves
  // the other two as they were.
  static void SetAddress(TSingleGroup& page, std::int32_t first, const TStringList& lines) {
    std::int32_t field = first;
    for (const std::string& line : AddressFields(lines)) page.SetText(field++, line);
  }
  // A date of the file as it stands (day 0: no date) and one a year on;
  // one the return cannot hold is refused, naming the file, its line and
  // the field, as the return would otherwise leave it out unsaid.
  void SetDate(TSingleGroup& page, const char* form, std::int32_t field, const std::string& text) const {
    // Zero stands for a text that is no date as well as for day 0, and it skips the check and is
    // written as 0. A negative count is not zero, so it reaches the check and is refused.
    const std::int64_t date = CarriedDate(text);
    if (date != 0) CheckReturnDate(date, form, field, text, "");
    page.SetNumber(field, date * kAmountScale);
  }
  // Unlike SetDate, leaves the field untouched when there is no date to move, instead of writing
  // 0.
  void SetDateOneYearOn(TSingleGroup& page, const char* form, std::int32_t field, const std::string& text) const {
    const auto date = DateOneYearOn(text);
    if (!date) return;
    // The moved date is checked, not the old one: a text within the last year the return takes
    // passes as it stands but is refused once moved on.
    CheckReturnDate(*date, form, field, text, " one year on");
    page.SetNumber(field, *date * kAmountScale);
  }
  void CheckReturnDate(std::int64_t date, const char* form, std::int32_t field, const std::string& text,
                       const char* carried) const {
    if (date >= kFirstReturnDay && date <= kLastDayCount) return;
    throw ETaxFileError(
        file_, doc_.LineOf(&text), CarriedFieldName(form, field),
        "the date " + text + carried + " falls outside the dates the return takes (31/12/1899 to 31/12/9999)");
  }
  // Exactly 1 sets the flag; 0, 2 or -1 all clear it.
  static void SetFlag(TSingleGroup& page, std::int32_t field, std::int32_t value) {
    page.SetChoice(field, value == 1 ? 1 : 0);
  }
  // The old marital status one up; a value that leaves a choice's range,
  // or gives a choice the field does not have, is refused, naming the
  // file, its line and the field.
  void SetStatus(TSingleGroup& page, std::int32_t field, const std::int32_t& value) const {
    // Widened before adding, as the largest 32-bit value plus one would overflow. Value is taken
    // by reference for the same reason as the date texts: its address gives the line.
    const std::int64_t choice = static_cast<std::int64_t>(value) + 1;
    const auto refuse = [&](const std::string& reason) {
      return ETaxFileError(file_, doc_.LineOf(&value), "SAInfo choice " + std::to_string(field),
                           "the marital status " + std::to_string(value) + reason);
    };
    // Must come before the cast to eight bits, which would wrap: an old value of 255 gives 256,
    // which would be stored as choice 0 without complaint.
    if (choice < 0 || choice > std::numeric_limits<std::uint8_t>::max())
      throw refuse(" is outside the range -1 to 254");
    try {
      page.SetChoice(field, static_cast<std::uint8_t>(choice));
    } catch (const EFieldEntry& error) {
      // The field's own error knows nothing of the old file, so it is raised again as one that
      // does, with its text kept at the end.
      throw refuse(std::string(" is not one the return takes: ") + error.what());
    }
  }
  void SetAmounts(TSingleGroup& page, const std::vector<TCarriedFigure>& figures) const {
    for (const TCarriedFigure& figure : figures) {
      // CarriedAmount raises before SetNumber is reached, so a figure that does not fit is never
      // written, though those before it in the list already are.
      page.SetNumber(figure.Field, CarriedAmount(figure, file_, doc_.LineOf(figure.Source)));
    }
  }
  // Row n of Table for item n of List, for the items whose texts are not
  // all empty; Texts(item) gives the row's texts from text 0 on. A row
  // that is skipped keeps what it held.
  template <class List, class Texts>
  static void SetNames(TExpandingGroup* table, const char* name, const List& list, Texts texts) {
    if (table == nullptr) throw ECarryForwardInternal(std::string("no table ") + name);
    // Row and item numbers stay equal, so gaps are kept: with items 0 and 2 named and item 1
    // empty, rows 0 and 2 are written and nothing moves up.
    for (int row = 0; row < list.Count(); ++row) {
      const std::vector<std::string> cells = texts(list.Items(row));
      if (std::all_of(cells.begin(), cells.end(), [](const std::string& text) { return text.empty(); })) continue;
      // The row has to exist before its cells are set. It is asked for only after the test for
      // empty texts, so an empty item does not request one.
      table->EnsureRow(row);
      for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        table->SetCellText(row, kRowName + static_cast<std::int32_t>(cell), cells[cell]);
      }
    }
  }

  TKBClient& client_;
  const TRet2003Forms& forms_;
  const TTaxDocument& doc_;
  const std::string file_;
};

void TCarryForward::TaxpayerInformation() {
  const TPersonalDetails& p = doc_.PersonalDetails;
  TSingleGroup& info = Page(forms_.SAInfo, "SAInfo");
  info.SetText(kUTR, p.UTR);
  info.SetText(kNameTitle, p.NameTitle);
  info.SetText(kForenames, p.Forenames);
  info.SetText(kSurname, p.Surname);
  SetAddress(info, kHomeAddress, p.Address);
  info.SetText(kPostcode, p.Postcode);
  info.SetText(kTelephone, p.Telephone);
  info.SetText(kFax, p.Fax);
  info.SetText(kEmail, p.Email);
  SetDate(info, "SAInfo", kDateOfBirth, p.DateOfBirth);
  // Every old value other than 1 is written as female.
  info.SetChoice(kGender, p.Gender == 1 ? kGenderMale : kGenderFemale);
  info.SetText(kTaxReference, p.TaxReference);
  info.SetText(kEmployerReference, p.EmployerReference);
  info.SetText(kNINumber, CarriedNINumber(p.NINumber));
  SetStatus(info, kMaritalStatusStart, p.MaritalStatusStart);
  SetStatus(info, kMaritalStatusEnd, p.MaritalStatusEnd);
  SetDate(info, "SAInfo", kSpouseDateOfBirth, p.SpouseDateOfBirth);
  SetAddress(info, kTaxOfficeAddress, p.TaxOfficeAddress);
  info.SetText(kTaxOfficeTelephone, p.TaxOfficeTelephone);
  SetDate(info, "SAInfo", kDateReturnIssued, p.DateReturnIssued);
  SetFlag(info, kNameWrong, p.NameWrong);
  info.SetText(kAgentCompany, p.AgentCompany);
  SetAddress(info, kAgentAddress, p.AgentAddress);
  info.SetText(kAgentPostcode, p.AgentPostcode);
  info.SetText(kAgentTelephone, p.AgentTelephone);
  info.SetText(kAgentFax, p.AgentFax);
  info.SetText(kAgentEmail, p.AgentEmail);
  info.SetText(kAgentReference, p.AgentReference);
  info.SetText(kSignatoryName, p.SignatoryName);
  info.SetText(kSignatoryCapacity, p.SignatoryCapacity);
  SetAddress(info, kSignatoryAddress, p.SignatoryAddress);
  info.SetText(kSignatoryPostcode, p.SignatoryPostcode);
  // Marked once all the fields are written; a value refused above leaves the form unmarked by this
  // method.
  Include(kCarriedFormSAInfo);
}

void TCarryForward::MainReturn(double periodEnd) {
  TSingleGroup& main = Page(forms_.SA100, "SA100");
  // Rounded to a whole day before scaling, so no fraction of a day reaches the field. A period end
  // of day 37716 gives 37718, stored as 377180000 at 10,000 to the unit.
  main.SetNumber(kTwoDaysAfterYearEnd, static_cast<Amount>(std::llround(periodEnd + 2)) * kAmountScale);
  SetAmounts(main, MainReturnFigures(doc_.Income.OtherIncome, doc_.Outgoings.Pension));
  Include(kCarriedFormSA100);

  // A child's date that is no date is no child (no credit claimed).
  const TTaxCreditsAll& credits = doc_.Allowances.TaxCredits;
  const std::int64_t birth = CarriedDate(credits.ChildDateOfBirth);
  // The choice about the child lies on the information page although the date lies on the main
  // return. That page is not marked here; TaxpayerInformation does so.
  TSingleGroup& info = Page(forms_.SAInfo, "SAInfo");
  if (birth <= kChildCreditBirthAfter) {
    info.SetChoice(kChildBornAfter1986, 0);
    return;
  }
  info.SetChoice(kChildBornAfter1986, 1);
  // The child's date and the partner's two texts are written only together with choice 1; the
  // early return above leaves all three as they were.
  main.SetNumber(kChildDateOfBirth, birth * kAmountScale);
  main.SetText(kPartnerSurname, credits.PartnerSurname);
  main.SetText(kPartnerNINumber, CarriedNINumber(credits.PartnerNINumber));
}

void TCarryForward::Employments() {
  const TJobList& jobs = doc_.Income.Employment.Jobs;
  for (int i = 0; i < jobs.Count(); ++i) {
    const TJob& job = jobs.Items(i);
    // A job needs an employer's name and no finishing date. Skipped jobs add no copy, so copy
    // numbers need not follow the job's place in the list.
    if (job.EmployerName.empty() || !IsBlankOldDate(job.DateFinished)) continue;
    std::int32_t copy = 0;
    TSingleGroup& page = NewCopy(forms_.SA101, "SA101", copy);
    page.SetText(kPAYEReference, job.PAYEReference);
    page.SetText(kEmployerName, job.EmployerName);
    SetAddress(page, kEmployerAddress, job.EmployerAddress);
    page.SetText(kEmployerPostcode, job.EmployerPostcode);
    SetFlag(page, kDirector, job.Director);
    SetFlag(page, kCloseCompany, job.CloseCompany);
    Include(kCarriedFormSA101, copy);
  }
}

void TCarryForward::Minister() {
  const TMORIncome& income = doc_.Income.Employment.MinistersOfReligion.MORIncome;
  // Either text alone is enough for a page.
  if (income.NatureOfPost.empty() && income.NameOfChurch.empty()) return;
  std::int32_t copy = 0;
  TSingleGroup& page = NewCopy(forms_.SA101M, "SA101M", copy);
  page.SetText(kNatureOfPost, income.NatureOfPost);
  page.SetText(kNameOfChurch, income.NameOfChurch);
  Include(kCarriedFormSA101M, copy);
}

void TCarryForward::Businesses() {
  const TBusinessList& businesses = doc_.Income.SelfEmployment.Businesses;
  for (int i = 0; i < businesses.Count(); ++i) {
    const TBusiness& business = businesses.Items(i);
    const TBusinessDetails& d = business.BusinessDetails;
    if (d.BusinessName.empty() || !IsBlankOldDate(d.DateOfCessation)) continue;
    std::int32_t copy = 0;
    TSingleGroup& page = NewCopy(forms_.SA103, "SA103", copy);
    page.SetText(kBusinessName, d.BusinessName);
    page.SetText(kBusinessDescription, d.Description);
    SetAddress(page, kBusinessAddress, d.BusinessAddress);
    page.SetText(kBusinessPostcode, d.BusinessPostcode);
    // Only a business without a starting date in the old file has its accounting period moved on a
    // year; otherwise both fields stay as the new copy has them. The figures below are carried in
    // both cases.
    if (IsBlankOldDate(d.DateStarted)) {
      SetDateOneYearOn(page, "SA103", kAccountingPeriodStart, d.AccountingPeriodStart);
      SetDateOneYearOn(page, "SA103", kAccountingPeriodEnd, d.AccountingPeriodEnd);
    }
    SetAmounts(page, BusinessFigures(business));
    Include(kCarriedFormSA103, copy);
  }
}

void TCarryForward::Lloyds() {
  // Written even when the number is empty, and without marking the form as included.
  Page(forms_.SA103L, "SA103L").SetText(kLloydsMembershipNumber, doc_.PersonalDetails.LloydsMembershipNumber);
}

void TCarryForward::Partnerships() {
  const TIndPartnershipList& partnerships = doc_.Income.PartnershipIncome;
  for (int i = 0; i < partnerships.Count(); ++i) {
    const TIndPartner& p = partnerships.Items(i);
    if ((p.PartnershipReference.empty() && p.Trade.empty()) || !IsBlankOldDate(p.DateStopped)) continue;
    std::int32_t copy = 0;
    TSingleGroup& page = NewCopy(forms_.SA104, "SA104", copy);
    page.SetChoice(kFullPage, HasFullPartnershipFigures(p) ? 1 : 0);
    // Read back from the page, so the dates and figures below follow the choice the page really
    // holds.
    const bool full = page.GetChoice(kFullPage) == 1;
    page.SetText(kPartnershipReference, p.PartnershipReference);
    page.SetText(kTrade, p.Trade);
    if (IsBlankOldDate(p.DateStarted)) {
      SetDateOneYearOn(page, "SA104", kBasisPeriodBegins, p.PeriodBegins);
      SetDateOneYearOn(page, "SA104", kBasisPeriodEnds, p.PeriodEnds);
      // The untaxed income's basis period belongs to the full page only; PartnershipFigures is
      // given the same flag, so dates and figures agree on the kind of page.
      if (full) {
        SetDateOneYearOn(page, "SA104", kUntaxedBasisPeriodBegins, p.UntaxedBasisPeriodBegins);
        SetDateOneYearOn(page, "SA104", kUntaxedBasisPeriodEnds, p.UntaxedBasisPeriodEnds);
      }
    }
    SetAmounts(page, PartnershipFigures(p, full));
    Include(kCarriedFormSA104, copy);
  }
}

void TCarryForward::PropertyLoss() {
  const TProperty& property = doc_.Income.Property;
  const auto loss = PropertyLossBroughtForward(property, file_, doc_.LineOf(&property.LossBroughtForward));
  if (!loss) return;
  // The loss is already an Amount and must not be scaled again, unlike the day counts elsewhere.
  Page(forms_.SA105, "SA105").SetNumber(kLandPropertyLossBroughtForward, *loss);
  Include(kCarriedFormSA105);
}

void TCarryForward::WorksheetNames() {
  // The number of texts a lambda returns is the number of cells SetNames writes in each row. An
  // item without a name but with a reference still gets its row.
  const auto name = [](const auto& item) { return std::vector<std::string>{item.Name}; };
  const auto nameAndReference = [](const auto& item) {
    return std::vector<std::string>{item.Name, item.AccountReference};
  };
  const TSavings& savings = doc_.Income.Savings;
  SetNames(forms_.SA100WSDividendsTable, "SA100WSDividendsTable", savings.Dividends.UKDividends, name);
  SetNames(forms_.SA100WSDividendDistributionTable, "SA100WSDividendDistributionTable",
           savings.UnitTrusts.DividendDistributions, name);
  SetNames(forms_.SA100WSScripDividendsTable, "SA100WSScripDividendsTable", savings.Dividends.ScripDividends, name);
  SetNames(forms_.SA100WSInterestDistributionsTable, "SA100WSInterestDistributionsTable",
           savings.UnitTrusts.InterestDistributions, name);
  SetNames(forms_.SA100WSNotTaxedBankInterestTable, "SA100WSNotTaxedBankInterestTable", savings.Interest.InterestGross,
           nameAndReference);
  SetNames(forms_.SA100WSTaxedBankInterestTable, "SA100WSTaxedBankInterestTable", savings.Interest.InterestNet,
           nameAndReference);
  SetNames(forms_.SA100WSPensionsTable, "SA100WSPensionsTable", doc_.Income.Pensions.CurrentPensions, name);
  SetNames(forms_.SA100WSQualifyingPaymentsTable, "SA100WSQualifyingPaymentsTable",
           doc_.Outgoings.Pension.QualifyingPayments, [](const TOutPersonalPension& item) {
             // Needs its own lambda because the second text is called SchemeReference here, not
             // AccountReference.
             return std::vector<std::string>{item.Name, item.SchemeReference};
           });
}

}  // namespace

void CarryForwardTaxDocument(TKBClient& client, const TRet2003Forms& forms, const TTaxDocument& document,
                             double periodEnd) {
  // All steps share this one object. The first error ends the run, so of two bad values in a file
  // only the one reached earlier in this order is reported.
  TCarryForward carry(client, forms, document);
  carry.TaxpayerInformation();
  carry.MainReturn(periodEnd);
  carry.Employments();
  carry.Minister();
  carry.Businesses();
  carry.Lloyds();
  carry.Partnerships();
  carry.PropertyLoss();
  carry.WorksheetNames();
}
