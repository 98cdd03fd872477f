// Last year's employment records: the employment record, its jobs and each
// job's expenses, fringe benefits (with company cars), lump sums and work
// abroad (with its date periods). Each record lists its items in file order
// in VisitItems (itemvisitors.h); Create clears, Read reads the title and
// the items.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/companycar.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/ministers.h"
#include "module/prevyear/shareschemes.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TSubExpense : public TTaxRecord<TSubExpense> {
 public:
  TSubExpense() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TSubExpense>;
using TSubExpenseList = TTaxList<TSubExpense>;

class TExpenses : public TTaxRecord<TExpenses> {
 public:
  TExpenses();
  ~TExpenses();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TSubExpenseList SubExpenses;
};
extern template class TTaxRecord<TExpenses>;

// Eleven lines: the title, nine numbers and a line read and dropped.
// Its items 5 and 9 hold 0 after every read.
class TOtherFringeBenefits : public TTaxRecord<TOtherFringeBenefits> {
 public:
  TOtherFringeBenefits() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOtherFringeBenefits>;

class TFringeBenefits : public TTaxRecord<TFringeBenefits> {
 public:
  TFringeBenefits();
  ~TFringeBenefits();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TCompanyCarList CompanyCars;
  TOtherFringeBenefits OtherFringeBenefits;
};
extern template class TTaxRecord<TFringeBenefits>;

class TLumpSums : public TTaxRecord<TLumpSums> {
 public:
  TLumpSums() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLumpSums>;

// Two texts kept as read (not normalised as dates). Read without a version.
class TDatePeriod : public TTaxRecord<TDatePeriod> {
 public:
  TDatePeriod() { Clear(); }
  void Read(TTaxFileReader& F);
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TDatePeriod>;

class TDatePeriodList : public TTaxList<TDatePeriod> {
 public:
  void Read(TTaxFileReader& F) {
    std::int32_t count = 0;
    ReadCounted(F, count, [&](TDatePeriod& item) { item.Read(F); });
  }
};

class TWorkAbroad : public TTaxRecord<TWorkAbroad> {
 public:
  TWorkAbroad();
  ~TWorkAbroad();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TDatePeriodList DatePeriods;
};
extern template class TTaxRecord<TWorkAbroad>;

class TJob : public TTaxRecord<TJob> {
 public:
  TJob();
  ~TJob();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  std::string EmployerName;
  TStringList EmployerAddress;
  std::string PAYEReference;
  std::string DateStarted;
  std::string DateFinished;
  std::int32_t Director = 0;      // 1: yes
  std::int32_t CloseCompany = 0;  // 1: yes
  std::string EmployerPostcode;
  TExpenses Expenses;
  TFringeBenefits FringeBenefits;
  TLumpSums LumpSums;
  TWorkAbroad WorkAbroad;
};
extern template class TTaxRecord<TJob>;

// The job list keeps the count it read.
class TJobList : public TTaxList<TJob> {
 public:
  void Read(TTaxFileReader& F, double Version) {
    ReadCounted(F, JobCount, [&](TJob& item) { item.Read(F, Version); });
  }

  std::int32_t JobCount = 0;
};

class TEmployment : public TTaxRecord<TEmployment> {
 public:
  TEmployment();
  ~TEmployment();
  template <class V>
  void VisitItems(V& v);

  TJobList Jobs;
  TShareSchemes ShareSchemes;
  TMinistersOfReligion MinistersOfReligion;
};
extern template class TTaxRecord<TEmployment>;
