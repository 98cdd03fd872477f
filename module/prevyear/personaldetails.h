// Last year's personal details record with its non-residence record: the
// taxpayer, the tax office, the agent and the signatory. Reading it also
// tells the file's reader whether a partnership statement follows the
// other sections (its title line carries "+").
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxrecord.h"

class TNonResidence : public TTaxRecord<TNonResidence> {
 public:
  TNonResidence() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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
  TKeptAsRead Kept;
  TStringList TaxOfficeAddress;
  std::string TaxReference;
  std::string DateReturnIssued;
  std::int32_t Gender = 1;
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
