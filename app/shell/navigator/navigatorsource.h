// The form navigator's source over the open return's form set and client.
#pragma once

#include "app/shell/navigator/formnavigatortree.h"

class IKBClient;
class IKBFormSet;
class TFormInformationAbstract;

// The inclusion mask that asks whether a form copy is in the return.
inline constexpr std::uint8_t kIncludedInReturn = 64;

class TClientNavigatorSource : public INavigatorSource {
 public:
  // Either may be null: without a form set the tree empties.
  TClientNavigatorSource(IKBFormSet* formSet, IKBClient* client) : formSet_(formSet), client_(client) {}

  bool HasFormSet() override { return formSet_ != nullptr; }
  bool HasClient() override { return client_ != nullptr; }
  std::string UsedFormsCaption() override;
  std::vector<std::int32_t> Categories() override;
  std::string CategoryCaption(std::int32_t category) override;
  std::vector<std::int16_t> IndexList() override;
  std::optional<TNavigatorFormInfo> FormInfo(std::int16_t formNo) override;
  std::int32_t CopyCount(std::int16_t formNo) override;
  bool FormApplies(std::int16_t formNo, std::int32_t copy) override;
  bool FormIncluded(std::int16_t formNo, std::int32_t copy) override;
  std::string FormCaption(std::int32_t style, std::int16_t formNo, std::int32_t copy) override;
  std::optional<std::uint8_t> FormRecordFlags(std::int16_t formNo, std::int32_t copy) override;
  std::optional<TPagePosition> ParseFieldCode(const std::string& text) override;
  const ImageList* FormIcons(bool highlighted) override;

 private:
  TFormInformationAbstract* Definition(std::int16_t formNo);

  IKBFormSet* formSet_;
  IKBClient* client_;
};
