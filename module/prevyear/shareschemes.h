// Last year's share-schemes record and its six kinds of taxable event. The
// event classes have Clear and Read as virtual operations (in that order),
// so that a class derived from one reads through its own Read.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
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
  TKeptAsRead Kept;

 protected:
  // Items 1 to 5, after the title: the first kept items of every event.
  template <class V>
  static void VisitEventStart(TKeptItems<V>& kept) {
    kept.Integer();
    kept.Texts(3);
    kept.Integer();
  }
};

class TApprTaxableEvent : public TTaxRecord<TApprTaxableEvent, TShareSchemeEvent> {
 public:
  TApprTaxableEvent() { TApprTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);
};
extern template class TTaxRecord<TApprTaxableEvent, TShareSchemeEvent>;
using TApprTaxableEventList = TTaxList<TApprTaxableEvent>;

// The items of an approved event; its title is a text of any length.
class TDiscTaxableEvent : public TTaxRecord<TDiscTaxableEvent, TShareSchemeEvent> {
 public:
  TDiscTaxableEvent() { TDiscTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);
};
extern template class TTaxRecord<TDiscTaxableEvent, TShareSchemeEvent>;
using TDiscTaxableEventList = TTaxList<TDiscTaxableEvent>;

// Its title is a text of any length.
class TUnapprTaxableEvent : public TTaxRecord<TUnapprTaxableEvent, TShareSchemeEvent> {
 public:
  TUnapprTaxableEvent() { TUnapprTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);
};
extern template class TTaxRecord<TUnapprTaxableEvent, TShareSchemeEvent>;
using TUnapprTaxableEventList = TTaxList<TUnapprTaxableEvent>;

class TAcqTaxableEvent : public TTaxRecord<TAcqTaxableEvent, TShareSchemeEvent> {
 public:
  TAcqTaxableEvent() { TAcqTaxableEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);
};
extern template class TTaxRecord<TAcqTaxableEvent, TShareSchemeEvent>;
using TAcqTaxableEventList = TTaxList<TAcqTaxableEvent>;

class TEnterpriseManagementIncentiveEvent : public TTaxRecord<TEnterpriseManagementIncentiveEvent, TShareSchemeEvent> {
 public:
  TEnterpriseManagementIncentiveEvent() { TEnterpriseManagementIncentiveEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);
};
extern template class TTaxRecord<TEnterpriseManagementIncentiveEvent, TShareSchemeEvent>;
using TEnterpriseManagementIncentiveEventList = TTaxList<TEnterpriseManagementIncentiveEvent>;

class TApprovedAllEmployeeEvent : public TTaxRecord<TApprovedAllEmployeeEvent, TShareSchemeEvent> {
 public:
  TApprovedAllEmployeeEvent() { TApprovedAllEmployeeEvent::Clear(); }
  template <class V>
  void VisitItems(V& v);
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
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TShareSchemes>;
