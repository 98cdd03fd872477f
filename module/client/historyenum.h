// The client's history as automation callers see it: THistoryEnum over the
// records of the client's history, and THistoryItem over one record. An
// item's changes do not mark the file modified.
#pragma once

#include <cstdint>
#include <string>

#include "framework/module/icaprisalists.h"
#include "module/client/clientlink.h"
#include "module/client/enumobject.h"

class TClientHistory;
struct TClientHistoryRecord;

class THistoryItem final : public com::ComObject<ICaprisaHistoryItem> {
 public:
  // Record belongs to the client's history.
  THistoryItem(TComClientLink client, TClientHistoryRecord* record) : client_(std::move(client)), record_(record) {}

  std::int32_t Get_Action() override;
  // The low byte of Value.
  void Set_Action(std::int32_t value) override;
  // In the module's language; empty for an unknown action.
  std::u16string Get_ActionText() override;
  Variant Get_DateTime() override;
  // The value as a day count; the history is sorted again.
  void Set_DateTime(const Variant& value) override;
  std::u16string Get_PreparerInitial() override;
  // Its first 8 characters.
  void Set_PreparerInitial(const std::u16string& value) override;
  std::u16string Get_Comment() override;
  void Set_Comment(const std::u16string& value) override;
  std::int32_t Get_Elapsed() override;
  void Set_Elapsed(std::int32_t value) override;
  std::int32_t Get_Tag() override;
  void Set_Tag(std::int32_t value) override;

 private:
  // The record; raises when the client is gone or the record left its
  // history.
  TClientHistoryRecord& Record();
  TClientHistory& History();

  TComClientLink client_;
  TClientHistoryRecord* record_;
};

class THistoryEnum final : public TEnumObject<ICaprisaHistoryList> {
 public:
  explicit THistoryEnum(TComClientLink client) : client_(std::move(client)) {}

  std::int32_t Get_Count() override { return ElementCount(); }
  com::ComPtr<ICaprisaHistoryItem> Get_Items(std::int32_t index) override;
  // A record with every field zero but the date and time (now).
  com::ComPtr<ICaprisaHistoryItem> Add() override;
  com::ComPtr<IEnumCaprisaObjects> Clone() override;

 protected:
  std::int32_t ElementCount() override;
  com::ComPtr<IUnknown> ElementAt(std::int32_t index) override { return AsUnknown(Get_Items(index)); }

 private:
  // The client's history; null for a client without information.
  TClientHistory* History();

  TComClientLink client_;
};
