// The automation collections a client hands out (its audit list, history
// and snapshots), their element objects, a single field, and the enumerator
// every collection offers.
//
// Conventions, as in icaprisaclient.h:
// - Members keep their fixed order; properties are Get_X / Set_X.
// - Texts are UTF-16, as automation callers see them.
// - Objects are reference counted; a member that answers an object hands
//   over one reference (com::ComPtr); an empty pointer stands for nil.
// - Every member may raise; the caller turns the exception into an error
//   result carrying its message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "framework/variant.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

// Walks a collection's element objects from a position of its own.
class IEnumCaprisaObjects : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IEnumCaprisaObjects;

  // Appends up to Count element objects from the position and moves the
  // position on by as many; S_OK when Count were appended, else S_FALSE.
  // Fetched (optional) receives the number appended.
  virtual HRESULT Next(std::uint32_t count, std::vector<com::ComPtr<IUnknown>>& objects, std::uint32_t* fetched) = 0;
  // Moves the position on by Count, without a range check.
  virtual HRESULT Skip(std::uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  // A new enumerator over the same collection, at the start.
  virtual com::ComPtr<IEnumCaprisaObjects> Clone() = 0;

 protected:
  ~IEnumCaprisaObjects() = default;
};

// One audit entry's texts, taken when the message was made.
class ICaprisaAuditMessage : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaAuditMessage;

  // The category's bit (1 shifted left by the category).
  virtual std::int32_t Get_Category() = 0;
  virtual std::u16string Get_FieldCode() = 0;
  virtual std::u16string Get_Name() = 0;
  virtual std::u16string Get_Heading() = 0;
  virtual std::u16string Get_Description() = 0;
  virtual std::u16string Get_Source() = 0;
  virtual std::int32_t Get_ReviewMark() = 0;

 protected:
  ~ICaprisaAuditMessage() = default;
};

// A filtered copy of a client's audit list.
class ICaprisaAuditList : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaAuditList;

  virtual com::ComPtr<IEnumCaprisaObjects> NewEnum() = 0;
  virtual std::int32_t Get_Count() = 0;
  // An empty message for an index outside the list.
  virtual com::ComPtr<ICaprisaAuditMessage> Get_Items(std::int32_t index) = 0;
  // A set of category bit numbers; -1 all.
  virtual std::int32_t Get_AuditInclude() = 0;
  virtual void Set_AuditInclude(std::int32_t value) = 0;
  // A set of review marks.
  virtual std::int32_t Get_AuditSignOff() = 0;
  virtual void Set_AuditSignOff(std::int32_t value) = 0;
  virtual std::int32_t Get_Language() = 0;
  virtual void Set_Language(std::int32_t value) = 0;

 protected:
  ~ICaprisaAuditList() = default;
};

// One record of a client's history.
class ICaprisaHistoryItem : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaHistoryItem;

  virtual std::int32_t Get_Action() = 0;
  virtual void Set_Action(std::int32_t value) = 0;
  virtual std::u16string Get_ActionText() = 0;
  virtual Variant Get_DateTime() = 0;
  virtual void Set_DateTime(const Variant& value) = 0;
  virtual std::u16string Get_PreparerInitial() = 0;
  virtual void Set_PreparerInitial(const std::u16string& value) = 0;
  virtual std::u16string Get_Comment() = 0;
  virtual void Set_Comment(const std::u16string& value) = 0;
  virtual std::int32_t Get_Elapsed() = 0;
  virtual void Set_Elapsed(std::int32_t value) = 0;
  virtual std::int32_t Get_Tag() = 0;
  virtual void Set_Tag(std::int32_t value) = 0;

 protected:
  ~ICaprisaHistoryItem() = default;
};

// A client's history.
class ICaprisaHistoryList : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaHistoryList;

  virtual com::ComPtr<IEnumCaprisaObjects> NewEnum() = 0;
  virtual std::int32_t Get_Count() = 0;
  // Nil outside the list.
  virtual com::ComPtr<ICaprisaHistoryItem> Get_Items(std::int32_t index) = 0;
  // A new record dated now, added to the history.
  virtual com::ComPtr<ICaprisaHistoryItem> Add() = 0;

 protected:
  ~ICaprisaHistoryList() = default;
};

// One stored value of a snapshot.
class ICaprisaSnapShotItem : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaSnapShotItem;

  virtual std::u16string Get_FieldCode() = 0;
  virtual std::u16string Get_LineNumber() = 0;
  virtual std::u16string Get_Description() = 0;
  virtual Variant Get_Value() = 0;

 protected:
  ~ICaprisaSnapShotItem() = default;
};

// One snapshot of a client.
class ICaprisaSnapShot : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaSnapShot;

  virtual com::ComPtr<IEnumCaprisaObjects> NewEnum() = 0;
  virtual std::int32_t Get_Count() = 0;
  // Nil outside the snapshot.
  virtual com::ComPtr<ICaprisaSnapShotItem> Get_Items(std::int32_t index) = 0;
  // Whether the client compares against this snapshot.
  virtual WordBool Get_Active() = 0;
  virtual void Set_Active(WordBool value) = 0;
  virtual std::int32_t Get_SnapShotType() = 0;
  virtual Variant Get_Date() = 0;
  virtual void Set_Date(const Variant& value) = 0;
  virtual std::u16string Get_Description() = 0;
  virtual void Set_Description(const std::u16string& value) = 0;
  virtual void Rebuild() = 0;

 protected:
  ~ICaprisaSnapShot() = default;
};

// A client's snapshots.
class ICaprisaSnapShotList : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaSnapShotList;

  virtual com::ComPtr<IEnumCaprisaObjects> NewEnum() = 0;
  virtual std::int32_t Get_Count() = 0;
  // Nil outside the list.
  virtual com::ComPtr<ICaprisaSnapShot> Get_Items(std::int32_t index) = 0;
  // The index of the snapshot the client compares against; -1 none.
  virtual std::int32_t Get_Active() = 0;
  virtual void Set_Active(std::int32_t index) = 0;
  // A new snapshot of that type and description, filled from the client.
  virtual com::ComPtr<ICaprisaSnapShot> Add(std::int32_t snapShotType, const std::u16string& description) = 0;

 protected:
  ~ICaprisaSnapShotList() = default;
};

// One field of a client.
class ICaprisaField : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaField;

  virtual std::u16string Get_FieldCode() = 0;
  // A number as currency (a date field's as a date), a text as a string, a
  // choice as an integer.
  virtual Variant Get_Value() = 0;
  virtual void Set_Value(const Variant& value) = 0;
  // The field's flag word; a put sets override, carried forward, format
  // override and imported from the value and clears transferred.
  virtual std::int32_t Get_Attribute() = 0;
  virtual void Set_Attribute(std::int32_t value) = 0;
  virtual std::u16string Get_Memo() = 0;
  virtual void Set_Memo(const std::u16string& value) = 0;
  virtual WordBool Get_CFMemo() = 0;
  virtual void Set_CFMemo(WordBool value) = 0;
  virtual std::int32_t Get_ReviewMark() = 0;
  virtual void Set_ReviewMark(std::int32_t value) = 0;

 protected:
  ~ICaprisaField() = default;
};
