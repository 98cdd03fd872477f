// The items of the records of personaldetails.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/personaldetails.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TNonResidence::VisitItems(V& v) {
  v.Title(Title, "[Non-residence]");
  v.Integers(Value1, Value2, Value3, Value4);
  v.Texts(Value5, Value6);
  v.Numbers(Value7, Value8);
  v.Integers(Value9, Value10, Value11);
  v.DateTexts(kPivot1, Value12, Value13);
  v.Integers(Value14, Value15, Value16, Value17, Value18, Value19, Value20, Value21);
  v.Text(Value22);
  v.Integer(Value23);
  v.Numbers(Value24, Value25);
  v.Notes(Value26);
}

template <class V>
void TPersonalDetails::VisitItems(V& v) {
  v.Title(Title, "[Personal Details]");
  v.AfterRead([&](TTaxFileReader& F) {
    F.PartnershipStatementPresent = Title.find(kPartnershipStatementMark) != std::string::npos;
  });
  v.Texts(NameTitle, Forenames, Surname);
  v.Derived(FullName, [&] { return Forenames + ' ' + Surname; });
  v.DateText(DateOfBirth, kPivot1);
  v.CodeText(NINumber);
  v.Notes(Address);
  v.Texts(Postcode, Telephone, Fax, Email);
  v.DateText(SpouseDateOfBirth, kPivot1);
  v.Text(Value12);
  v.Notes(TaxOfficeAddress);
  v.Text(TaxReference);
  v.DateText(DateReturnIssued, kPivot1);
  v.Integer(Gender, 1);
  v.Integers(Value17, MaritalStatusEnd, MaritalStatusStart, NameWrong);
  v.Text(AgentTelephone);
  v.Notes(AgentAddress);
  v.Texts(AgentPostcode, TaxOfficeTelephone, SignatoryCapacity, AgentReference);
  v.ShortCodeText(UTR);
  v.Record(NonResidence);
  v.Text(SignatoryName);
  v.Notes(SignatoryAddress);
  v.Texts(SignatoryPostcode, AgentCompany, AgentFax, AgentEmail, EmployerReference, LloydsMembershipNumber);
}
