/*
 * Evaluates monitor formulas over the return's client or its spouse. Both paths share one helper,
 * in which a missing client, spouse or evaluator gives no value, while an exception from the
 * evaluation passes on to the caller.
 */
#include "app/shell/statusbar/monitorsource.h"

#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"

namespace {

std::optional<std::string> EvaluateOver(IKBClient* client, const std::string& formula) {
  IClientEvaluator* evaluator = client != nullptr ? client->GetEvaluator() : nullptr;
  if (evaluator == nullptr) return std::nullopt;
  return evaluator->EvaluateToText(formula, nullptr);
}

}  // namespace

std::optional<std::string> TClientMonitorSource::Evaluate(const std::string& formula) {
  return EvaluateOver(client_, formula);
}

std::optional<std::string> TClientMonitorSource::EvaluateSpouse(const std::string& formula) {
  return EvaluateOver(client_ != nullptr ? client_->GetSpouse() : nullptr, formula);
}
