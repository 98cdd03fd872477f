// Last year's allowance records: married couple's, transitional, blind
// person's, age-related, additional and widow's bereavement allowances, the
// tax credits with their children and working family, and the allowances
// record that holds them. Fields are declared in the order of last year's
// classes; VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TMarriedAll : public TTaxRecord<TMarriedAll> {
 public:
  TMarriedAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  std::string Value15, Value16;
  std::string Value18;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 1, Value6 = 0, Value7 = 0, Value8 = 0;
  std::string Value9, Value10;
  std::int32_t Value17 = 1;
  std::int32_t Value11 = 0, Value12 = 0;
  double Value13 = 0;
  std::int32_t Value14 = 0;
  std::string Value19;
};
extern template class TTaxRecord<TMarriedAll>;

class TTransAll : public TTaxRecord<TTransAll> {
 public:
  TTransAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  TStringList Value2;
  double Value3 = 0, Value4 = 0, Value5 = 0;
};
extern template class TTaxRecord<TTransAll>;

class TBlindAll : public TTaxRecord<TBlindAll> {
 public:
  TBlindAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  double Value2 = 0;
  std::string Value3;
  std::int32_t Value6 = 1;
  std::int32_t Value4 = 0, Value5 = 0;
};
extern template class TTaxRecord<TBlindAll>;

class TAgedAll : public TTaxRecord<TAgedAll> {
 public:
  TAgedAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
};
extern template class TTaxRecord<TAgedAll>;

class TAdditionalAll : public TTaxRecord<TAdditionalAll> {
 public:
  TAdditionalAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  std::string Value2;
  std::int32_t Value3 = 0;
  std::string Value4;
  TStringList Value5;
  std::int32_t Value6 = 100;
  std::int32_t Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0;
};
extern template class TTaxRecord<TAdditionalAll>;

class TWidowsAll : public TTaxRecord<TWidowsAll> {
 public:
  TWidowsAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  std::int32_t Value2 = 0;
};
extern template class TTaxRecord<TWidowsAll>;

class TTaxCreditWorkingFamily : public TTaxRecord<TTaxCreditWorkingFamily> {
 public:
  TTaxCreditWorkingFamily() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0;
  double Value9 = 0;
  std::int32_t Value10 = 0, Value11 = 0, Value12 = 0;
  double Value13 = 0, Value14 = 0;
  std::string Value15;
};
extern template class TTaxRecord<TTaxCreditWorkingFamily>;

// The one record whose title line is kept whole, not cut at 255 characters.
class TTaxCreditChild : public TTaxRecord<TTaxCreditChild> {
 public:
  TTaxCreditChild() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  std::string Value2;
  std::int32_t Value3 = 0, Value4 = 0, Value5 = 0;
};
extern template class TTaxRecord<TTaxCreditChild>;
using TTaxCreditChildren = TTaxList<TTaxCreditChild>;

class TTaxCreditsAll : public TTaxRecord<TTaxCreditsAll> {
 public:
  TTaxCreditsAll();
  ~TTaxCreditsAll();
  template <class V>
  void VisitItems(V& v);

  TTaxCreditChildren Children;
  TTaxCreditWorkingFamily WorkingFamily;
  std::int32_t Value3 = 1, Value4 = 1, Value5 = 1;
  double Value6 = 0;
  std::int32_t Value7 = 0;
  std::string ChildDateOfBirth;
  std::int32_t Value9 = 0, Value10 = 0, Value11 = 0;
  double Value12 = 0;
  std::int32_t Value13 = 0, Value14 = 0, Value15 = 0;
  std::string PartnerSurname;
  std::string PartnerNINumber;
  std::int32_t Value18 = 0, Value19 = 0, Value20 = 0, Value21 = 0, Value22 = 0, Value23 = 0;
  double Value24 = 0;
  std::int32_t Value25 = 0, Value26 = 0, Value27 = 0;
  double Value28 = 0;
};
extern template class TTaxRecord<TTaxCreditsAll>;

// Clear sets the title and its own three integers; the seven records keep
// what they hold.
class TAllowances : public TTaxRecord<TAllowances> {
 public:
  TAllowances();
  ~TAllowances();
  template <class V>
  void VisitItems(V& v);

  TMarriedAll MarriedAllowance;
  TTransAll TransitionalAllowance;
  TBlindAll BlindAllowance;
  TAgedAll AgeAllowance;
  TAdditionalAll AdditionalAllowance;
  TWidowsAll WidowsAllowance;
  TTaxCreditsAll TaxCredits;
  std::int32_t Value8 = 0, Value9 = 0, Value10 = 0;
};
extern template class TTaxRecord<TAllowances>;
