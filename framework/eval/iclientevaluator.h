// IClientEvaluator: the interface through which the main program and the
// module's objects evaluate expressions against a client (or, without one,
// against the module definition only). Its first operations are the
// expression evaluator's own (evaluator.h gives their behaviour); then come
// the bound client and the printing state that the client's built-ins read.
// Operations keep their fixed order; conventions as in ikbclient.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/amount.h"
#include "framework/eval/argument.h"
#include "framework/eval/tokens.h"
#include "framework/evalcontext.h"
#include "framework/interfaceids.h"
#include "platform/com/unknown.h"

class IKBClient;
class TVariableList;

class IClientEvaluator : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IClientEvaluator;

  virtual std::string FormatArgument(const TArgument& value) = 0;
  virtual void ExecuteStatements(std::string_view text, std::int32_t& position, TEvalContext* context) = 0;
  virtual void ClearVariables() = 0;
  virtual void SetVariable(const std::string& name, const TArgument& value, const std::string& description) = 0;
  virtual void DeclareTextVariable(const std::string& name, const std::string& description) = 0;
  virtual void EvaluateArgument(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                                TEvalContext* context, const TCharSet& stopChars) = 0;
  virtual void EvaluateArgumentAt(std::string_view text, std::int32_t& position, TArgument& result,
                                  const TCharSet& stopChars) = 0;
  virtual std::string EvaluateToText(std::string_view text, TEvalContext* context) = 0;
  virtual void EvaluateWhole(std::string_view text, TArgument& result) = 0;
  virtual void EvaluateWithContext(std::string_view text, TEvalContext* context, TArgument& result) = 0;
  virtual Amount EvaluateNumberAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars) = 0;
  virtual Amount EvaluateNumber(std::string_view text, TEvalContext* context, bool keepDecimals) = 0;
  virtual std::string EvaluateTextAt(std::string_view text, std::int32_t& position, const TCharSet& stopChars) = 0;
  virtual std::string EvaluateText(std::string_view text, TEvalContext* context) = 0;
  // The bound client, borrowed; null for an evaluator without one.
  virtual IKBClient* GetClient() = 0;
  virtual std::int32_t GetFormCount() = 0;
  virtual TVariableList* GetAliases() = 0;
  virtual std::int16_t GetLanguage() = 0;
  virtual std::string ReadToken(std::string_view text, std::int32_t& position, const TCharSet& stopChars) = 0;
  virtual bool GetPrinting() = 0;
  virtual std::int32_t GetSlipCopy() = 0;
  virtual std::int32_t GetSlipOffset() = 0;
  virtual void SetFormCount(std::int32_t value) = 0;
  virtual void SetAliases(TVariableList* aliases) = 0;
  virtual void SetLanguage(std::int16_t language) = 0;
  virtual void SetPrinting(bool value) = 0;
  virtual void AddNumberVariable(const std::string& name, const std::string& description, Amount value) = 0;
  virtual void SetSlipCopy(std::int32_t value) = 0;
  virtual void SetSlipOffset(std::int32_t value) = 0;
  virtual void AddTextVariable(const std::string& name, const std::string& text, const std::string& description) = 0;

 protected:
  ~IClientEvaluator() = default;
};
