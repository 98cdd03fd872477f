// TClientEvaluatorBase: the expression evaluator answering IClientEvaluator,
// with the client's built-in variables and functions (clientbuiltins.cpp)
// and the printing state (FORMCOUNT, PRINTING, SLIPCOPY, SLIPOFFSET) they
// read. It has no client: GetClient answers null and every built-in its
// neutral value until a subclass binds a client and answers the hooks
// below. The module definition's syntax evaluator and the client's
// evaluator derive from it.
//
// The evaluator belongs to its owner (a form set or a client) and is not
// reference-counted: AddRef and Release answer 0 and never free it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/eval/evaluator.h"
#include "framework/eval/iclientevaluator.h"

class IKBFormSet;
class IKBServices;

class TClientEvaluatorBase : public TEvaluator, public IClientEvaluator {
 public:
  // Registers the client's built-ins.
  TClientEvaluatorBase();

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

 protected:
  // What the built-ins ask of the bound client and its surroundings; the
  // answers here are those without a client.
  virtual IKBFormSet* ClientFormSet() { return nullptr; }
  virtual IKBServices* HostServices() { return nullptr; }
  virtual std::int32_t ClientCount() { return 1; }
  // The flag word of a field; 0 when its group does not exist.
  virtual std::int32_t FieldFlagWord(const TQReference&) { return 0; }
  virtual std::string FieldMemo(const TQReference&) { return {}; }
  // The row count of the named group when it is a table, else 0.
  virtual std::int32_t TableRowCount(const std::string&) { return 0; }
  // Copies in use of the form ShortName; raises message 13 at Position for
  // a name that names no form.
  virtual std::int32_t UsedFormCount(const std::string&, std::int32_t) { return 0; }
  // USEDSLIPCOUNT of the group (Column < 0: none); raises code 18 at
  // Position for a name that names no group.
  virtual std::int32_t UsedSlipCount(const std::string&, std::int32_t, std::int32_t) { return 0; }
  // SUMFORMS of the number field.
  virtual TArgument SumForms(const TQReference&) { return NumberArgument(0); }
  virtual std::string FileName() { return {}; }

 private:
  void RegisterClientBuiltIns();
  void RegisterInformationBuiltIns();
  void RegisterFormSetBuiltIns();
  void RegisterContextBuiltIns();
  void RegisterFieldBuiltIns();
  // The text between "(" and its ")", read as it stands.
  std::string ReadRawArgument(std::string_view text, std::int32_t& position);
  TQReference ReadReferenceArgument(std::string_view text, std::int32_t& position, TEvalContext& context);
  void FnAction(std::string_view text, std::int32_t& position, TArgument& result, bool date);
  void FnChaChing(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);
  void FnFormUsed(std::string_view text, std::int32_t& position, TArgument& result);
  void FnUsedSlipCount(std::string_view text, std::int32_t& position, TArgument& result, TEvalContext& context);

  // The value CHACHING saw last; -1 (all bits set) for none yet.
  Amount lastAmount_ = -1;
  std::int32_t formCount_ = 0;
  bool printing_ = false;
  std::int32_t slipCopy_ = 0;
  std::int32_t slipOffset_ = 0;
};
