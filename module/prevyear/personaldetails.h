// Last year's personal details record with its non-residence record: the
// taxpayer, the tax office, the agent and the signatory. Reading it also
// tells the file's reader whether a partnership statement follows the
// other sections (its title line carries "+").
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxrecord.h"

class TNonResidence : public TTaxRecord<TNonResidence> {
 public:
  TNonResidence() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  std::string Value5, Value6;
  double Value7 = 0, Value8 = 0;
  std::int32_t Value9 = 0, Value10 = 0, Value11 = 0;
  std::string Value12, Value13;
  std::int32_t Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0, Value20 = 0, Value21 = 0;
  std::string Value22;
  std::int32_t Value23 = 0;
  double Value24 = 0, Value25 = 0;
  TStringList Value26;
};
extern template class TTaxRecord<TNonResidence>;

// The character of the title line that marks a partnership statement.
inline constexpr char kPartnershipStatementMark = '+';

class TPersonalDetails : public TTaxRecord<TPersonalDetails> {
 public:
  TPersonalDetails();
  ~TPersonalDetails();
  template <class V>
  void VisitItems(V& v);

  // The forenames, a blank and the surname, set as the names are read.
  std::string FullName;
  std::string Surname;
  std::string Forenames;
  std::string NameTitle;
  std::string DateOfBirth;
  std::string NINumber;  // without blanks and hyphens
  TStringList Address;
  std::string Postcode;
  std::string Telephone;
  std::string Fax;
  std::string Email;
  std::string SpouseDateOfBirth;
  std::string Value12;
  TStringList TaxOfficeAddress;
  std::string TaxReference;
  std::string DateReturnIssued;
  std::int32_t Gender = 1;
  std::int32_t Value17 = 0;
  std::int32_t MaritalStatusStart = 0;
  std::int32_t MaritalStatusEnd = 0;
  std::int32_t NameWrong = 0;
  std::string AgentTelephone;
  TStringList AgentAddress;
  std::string AgentPostcode;
  std::string TaxOfficeTelephone;
  std::string SignatoryCapacity;
  std::string AgentReference;
  std::string UTR;  // at most 255 characters as read, then without blanks and hyphens
  TNonResidence NonResidence;
  std::string SignatoryName;
  TStringList SignatoryAddress;
  std::string SignatoryPostcode;
  std::string AgentCompany;
  std::string AgentFax;
  std::string AgentEmail;
  std::string EmployerReference;
  std::string LloydsMembershipNumber;
};
extern template class TTaxRecord<TPersonalDetails>;
