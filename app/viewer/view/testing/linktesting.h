// Doubles for link tests: a form set of forms 100 + n (group n) with
// captions, and a client whose copies apply by (form, copy) and whose
// linked-group search answers what a test sets.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/viewer/view/links.h"
#include "app/viewer/view/testing/viewtesting.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/moduledef/formdef.h"

// Forms 100 + n by number, each of group n, captioned "Form n".
class TLinkFormSet : public PlainFormSet {
 public:
  std::map<int32_t, std::unique_ptr<TFormInformation>> Forms;
  TFormInformation& Add(int32_t number, bool multiCopy = false) {
    auto& form = Forms[number];
    form = std::make_unique<TFormInformation>();
    form->Number = number;
    form->Attributes.GroupId = static_cast<int16_t>(number - 100);
    form->Attributes.IsMultiCopy = multiCopy ? 1 : 0;
    return *form;
  }
  TFormInformationAbstract* GetFormInfo(int32_t number, int32_t) override {
    auto it = Forms.find(number);
    return it == Forms.end() ? nullptr : it->second.get();
  }
  std::string GetFormCaption(int32_t style, TFormInformationAbstract* d, uint16_t copy, uint32_t, IKBClient*) override {
    return (style == 1 ? "Form " : "About ") + std::to_string(d->Number) + "/" + std::to_string(int16_t(copy));
  }
};

// Copies apply by (form, copy); a linked-group answer may be set.
class TLinkClient : public TTestClient {
 public:
  TLinkFormSet* Forms = nullptr;
  std::set<std::pair<int32_t, int16_t>> Applying;
  std::set<int32_t> Included;
  int16_t Copies = 0;
  int32_t LinkedGroup = -1;
  int16_t LinkedCopy = 0, LinkedRow = 0;

  IKBFormSet* GetFormSet() override { return Forms; }
  TFormInformationAbstract* GetFormDef(int32_t number) override { return Forms->GetFormInfo(number, -1); }
  uint8_t CheckFormCondition(TFormInformationAbstract* d, int16_t copy) override {
    return Applying.count({d->Number, copy}) ? kFormApplies : 0;
  }
  int16_t GetCopyCount(int32_t) override { return Copies; }
  bool IsFormIncludedByNo(TFormInformationAbstract*, int32_t number, uint8_t, int16_t) override {
    return Included.count(number) != 0;
  }
  int32_t FindLinkedGroup(int32_t, int32_t, int16_t& row, int16_t& copy, int32_t, const TQReference&) override {
    if (LinkedGroup < 0) return -1;
    copy = LinkedCopy, row = LinkedRow;
    return LinkedGroup;
  }
};
