// Last year's minister-of-religion record and its four sub-records.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/companycar.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxrecord.h"

class TMORIncome : public TTaxRecord<TMORIncome> {
 public:
  TMORIncome() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string NatureOfPost;
  std::string NameOfChurch;
  std::int32_t Value3 = 0;
  double Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0,
         Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0, Value20 = 0,
         Value21 = 0, Value22 = 0, Value23 = 0, Value24 = 0, Value25 = 0, Value26 = 0;
  TStringList Value27;
};
extern template class TTaxRecord<TMORIncome>;

class TMORBenefits : public TTaxRecord<TMORBenefits> {
 public:
  TMORBenefits();
  ~TMORBenefits();
  template <class V>
  void VisitItems(V& v);

  TCompanyCarList CompanyCars;
  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
};
extern template class TTaxRecord<TMORBenefits>;

class TMORExpenses : public TTaxRecord<TMORExpenses> {
 public:
  TMORExpenses() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0,
         Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0;
};
extern template class TTaxRecord<TMORExpenses>;

class TMORLumpSums : public TTaxRecord<TMORLumpSums> {
 public:
  TMORLumpSums() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0;
};
extern template class TTaxRecord<TMORLumpSums>;

class TMinistersOfReligion : public TTaxRecord<TMinistersOfReligion> {
 public:
  TMinistersOfReligion();
  ~TMinistersOfReligion();
  template <class V>
  void VisitItems(V& v);

  TMORIncome MORIncome;
  TMORBenefits MORBenefits;
  TMORExpenses MORExpenses;
  TMORLumpSums MORLumpSums;
};
extern template class TTaxRecord<TMinistersOfReligion>;
