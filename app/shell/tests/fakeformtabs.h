// Stand-ins for the form tabs' window side: page views that record what
// they are asked, and a return whose forms are named "F<form>/<copy>".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/forms/formtabs.h"
#include "framework/errors.h"

namespace shelltest {

struct ViewLog {
  int refreshes = 0;
  int focuses = 0;
  int firstFields = 0;
  int leaves = 0;
  int posts = 0;
  int markClears = 0;
  std::vector<const TInstantUpdate*> instantUpdates;
  bool fieldAccepts = true;
  // Run as the view goes (a tab control reporting another tab current).
  std::function<void()> onDestroy;
};

class FakeView : public IFormTabView {
 public:
  FakeView(TPagePosition position, ViewLog& log) : position_(position), log_(log) {}
  ~FakeView() override {
    if (log_.onDestroy) log_.onDestroy();
  }
  TPagePosition GetPosition() override { return position_; }
  void SetSlipNumber(std::uint16_t slip) override { position_.Slip = slip; }
  void Refresh() override { ++log_.refreshes; }
  void GoToFirstField() override { ++log_.firstFields; }
  void LeaveField() override { ++log_.leaves; }
  void PostEdit() override { ++log_.posts; }
  bool ValidateField() override { return log_.fieldAccepts; }
  void Focus() override { ++log_.focuses; }
  void MoveTo(const TPagePosition& position, std::int32_t) override {
    position_.Kind = position.Kind;
    position_.Value = position.Value;
  }
  void ClearMarks() override { ++log_.markClears; }
  void InstantUpdate(const msg::TInstantUpdateMessage& update) override {
    log_.instantUpdates.push_back(update.Update);
  }

 private:
  TPagePosition position_;
  ViewLog& log_;
};

// A return whose forms are named "F<n>/<copy>"; copy 65535 adds copy 7.
class FakeHost : public IFormTabHost {
 public:
  std::uint16_t EnsureFormCopy(std::int16_t, std::uint16_t slip) override {
    return slip == kNewFormCopy ? kAddedCopy : slip;
  }
  bool FormAllowed(std::int16_t formNo) override { return formNo != kExcludedForm; }
  std::string FormCaption(std::int32_t, const TPagePosition& position) override {
    if (position.FormNo == unknownForm) throw EInvalidIndex();
    if (position.FormNo == uncaptionedForm) return {};
    return "F" + std::to_string(position.FormNo) + "/" + std::to_string(position.Slip);
  }
  bool HasFormCopy(std::int16_t, std::int32_t copy) override { return copy < copies; }
  std::string ClientShownName() override { return clientName; }
  std::int16_t DefaultForm() override { return defaultForm; }
  std::int16_t FirstForm() override { return firstForm; }
  // A view that records into logs[form * 100 + copy]; none with makeViews off.
  std::unique_ptr<IFormTabView> CreateView(const TPagePosition& position, std::int32_t flags) override {
    viewFlags.push_back(flags);
    if (!makeViews) return nullptr;
    return std::make_unique<FakeView>(position, logs[position.FormNo * 100 + position.Slip]);
  }
  void TabBroughtToFront(std::int16_t formNo) override { fronts.push_back(formNo); }
  void TabsChanged() override {}
  void InterviewFollows() override { follows.push_back(fronts.empty() ? -1 : fronts.back()); }

  static constexpr std::uint16_t kAddedCopy = 7;
  static constexpr std::int16_t kExcludedForm = 99;
  // A form the return no longer knows, and one whose caption is empty.
  std::int16_t unknownForm = -1;
  std::int16_t uncaptionedForm = -1;
  std::int16_t copies = 3;  // every form has copies 0 to 2
  std::int16_t defaultForm = 1;
  std::int16_t firstForm = 1;
  bool makeViews = true;
  std::string clientName;  // a couple's client shown; empty for one client
  std::map<int, ViewLog> logs;
  std::vector<std::int32_t> viewFlags;
  std::vector<std::int16_t> fronts;
  // The form in front each time the interview was asked to follow.
  std::vector<std::int16_t> follows;
};

}  // namespace shelltest
