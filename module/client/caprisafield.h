// TCaprisaField: one field of a client, by field reference, as automation
// callers see it: its value, flag word, memo and review mark. Its group is
// made when missing (rows and copies up to the reference's).
#pragma once

#include <cstdint>
#include <string>

#include "framework/fieldref.h"
#include "framework/module/icaprisalists.h"
#include "module/client/clientlink.h"
#include "platform/com/comobject.h"

class TSingleGroup;

class TCaprisaField final : public com::ComObject<ICaprisaField> {
 public:
  TCaprisaField(TComClientLink client, const TQReference& field) : client_(std::move(client)), field_(field) {}

  std::u16string Get_FieldCode() override;
  Variant Get_Value() override;
  // Through the group's write rules with the client's change source; a
  // date field takes a text as a day count or a date under its picture.
  void Set_Value(const Variant& value) override;
  std::int32_t Get_Attribute() override;
  void Set_Attribute(std::int32_t value) override;
  std::u16string Get_Memo() override;
  void Set_Memo(const std::u16string& value) override;
  // The attachment's carried-forward note mark.
  WordBool Get_CFMemo() override;
  void Set_CFMemo(WordBool value) override;
  std::int32_t Get_ReviewMark() override;
  void Set_ReviewMark(std::int32_t value) override;

 private:
  // The field's group, made when missing; raises when the reference names
  // no group of the client (a spouse field without spouse, a bad form).
  TSingleGroup& Group();

  TComClientLink client_;
  TQReference field_;
};
