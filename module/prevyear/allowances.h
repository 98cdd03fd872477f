// Last year's allowance records: married couple's, transitional, blind
// person's, age-related, additional and widow's bereavement allowances, the
// tax credits with their children and working family, and the allowances
// record that holds them. The carried fields are declared in the order of
// last year's classes and the other items are kept as read (keptasread.h);
// VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TMarriedAll : public TTaxRecord<TMarriedAll> {
 public:
  TMarriedAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TMarriedAll>;

class TTransAll : public TTaxRecord<TTransAll> {
 public:
  TTransAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TTransAll>;

class TBlindAll : public TTaxRecord<TBlindAll> {
 public:
  TBlindAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TBlindAll>;

class TAgedAll : public TTaxRecord<TAgedAll> {
 public:
  TAgedAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TAgedAll>;

class TAdditionalAll : public TTaxRecord<TAdditionalAll> {
 public:
  TAdditionalAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TAdditionalAll>;

class TWidowsAll : public TTaxRecord<TWidowsAll> {
 public:
  TWidowsAll() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TWidowsAll>;

class TTaxCreditWorkingFamily : public TTaxRecord<TTaxCreditWorkingFamily> {
 public:
  TTaxCreditWorkingFamily() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TTaxCreditWorkingFamily>;

// The one record whose title line is kept whole, not cut at 255 characters.
class TTaxCreditChild : public TTaxRecord<TTaxCreditChild> {
 public:
  TTaxCreditChild() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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
  TKeptAsRead Kept;
  std::string ChildDateOfBirth;
  std::string PartnerSurname;
  std::string PartnerNINumber;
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
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TAllowances>;
