// The items of the records of personaldetails.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/personaldetails.h"
#include "module/prevyear/valuekinds.h"

// Walks the non-residence and personal details records in file order for the visitor that clears,
// reads or writes them. The personal details enter the non-residence record midway, and their
// title and names also feed a reader flag and a joined name.
template <class V>
void TNonResidence::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Non-residence]");
  kept.Integers(4);
  kept.Texts(2);
  kept.Numbers(2);
  kept.Integers(3);
  kept.DateTexts(kPivot1, 2);
  kept.Integers(8);
  kept.Text();
  kept.Integer();
  kept.Numbers(2);
  kept.Notes();
}

template <class V>
void TPersonalDetails::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Personal Details]");
  v.AfterRead([&](TTaxFileReader& F) {
    // Set either way by each read: "[Personal Details]+" gives true, "[Personal Details]" gives
    // false.
    F.PartnershipStatementPresent = Title.find(kPartnershipStatementMark) != std::string::npos;
  });
  v.Texts(NameTitle, Forenames, Surname);
  // Must come after the names are visited, as it joins them: "A B" and "C" give "A B C".
  v.Derived(FullName, [&] { return Forenames + ' ' + Surname; });
  v.DateText(DateOfBirth, kPivot1);
  v.CodeText(NINumber, TTextShape::kNINumber);
  v.Notes(Address);
  v.Text(Postcode, TTextShape::kPostcode);
  v.Texts(Telephone, Fax, Email);
  v.DateText(SpouseDateOfBirth, kPivot1);
  kept.Text();
  v.Notes(TaxOfficeAddress);
  v.Text(TaxReference);
  v.DateText(DateReturnIssued, kPivot1);
  v.Integer(Gender, 1);
  kept.Integer();
  // The end status precedes the start status in the file, the reverse of their declaration. All
  // three are integers, so a swap would compile unnoticed.
  v.Integers(MaritalStatusEnd, MaritalStatusStart, NameWrong);
  v.Text(AgentTelephone);
  v.Notes(AgentAddress);
  v.Text(AgentPostcode, TTextShape::kPostcode);
  v.Texts(TaxOfficeTelephone, SignatoryCapacity, AgentReference);
  v.ShortCodeText(UTR, TTextShape::kUTR);
  v.Record(NonResidence);
  v.Text(SignatoryName);
  v.Notes(SignatoryAddress);
  v.Text(SignatoryPostcode, TTextShape::kPostcode);
  v.Texts(AgentCompany, AgentFax, AgentEmail, EmployerReference, LloydsMembershipNumber);
}
