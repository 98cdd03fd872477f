// The interview's source over the module's interfaces: the sections, pages
// and groups of a form set, and the open return's counts, records,
// evaluator and topic stack.
#pragma once

#include <vector>

#include "app/interview/interviewsource.h"

class IKBClient;
class IKBFile;
class IKBFormSet;
class IKBLanguageSet;

class TClientInterviewSource : public IInterviewSource {
 public:
  // Either may be null; without a client of its own the source works on
  // the file's first client, read whenever it is needed.
  TClientInterviewSource(IKBFormSet* formSet, IKBFile* file, std::int32_t language = 0, IKBClient* client = nullptr)
      : formSet_(formSet), file_(file), client_(client), language_(language) {}

  IKBFormSet* FormSet() const { return formSet_; }
  IKBFile* File() const { return file_; }

  TTutorialSection* Section(std::int32_t number) override;
  std::uint8_t GroupFlags(std::int32_t group) override;
  std::unique_ptr<THTMLData> LoadPage(std::int32_t number, bool interviewPage) override;
  std::int32_t FirstTitleRoot() override;
  std::string EvaluateFormText(const std::string& expression) override;
  bool StartsWithUnknownName(const std::string& text) override;

  bool HasFile() override { return Client() != nullptr; }
  std::int32_t GroupCopyCount(std::int32_t group) override;
  std::int32_t RowCount(std::int32_t group, std::int16_t copy) override;
  std::string RowText(std::int32_t group, std::int16_t copy, std::int32_t row) override;
  void EnsureCopy(std::int32_t group, std::int16_t copy) override;
  void Recalculate() override;
  bool ConditionHolds(const std::string& expression, std::int16_t copy, std::int16_t row) override;
  std::string EvaluateText(const std::string& expression, std::int16_t copy, std::int16_t row,
                           bool* readMissing) override;
  std::int32_t ExecuteStatements(const std::string& statements, std::int16_t copy, std::int16_t row) override;
  std::optional<TSectionRecord> FindSectionRecord(const TInterviewLocation& key) override;
  void SetSectionIncluded(const TInterviewLocation& key) override;
  void SetSectionExpanded(const TInterviewLocation& key, bool expanded) override;
  bool DeleteRow(std::int32_t group, std::int16_t copy, std::int32_t row) override;
  bool CopyHoldsEntries(std::int32_t group, std::int16_t copy) override;
  void DeleteCopy(std::int32_t group, std::int16_t copy) override;
  TTopicStackAbstract* TopicStack() override;

 private:
  IKBClient* Client() const;
  IKBLanguageSet* LanguageSet() const;

  IKBFormSet* formSet_;
  IKBFile* file_;
  IKBClient* client_;
  std::int32_t language_;
};
