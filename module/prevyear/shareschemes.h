// Last year's share-schemes record and its six kinds of taxable event. The
// event classes have Clear and Read as virtual operations (in that order),
// so that a class derived from one reads through its own Read.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"

class TApprTaxableEvent {
 public:
  TApprTaxableEvent() { TApprTaxableEvent::Clear(); }
  virtual ~TApprTaxableEvent() = default;
  virtual void Clear();
  virtual void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0;
  std::string Value6, Value7;
  double Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0;
};
using TApprTaxableEventList = TTaxList<TApprTaxableEvent>;

// The items of an approved event; its title is a text of any length.
class TDiscTaxableEvent {
 public:
  TDiscTaxableEvent() { TDiscTaxableEvent::Clear(); }
  virtual ~TDiscTaxableEvent() = default;
  virtual void Clear();
  virtual void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0;
  std::string Value6;
  double Value14 = 0;
  std::string Value7;
  double Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value15 = 0;
};
using TDiscTaxableEventList = TTaxList<TDiscTaxableEvent>;

// Its title is a text of any length.
class TUnapprTaxableEvent {
 public:
  TUnapprTaxableEvent() { TUnapprTaxableEvent::Clear(); }
  virtual ~TUnapprTaxableEvent() = default;
  virtual void Clear();
  virtual void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0;
  std::string Value6;
  double Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0;
  std::string Value13;
  double Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0, Value20 = 0, Value21 = 0;
};
using TUnapprTaxableEventList = TTaxList<TUnapprTaxableEvent>;

class TAcqTaxableEvent {
 public:
  TAcqTaxableEvent() { TAcqTaxableEvent::Clear(); }
  virtual ~TAcqTaxableEvent() = default;
  virtual void Clear();
  virtual void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0;
  std::string Value9;
  double Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0;
  TStringList Value15;
};
using TAcqTaxableEventList = TTaxList<TAcqTaxableEvent>;

class TEnterpriseManagementIncentiveEvent {
 public:
  TEnterpriseManagementIncentiveEvent() { TEnterpriseManagementIncentiveEvent::Clear(); }
  virtual ~TEnterpriseManagementIncentiveEvent() = default;
  virtual void Clear();
  virtual void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0;
  std::string Value6;
  double Value7 = 0;
  std::int32_t Value8 = 0;
  double Value9 = 0, Value10 = 0;
  std::int32_t Value11 = 0;
  std::string Value12;
  double Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0;
};
using TEnterpriseManagementIncentiveEventList = TTaxList<TEnterpriseManagementIncentiveEvent>;

class TApprovedAllEmployeeEvent {
 public:
  TApprovedAllEmployeeEvent() { TApprovedAllEmployeeEvent::Clear(); }
  virtual ~TApprovedAllEmployeeEvent() = default;
  virtual void Clear();
  virtual void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2, Value3, Value4;
  std::int32_t Value5 = 0;
  std::string Value6;
  double Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0;
};
using TApprovedAllEmployeeEventList = TTaxList<TApprovedAllEmployeeEvent>;

class TShareSchemes {
 public:
  TShareSchemes() { Clear(); }
  void Clear();
  void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  TApprTaxableEventList ApprovedTaxableEvents;
  TDiscTaxableEventList DiscretionaryTaxableEvents;
  TUnapprTaxableEventList UnapprovedTaxableEvents;
  TAcqTaxableEventList AcquiredTaxableEvents;
  TEnterpriseManagementIncentiveEventList EnterpriseManagementIncentiveEvents;
  TApprovedAllEmployeeEventList AllEmployeeEvents;
  TStringList Value7;
};
