// TClientEvaluatorBase: the expression evaluator answering IClientEvaluator,
// with the printing state (FORMCOUNT, PRINTING, SLIPCOPY, SLIPOFFSET) it
// keeps for the client's built-ins. It has no client: GetClient answers null
// until a subclass binds one. The module definition's syntax evaluator and
// the client's evaluator derive from it.
//
// The evaluator belongs to its owner (a form set or a client) and is not
// reference-counted: AddRef and Release answer 0 and never free it.
#pragma once

#include <cstdint>

#include "framework/eval/evaluator.h"
#include "framework/eval/iclientevaluator.h"

class TClientEvaluatorBase : public TEvaluator, public IClientEvaluator {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  std::string FormatArgument(const TArgument& value) override { return TEvaluator::FormatArgument(value); }
  void ExecuteStatements(std::string_view text, std::int32_t& position, TEvalContext* context) override {
    TEvaluator::ExecuteStatements(text, position, context);
  }
  void ClearVariables() override { TEvaluator::ClearVariables(); }
  void SetVariable(const std::string& name, const TArgument& value, const std::string& description) override {
    TEvaluator::SetVariable(name, value, description);
  }
  void DeclareTextVariable(const std::string& name, const std::string& description) override {
    TEvaluator::DeclareTextVariable(name, description);
  }
  void EvaluateArgument(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                        TEvalContext* context, const TCharSet& stopChars) override {
    TEvaluator::EvaluateArgument(text, position, result, mode, context, stopChars);
  }
  void EvaluateArgumentAt(std::string_view text, std::int32_t& position, TArgument& result,
                          const TCharSet& stopChars) override {
    TEvaluator::EvaluateArgumentAt(text, position, result, stopChars);
  }
  std::string EvaluateToText(std::string_view text, TEvalContext* context) override {
    return TEvaluator::EvaluateToText(text, context);
  }
  void EvaluateWhole(std::string_view text, TArgument& result) override { TEvaluator::EvaluateWhole(text, result); }
  void EvaluateWithContext(std::string_view text, TEvalContext* context, TArgument& result) override {
    TEvaluator::EvaluateWithContext(text, context, result);
  }
  Amount EvaluateNumberAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars) override {
    return TEvaluator::EvaluateNumberAt(text, position, stopChars);
  }
  Amount EvaluateNumber(std::string_view text, TEvalContext* context, bool keepDecimals) override {
    return TEvaluator::EvaluateNumber(text, context, keepDecimals);
  }
  std::string EvaluateTextAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars) override {
    return TEvaluator::EvaluateTextAt(text, position, stopChars);
  }
  std::string EvaluateText(std::string_view text, TEvalContext* context) override {
    return TEvaluator::EvaluateText(text, context);
  }
  IKBClient* GetClient() override { return nullptr; }
  std::int32_t GetFormCount() override { return formCount_; }
  TVariableList* GetAliases() override { return TEvaluator::GetAliases(); }
  std::int16_t GetLanguage() override { return TEvaluator::GetLanguage(); }
  std::string ReadToken(std::string_view text, std::int32_t& position, const TCharSet& stopChars) override {
    return TEvaluator::ReadToken(text, position, stopChars);
  }
  bool GetPrinting() override { return printing_; }
  std::int32_t GetSlipCopy() override { return slipCopy_; }
  std::int32_t GetSlipOffset() override { return slipOffset_; }
  void SetFormCount(std::int32_t value) override { formCount_ = value; }
  void SetAliases(TVariableList* aliases) override { TEvaluator::SetAliases(aliases); }
  void SetLanguage(std::int16_t language) override { TEvaluator::SetLanguage(language); }
  void SetPrinting(bool value) override { printing_ = value; }
  void AddNumberVariable(const std::string& name, const std::string& description, Amount value) override {
    TEvaluator::AddNumberVariable(name, description, value);
  }
  void SetSlipCopy(std::int32_t value) override { slipCopy_ = value; }
  void SetSlipOffset(std::int32_t value) override { slipOffset_ = value; }
  void AddTextVariable(const std::string& name, const std::string& text, const std::string& description) override {
    TEvaluator::AddTextVariable(name, text, description);
  }

 private:
  std::int32_t formCount_ = 0;
  bool printing_ = false;
  std::int32_t slipCopy_ = 0;
  std::int32_t slipOffset_ = 0;
};
