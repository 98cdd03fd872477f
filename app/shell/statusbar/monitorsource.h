// The monitors' source over the open return's client and its spouse.
#pragma once

#include <functional>

#include "app/shell/statusbar/monitorpanels.h"

class IKBClient;

class TClientMonitorSource : public IMonitorSource {
 public:
  // focusedFieldText: the active viewer's focused-field text of a kind.
  TClientMonitorSource(IKBClient* client, std::function<std::string(std::uint8_t)> focusedFieldText)
      : client_(client), focusedFieldText_(std::move(focusedFieldText)) {}

  std::optional<std::string> Evaluate(const std::string& formula) override;
  std::optional<std::string> EvaluateSpouse(const std::string& formula) override;
  std::string FocusedFieldText(std::uint8_t kind) override { return focusedFieldText_(kind); }

 private:
  IKBClient* client_;
  std::function<std::string(std::uint8_t)> focusedFieldText_;
};
