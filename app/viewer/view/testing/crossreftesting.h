// Doubles for cross-references, attachments and plug-in links: a form set
// whose dictionary entries a test sets by field index, a client that
// records the cross-reference searches and answers what a test sets, an
// attachment with a note and a worksheet, and a plug-in that offers links.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/viewer/view/testing/linktesting.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/spreadcalcdata.h"

class TXRefFormSet : public TLinkFormSet {
 public:
  std::map<int16_t, TFieldDictionaryItem> Entries;  // by field index
  TFieldDictionaryItem* FindFieldInfo(const TQReference& ref) override {
    auto it = Entries.find(int16_t{ref.Field});
    return it == Entries.end() ? nullptr : &it->second;
  }
};

class TTestAttachment : public TAttachmentAbstract {
 public:
  std::string Note;
  bool Worksheet = false;
  uint8_t GetFieldRef(TQReference&) override { return 0; }
  std::string GetCaption() override { return {}; }
  void Load(TKBFiler&) override {}
  void Save(TKBFiler&) override {}
  std::string GetNoteText() override { return Note; }
  bool HasWorksheet() override { return Worksheet; }
  const TKBSpreadCalcData* GetWorksheet() override { return Worksheet ? &Tape : nullptr; }
  void SetNoteText(const std::string& note) override { Note = note; }
  uint8_t GetOptionFlags() override { return 0; }
  void SetOptionFlags(uint8_t) override {}
  void SetWorksheet(std::unique_ptr<TKBSpreadCalcData> sheet) override { Worksheet = sheet != nullptr; }
  TKBSpreadCalcData Tape;  // handed out when Worksheet is set
};

class TXRefClient : public TLinkClient {
 public:
  // The list search: the items asked for and its answer.
  std::vector<TLinkedFieldItem> ListItems;
  int32_t ListTarget = -1;
  int16_t ListCopy = 0, ListRow = 0;
  // The form-list search: the copy asked for and its answer.
  int16_t FormListCopy = -9;
  int32_t FormListTarget = -1;
  // Row mapping: the answer is the row asked plus this, or -1 when negative.
  int32_t RowShift = 0;
  std::map<int16_t, TTestAttachment> Attachments;  // by field index
  std::vector<int> Capabilities;

  int32_t FindLinkedGroupOfList(const std::vector<TLinkedFieldItem>& items, const TQReference&, int16_t& row,
                                int16_t& copy) override {
    ListItems = items;
    if (ListTarget < 0) return -1;
    row = ListRow, copy = ListCopy;
    return ListTarget;
  }
  int32_t GetFormGroupIndex(TFieldDictionaryItem*, TFormInformationAbstract*& form, int16_t copy) override {
    FormListCopy = copy;
    form = nullptr;
    return FormListTarget;
  }
  int32_t MapRowIndex(int32_t& row, int32_t first, int32_t, int32_t, TRowMapper*) override {
    return first < 0 || row + RowShift < 0 ? -1 : row + RowShift;
  }
  TAttachmentAbstract* FindAttachment(const TQReference& ref) override {
    auto it = Attachments.find(int16_t{ref.Field});
    return it == Attachments.end() ? nullptr : &it->second;
  }
  void GetCapabilities(TClientCapabilities& set) override {
    for (int element : Capabilities) IncludeCapability(set, element);
  }
};

// Offers Captions as its links (short cut Ctrl+F7 on each) and FormRefs as
// its form references; records the links run.
class TLinkPlugIn : public TFieldPlugIn {
 public:
  std::vector<std::string> Captions;
  TFieldRefs FormRefs;
  std::vector<int32_t> Executed;
  std::vector<TQReference> ExecutedRefs;

  int32_t GetLinkCount(IKBClient*, const TQReference&) override { return static_cast<int32_t>(Captions.size()); }
  void GetLink(IKBClient*, const TQReference&, int32_t index, std::string& caption, int32_t& value, uint16_t& shortCut,
               std::string& hint) override {
    caption = Captions.at(static_cast<std::size_t>(index));
    value = 0;
    shortCut = 0x4000 | 118;
    hint = "hint " + caption;
  }
  void ExecuteLink(IKBClient*, int32_t index, const TQReference& ref) override {
    Executed.push_back(index);
    ExecutedRefs.push_back(ref);
  }
  void GetFormRefs(IKBClient*, int32_t, TFieldRefs& refs) override { refs = FormRefs; }
};
