// Doubles for the page viewer's tests: one field group holding values and
// flag words by field index, a client that hands out groups by form and
// row and row counts by group, and the framework's evaluator with
// variables the tests set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/datamodel.h"
#include "framework/eval/clientevaluatorbase.h"
#include "framework/module/isinglegroup.h"
#include "framework/module/testing/stubclient.h"
#include "framework/stream.h"

class TTestGroup final : public ISingleGroup {
 public:
  std::map<int32_t, Amount> Numbers;
  std::map<int32_t, std::string> Texts;
  std::map<int32_t, uint8_t> Choices;
  std::map<int32_t, int32_t> Flags;  // one flag word per index, whatever the kind

  HRESULT QueryInterface(const GUID&, void** object) override { return *object = nullptr, E_NOINTERFACE; }
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  int32_t GetKind() override { return 0; }
  int16_t GetCopyNumber() override { return 0; }
  void SetCopyNumber(int16_t) override {}
  void ApplyDefaults() override {}
  void SetFormIndex(int16_t) override {}
  void ClearChangeFlags(int32_t, int32_t) override {}
  void ClearValues() override {}
  IPrimativeGroup* GetNamedGroup(const std::string&) override { return nullptr; }
  int32_t FindLinkedGroupIndex(const std::vector<int32_t>&, int32_t&, int32_t&) override { return -1; }
  int32_t GetChangeMask() override { return 0; }
  bool IsEmpty() override { return false; }
  bool IsEmptyRow(bool) override { return false; }
  void ResetShape() override {}
  void AddAttachment(TAttachmentAbstract*) override {}
  void SetChoiceFlagBits(int32_t, int32_t, int32_t) override {}
  void SetNumberFlagBits(int32_t, int32_t, int32_t) override {}
  void SetNumberFlagBitsList(const std::vector<int32_t>&, int32_t, int32_t) override {}
  void SetTextFlagBits(int32_t, int32_t, int32_t) override {}
  void AppendAttachmentNote(int16_t, uint8_t, bool, const std::string&) override {}
  void AssignFrom(ISingleGroup*) override {}
  std::string GetFormattedText(int32_t index) override { return Texts[index]; }
  void SetFormattedText(int32_t index, const std::string& text) override { Texts[index] = text; }
  Amount GetNumber(int32_t index) override { return Numbers[index]; }
  void SetNumber(int32_t index, Amount value) override { Numbers[index] = value; }
  int32_t GetNumberFlags(int32_t index) override { return Flags[index]; }
  void SetNumberFlags(int32_t index, int32_t flags) override { Flags[index] = flags; }
  std::string GetText(int32_t index) override { return Texts[index]; }
  void SetText(int32_t index, const std::string& text) override { Texts[index] = text; }
  int32_t GetTextFlags(int32_t index) override { return Flags[index]; }
  void SetTextFlags(int32_t index, int32_t flags) override { Flags[index] = flags; }
  uint8_t GetChoice(int32_t index) override { return Choices[index]; }
  void SetChoice(int32_t index, uint8_t value) override { Choices[index] = value; }
  int32_t GetChoiceFlags(int32_t index) override { return Flags[index]; }
  void SetChoiceFlags(int32_t index, int32_t flags) override { Flags[index] = flags; }
  int32_t GetGroupKind() override { return 0; }
  int16_t GetNumberCount() override { return 100; }
  int16_t GetTextCount() override { return 100; }
  int16_t GetChoiceCount() override { return 100; }
  TAttachmentAbstract* FindAttachment(TAttachmentKey) override { return nullptr; }
  void RemoveAttachment(TAttachmentAbstract*) override {}
};

// Expressions are the framework evaluator's; variables come from the tests.
class TTestEvaluator : public TClientEvaluatorBase {};

class TTestClient : public StubClient {
 public:
  TTestEvaluator Evaluator;
  // Groups by (form, row); a row missing here is a row the client does not hold.
  std::map<std::pair<int16_t, int16_t>, TTestGroup> Groups;
  std::map<int32_t, int32_t> RowCounts;
  IKBClient* Spouse = nullptr;
  bool Locked = false;
  std::map<std::string, TFieldPlugIn*> PlugIns;
  bool AddsGroups = false;  // a write asking for a missing group (a row) gets one

  TTestGroup& Group(int16_t form, int16_t row = 0) { return Groups[{form, row}]; }

  IClientEvaluator* GetEvaluator() override { return &Evaluator; }
  ISingleGroup* GetFieldGroup(const TQReference& ref, bool create) override {
    const int16_t form = ref.Form, row = ref.Row;  // copies: the reference is packed
    if (create && AddsGroups) return &Groups[{form, row}];
    auto it = Groups.find({form, row});
    return it == Groups.end() ? nullptr : &it->second;
  }
  int32_t GetRowCount(int32_t group, int16_t) override {
    auto it = RowCounts.find(group);
    return it == RowCounts.end() ? 0 : it->second;
  }
  int32_t GetUsedRowCount(int32_t group, int16_t copy) override { return GetRowCount(group, copy); }
  IKBClient* GetSpouse() override { return Spouse; }
  bool IsFormLocked(int32_t, int16_t) override { return Locked; }
  // Review marks live in bits 8-10 of the field's flag word.
  void SetReviewMark(const TQReference& ref, uint8_t mark) override {
    int32_t& flags = Group(ref.Form, ref.Row).Flags[ref.Field];
    flags = (flags & ~0x700) | ((mark << 8) & 0x700);
  }
  TFieldPlugIn* GetPlugIn(const std::string& name) override {
    auto it = PlugIns.find(name);
    return it == PlugIns.end() ? nullptr : it->second;
  }
  std::string GetFieldCode(const TQReference& ref, bool alias) override {
    return (alias ? "ALIAS" : "CODE") + std::to_string(ref.Field);
  }
};
