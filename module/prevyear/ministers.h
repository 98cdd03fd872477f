// Last year's minister-of-religion record and its four sub-records.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/companycar.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxrecord.h"

class TMORIncome : public TTaxRecord<TMORIncome> {
 public:
  TMORIncome() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  // The two named texts are visited directly and take no slot in Kept. They are items 1 and 2,
  // right after the title; the kept values follow from item 3.
  std::string NatureOfPost;
  std::string NameOfChurch;
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TMORIncome>;

class TMORBenefits : public TTaxRecord<TMORBenefits> {
 public:
  TMORBenefits();
  ~TMORBenefits();
  template <class V>
  void VisitItems(V& v);

  // Read after the five kept numbers, as item 6. Clear leaves the list as it is.
  TCompanyCarList CompanyCars;
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TMORBenefits>;

class TMORExpenses : public TTaxRecord<TMORExpenses> {
 public:
  TMORExpenses() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TMORExpenses>;

class TMORLumpSums : public TTaxRecord<TMORLumpSums> {
 public:
  TMORLumpSums() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TMORLumpSums>;

class TMinistersOfReligion : public TTaxRecord<TMinistersOfReligion> {
 public:
  // The sub-records are constructed, and so cleared, before this body runs; its own Clear then
  // sets just the title, as the record has no other items of its own.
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
