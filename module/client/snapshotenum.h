// The client's snapshots as automation callers see them: TSnapShotEnum over
// the client's snapshot list, TCaprisaSnapShot over one snapshot and
// TCaprisaSnapShotItem, one stored value (copied when the object is made,
// so it outlives a refill of its snapshot).
#pragma once

#include <cstdint>
#include <string>

#include "framework/fieldref.h"
#include "framework/module/icaprisalists.h"
#include "module/client/clientlink.h"
#include "module/client/enumobject.h"
#include "module/client/snapshot.h"

class TCaprisaSnapShotItem final : public com::ComObject<ICaprisaSnapShotItem> {
 public:
  TCaprisaSnapShotItem(TComClientLink client, const TSnapShotItem& item);

  // The field's code and description; an item of a page field is found
  // by its field key.
  std::u16string Get_FieldCode() override;
  // The field key's text ("form:code", or the code alone).
  std::u16string Get_LineNumber() override;
  std::u16string Get_Description() override;
  // The amount as currency when not 0, else the choice when not 0, else
  // the text.
  Variant Get_Value() override;

 private:
  TComClientLink client_;
  TSnapShotItem item_;
  TQReference field_;  // Form -1 when the item's field is unknown
};

class TCaprisaSnapShot final : public TEnumObject<ICaprisaSnapShot> {
 public:
  // SnapShot belongs to the client's snapshot list.
  TCaprisaSnapShot(TComClientLink client, TSnapShot* snapShot) : client_(std::move(client)), snapShot_(snapShot) {}

  std::int32_t Get_Count() override { return ElementCount(); }
  com::ComPtr<ICaprisaSnapShotItem> Get_Items(std::int32_t index) override;
  WordBool Get_Active() override;
  // True makes the client compare against this snapshot; false, when it
  // does, against none.
  void Set_Active(WordBool value) override;
  std::int32_t Get_SnapShotType() override;
  Variant Get_Date() override;
  void Set_Date(const Variant& value) override;
  std::u16string Get_Description() override;
  void Set_Description(const std::u16string& value) override;
  // Fills a numbered snapshot again from the client; an empty, period or
  // "As filed" snapshot is left as it is.
  void Rebuild() override;
  com::ComPtr<IEnumCaprisaObjects> Clone() override;

 protected:
  std::int32_t ElementCount() override;
  com::ComPtr<IUnknown> ElementAt(std::int32_t index) override { return AsUnknown(Get_Items(index)); }

 private:
  // Its index in the client's list; -1 once it left the list.
  std::int32_t Index();
  // The snapshot; raises once it left the client's list.
  TSnapShot& SnapShot();

  TComClientLink client_;
  TSnapShot* snapShot_;
};

class TSnapShotEnum final : public TEnumObject<ICaprisaSnapShotList> {
 public:
  explicit TSnapShotEnum(TComClientLink client) : client_(std::move(client)) {}

  std::int32_t Get_Count() override { return ElementCount(); }
  com::ComPtr<ICaprisaSnapShot> Get_Items(std::int32_t index) override;
  std::int32_t Get_Active() override;
  void Set_Active(std::int32_t index) override;
  com::ComPtr<ICaprisaSnapShot> Add(std::int32_t snapShotType, const std::u16string& description) override;
  com::ComPtr<IEnumCaprisaObjects> Clone() override;

 protected:
  std::int32_t ElementCount() override;
  com::ComPtr<IUnknown> ElementAt(std::int32_t index) override { return AsUnknown(Get_Items(index)); }

 private:
  TComClientLink client_;
};
