// The income and outgoings records of last year's file: frames that hold
// the records of each kind of income and of outgoings, in file order.
#pragma once

#include "module/prevyear/business.h"
#include "module/prevyear/employment.h"
#include "module/prevyear/foreign.h"
#include "module/prevyear/incomerecords.h"
#include "module/prevyear/lloyds.h"
#include "module/prevyear/outgoings.h"
#include "module/prevyear/partners.h"
#include "module/prevyear/savings.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxrecord.h"

// Declared with Property before OtherIncome; the file holds the
// other-income record first.
class TIncome : public TTaxRecord<TIncome> {
 public:
  TIncome();
  ~TIncome();
  template <class V>
  void VisitItems(V& v);

  TEmployment Employment;
  TSelfEmployment SelfEmployment;
  TIndPartnershipList PartnershipIncome;
  TSavings Savings;
  TForeign Foreign;
  TBenefits Benefits;
  TPensions Pensions;
  TProperty Property;
  TOtherIncome OtherIncome;
  TLLoyds Lloyds;
};
extern template class TTaxRecord<TIncome>;

class TOutgoings : public TTaxRecord<TOutgoings> {
 public:
  TOutgoings();
  ~TOutgoings();
  template <class V>
  void VisitItems(V& v);

  TOutMortgage Mortgage;
  TOutLoanList Loans;
  TOutPension Pension;
  TOutMaintenance Maintenance;
  TOutOther Other;
};
extern template class TTaxRecord<TOutgoings>;
