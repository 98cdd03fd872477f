// Last year's share-schemes record and its six kinds of taxable event. The
// event classes have Clear and Read as virtual operations (in that order),
// so that a class derived from one reads through its own Read.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// What every taxable event starts with: its title, an integer, three texts
// and an integer. Clear and Read are its virtual operations, in that order.
class TShareSchemeEvent {
 public:
  virtual ~TShareSchemeEvent() = default;
  virtual void Clear() = 0;
  virtual void Read(TTaxFileReader& F, double Version) = 0;

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0;

 protected:
  // Items 1 to 5, after the title.
  template <class V>
  void VisitEventStart(V& v) {
    v.Integer(Value1);
    v.Texts(Value2, Value3, Value4);
    v.Integer(Value5);
  }
};

class TApprTaxableEvent : public TTaxRecord<TApprTaxableEvent, TShareSchemeEvent> {
 public:
  TApprTaxableEvent() { TApprTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value6, Value7;
  double Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0;
};
extern template class TTaxRecord<TApprTaxableEvent, TShareSchemeEvent>;
using TApprTaxableEventList = TTaxList<TApprTaxableEvent>;

// The items of an approved event; its title is a text of any length.
class TDiscTaxableEvent : public TTaxRecord<TDiscTaxableEvent, TShareSchemeEvent> {
 public:
  TDiscTaxableEvent() { TDiscTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value6;
  double Value14 = 0;
  std::string Value7;
  double Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value15 = 0;
};
extern template class TTaxRecord<TDiscTaxableEvent, TShareSchemeEvent>;
using TDiscTaxableEventList = TTaxList<TDiscTaxableEvent>;

// Its title is a text of any length.
class TUnapprTaxableEvent : public TTaxRecord<TUnapprTaxableEvent, TShareSchemeEvent> {
 public:
  TUnapprTaxableEvent() { TUnapprTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value6;
  double Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0;
  std::string Value13;
  double Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0, Value20 = 0, Value21 = 0;
};
extern template class TTaxRecord<TUnapprTaxableEvent, TShareSchemeEvent>;
using TUnapprTaxableEventList = TTaxList<TUnapprTaxableEvent>;

class TAcqTaxableEvent : public TTaxRecord<TAcqTaxableEvent, TShareSchemeEvent> {
 public:
  TAcqTaxableEvent() { TAcqTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value6 = 0, Value7 = 0, Value8 = 0;
  std::string Value9;
  double Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0;
  TStringList Value15;
};
extern template class TTaxRecord<TAcqTaxableEvent, TShareSchemeEvent>;
using TAcqTaxableEventList = TTaxList<TAcqTaxableEvent>;

class TEnterpriseManagementIncentiveEvent : public TTaxRecord<TEnterpriseManagementIncentiveEvent, TShareSchemeEvent> {
 public:
  TEnterpriseManagementIncentiveEvent() { TEnterpriseManagementIncentiveEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value6;
  double Value7 = 0;
  std::int32_t Value8 = 0;
  double Value9 = 0, Value10 = 0;
  std::int32_t Value11 = 0;
  std::string Value12;
  double Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0;
};
extern template class TTaxRecord<TEnterpriseManagementIncentiveEvent, TShareSchemeEvent>;
using TEnterpriseManagementIncentiveEventList = TTaxList<TEnterpriseManagementIncentiveEvent>;

class TApprovedAllEmployeeEvent : public TTaxRecord<TApprovedAllEmployeeEvent, TShareSchemeEvent> {
 public:
  TApprovedAllEmployeeEvent() { TApprovedAllEmployeeEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value6;
  double Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0;
};
extern template class TTaxRecord<TApprovedAllEmployeeEvent, TShareSchemeEvent>;
using TApprovedAllEmployeeEventList = TTaxList<TApprovedAllEmployeeEvent>;

class TShareSchemes : public TTaxRecord<TShareSchemes> {
 public:
  TShareSchemes();
  ~TShareSchemes();
  template <class V>
  void VisitItems(V& v);

  TApprTaxableEventList ApprovedTaxableEvents;
  TDiscTaxableEventList DiscretionaryTaxableEvents;
  TUnapprTaxableEventList UnapprovedTaxableEvents;
  TAcqTaxableEventList AcquiredTaxableEvents;
  TEnterpriseManagementIncentiveEventList EnterpriseManagementIncentiveEvents;
  TApprovedAllEmployeeEventList AllEmployeeEvents;
  TStringList Value7;
};
extern template class TTaxRecord<TShareSchemes>;
