// A page of the guided interview: a form page followed, after its colour
// entries, by the interview's own part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/fieldref.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagelocation.h"

// One step of an interview page's case list.
struct TTutorialCaseItem {
  uint8_t Kind = 0;  // 1 next copy of the group, 2 next row, others: go to Target when Condition holds
  std::string Condition;
  int32_t Target = 0;
};

// Records, stored as an ownership byte (2, records), an Int32 count, then
// per case Kind (byte), Condition (string), Target (Int32).
class TTutorialCaseList : public TKBCollection {
 public:
  TTutorialCaseList();
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  TTutorialCaseItem& Case(int32_t index) const { return *static_cast<TTutorialCaseItem*>(At(index)); }
  void Add(const TTutorialCaseItem& item);
};

class TTutorialData : public THTMLData {
 public:
  explicit TTutorialData(TKBCollection* ownerList = nullptr);

  // FormNo, SlipNo and Row of each entry are stored; its other members are zero.
  std::vector<TFormRef> PageLinks;
  std::string Text1;
  uint8_t Option1 = 0;
  std::string Title;
  TTutorialCaseList Cases;
  int32_t NextPage = 0;
  int16_t Group = -1;  // the group the page walks
  int32_t PanelHeight = 300;
  int32_t HelpContext = -1;  // 0: the focused field's
  uint8_t PageOption = 0;
  std::string Text2;
  std::string OnEnter;  // an expression evaluated when the page opens
  int32_t FormNumber = 0;
  TPageLocation Location;
  int32_t TopicForm = -1;  // negative: none

  std::string GetTitle() const override { return Title; }
  TTutorialCaseList* GetCases() override { return &Cases; }
  int32_t GetNextPage() const override { return NextPage; }
  uint8_t GetPageOption() const override { return PageOption; }

 protected:
  void LoadExtra(TKBFiler& filer) override;
  void SaveExtra(TKBFiler& filer) override;
  void ResetExtra() override;
};
