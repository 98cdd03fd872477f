// The client's audit list as automation callers see it: TAuditEnum, a copy
// of the entries its filters show, kept until a filter changes or Reset;
// and TAuditMessage, the texts of one entry taken when it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/module/icaprisalists.h"
#include "module/client/clientlink.h"
#include "module/client/enumobject.h"

class TAuditList;
class TKBClient;
struct TAuditRef;

class TAuditMessage final : public com::ComObject<ICaprisaAuditMessage> {
 public:
  struct Texts {
    std::int32_t Category = 0;  // the category's bit
    std::string FieldCode;
    std::string Name;
    std::string Source;
    std::string Heading;
    std::string Description;
    std::int32_t ReviewMark = 0;
  };

  // All texts empty and numbers 0.
  TAuditMessage() = default;
  explicit TAuditMessage(Texts texts) : texts_(std::move(texts)) {}
  // The texts of an entry of the client's audit list.
  static Texts TextsOf(TKBClient& client, const TAuditRef& entry);

  std::int32_t Get_Category() override { return texts_.Category; }
  std::u16string Get_FieldCode() override;
  std::u16string Get_Name() override;
  std::u16string Get_Heading() override;
  std::u16string Get_Description() override;
  std::u16string Get_Source() override;
  std::int32_t Get_ReviewMark() override { return texts_.ReviewMark; }

 private:
  Texts texts_;
};

class TAuditEnum final : public TEnumObject<ICaprisaAuditList> {
 public:
  // Include: the shown categories (bit numbers; -1 all); SignOff: the review
  // marks listed as signed off.
  TAuditEnum(TComClientLink client, std::int32_t include, std::int32_t signOff, std::int32_t language);
  ~TAuditEnum() override;

  std::int32_t Get_Count() override;
  com::ComPtr<ICaprisaAuditMessage> Get_Items(std::int32_t index) override;
  std::int32_t Get_AuditInclude() override { return include_; }
  // A different value drops the copy (as does AuditSignOff).
  void Set_AuditInclude(std::int32_t value) override;
  std::int32_t Get_AuditSignOff() override { return signOff_; }
  void Set_AuditSignOff(std::int32_t value) override;
  std::int32_t Get_Language() override { return language_; }
  void Set_Language(std::int32_t value) override { language_ = value; }

  // Drops the copy: the next use copies the client's list afresh.
  HRESULT Reset() override;
  com::ComPtr<IEnumCaprisaObjects> Clone() override;

 protected:
  void PrepareEnumeration() override { Build(); }
  std::int32_t ElementCount() override;
  com::ComPtr<IUnknown> ElementAt(std::int32_t index) override;

 private:
  // Copies the entries the filters show, in list order, once after each
  // drop, and starts the enumeration over.
  TAuditList& Build();

  TComClientLink client_;
  std::int32_t include_;
  std::int32_t signOff_;
  std::int32_t language_;
  std::unique_ptr<TAuditList> list_;
};
