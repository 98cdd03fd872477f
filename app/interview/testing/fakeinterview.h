// Tests: a small interview of its own (sections linked into a tree, pages
// made with the page model) over a return of plain counts and records,
// standing in for the form set and the open file.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/interview/interviewsource.h"
#include "framework/datamodel.h"
#include "framework/module/formrecord.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/tutorialdata.h"

namespace interview_testing {

struct FakeGroup {
  std::uint8_t Flags = 0;
  std::int32_t Copies = 1;
  std::map<std::int16_t, std::int32_t> Rows;  // by copy
};

class FakeInterview : public IInterviewSource {
 public:
  // A section under a parent (-1: a root) with its page's cases.
  TTutorialSection& AddSection(std::int32_t number, std::int32_t parent, const std::string& caption,
                               std::int32_t group = -1) {
    auto section = std::make_unique<TTutorialSection>();
    section->Number = number;
    section->SetCaption(caption);
    section->GroupIndex = group;
    if (group >= 0) section->GroupId = static_cast<std::int16_t>(group);
    if (parent >= 0) section->SetParent(sections_.at(parent).get());
    TTutorialSection& added = *section;
    sections_[number] = std::move(section);
    return added;
  }
  // The page of a section: cases (kind, condition, target), its group and
  // whether it asks for entries (and so needs a file).
  TTutorialData& AddPage(std::int32_t number, std::vector<TTutorialCaseItem> cases, std::int16_t group = -1,
                         bool asks = false) {
    auto page = std::make_unique<TTutorialData>();
    page->Title = "'Page " + std::to_string(number) + "'";
    page->Group = group;
    page->Interactive = asks;
    for (const TTutorialCaseItem& item : cases) page->Cases.Add(item);
    TTutorialData& added = *page;
    pages_[number] = std::move(page);
    return added;
  }

  // --- the form set ---
  TTutorialSection* Section(std::int32_t number) override {
    auto found = sections_.find(number);
    return found == sections_.end() ? nullptr : found->second.get();
  }
  std::uint8_t GroupFlags(std::int32_t group) override {
    auto found = Groups.find(group);
    return found == Groups.end() ? 0 : found->second.Flags;
  }
  std::unique_ptr<THTMLData> LoadPage(std::int32_t number, bool interviewPage) override {
    ++PagesLoaded;
    auto found = pages_.find(number);
    if (found == pages_.end()) return nullptr;
    // A copy, as the module hands out a page read anew from its resources.
    auto copy = std::make_unique<TTutorialData>();
    const TTutorialData& page = *found->second;
    copy->Title = page.Title;
    copy->Group = page.Group;
    copy->Interactive = page.Interactive;
    copy->PageOption = page.PageOption;
    copy->OnEnter = page.OnEnter;
    copy->TopicForm = page.TopicForm;
    for (std::int32_t i = 0; i < page.Cases.Count(); ++i) copy->Cases.Add(page.Cases.Case(i));
    if (!interviewPage) return std::make_unique<THTMLData>();
    return copy;
  }
  std::int32_t FirstTitleRoot() override { return FirstTitle; }
  std::string EvaluateFormText(const std::string& expression) override { return Literal(expression); }
  // Every caption is evaluated here, unless a test names it plain.
  bool StartsWithUnknownName(const std::string& text) override { return PlainCaptions.count(text) != 0; }

  // --- the return ---
  bool HasFile() override { return File; }
  std::int32_t GroupCopyCount(std::int32_t group) override {
    if (FailCounts) throw std::runtime_error("evaluator error");
    return Groups.at(group).Copies;
  }
  std::string RowText(std::int32_t, std::int16_t, std::int32_t) override { return {}; }
  std::int32_t RowCount(std::int32_t group, std::int16_t copy) override {
    if (FailCounts) throw std::runtime_error("evaluator error");
    const auto& rows = Groups.at(group).Rows;
    auto found = rows.find(copy);
    return found == rows.end() ? 0 : found->second;
  }
  void EnsureCopy(std::int32_t group, std::int16_t copy) override {
    FakeGroup& g = Groups.at(group);
    if (copy >= g.Copies) g.Copies = copy + 1;
  }
  void Recalculate() override { ++Recalculations; }
  bool ConditionHolds(const std::string& expression, std::int16_t copy, std::int16_t row) override {
    ConditionsAsked.emplace_back(expression, copy, row);
    if (FailingExpressions.count(expression)) throw std::runtime_error("evaluator error");
    return TrueConditions.count(expression) != 0;
  }
  std::string EvaluateText(const std::string& expression, std::int16_t, std::int16_t, bool* readMissing) override {
    if (FailingExpressions.count(expression)) throw std::runtime_error("evaluator error");
    if (readMissing != nullptr) *readMissing = false;
    return Literal(expression);
  }
  std::int32_t ExecuteStatements(const std::string& statements, std::int16_t, std::int16_t) override {
    if (FailingExpressions.count(statements)) throw std::runtime_error("evaluator error");
    Executed.push_back(statements);
    return StatementFlags;
  }
  std::optional<TSectionRecord> FindSectionRecord(const TInterviewLocation& key) override {
    auto found = Records.find(Key(key));
    if (found == Records.end()) return std::nullopt;
    return found->second;
  }
  void SetSectionIncluded(const TInterviewLocation& key) override { Records[Key(key)].Flags |= kFormSelected; }
  void SetSectionExpanded(const TInterviewLocation& key, bool expanded) override {
    std::uint8_t& flags = Records[Key(key)].Flags;
    flags = expanded ? flags | 0x08 : flags & ~0x08;
  }
  bool DeleteRow(std::int32_t group, std::int16_t copy, std::int32_t) override {
    std::int32_t& rows = Groups.at(group).Rows[copy];
    if (rows == 0) return false;
    --rows;
    return true;
  }
  bool CopyHoldsEntries(std::int32_t group, std::int16_t copy) override { return Entered.count({group, copy}) != 0; }
  void DeleteCopy(std::int32_t group, std::int16_t copy) override {
    --Groups.at(group).Copies;
    DeletedCopies.emplace_back(group, copy);
  }
  TTopicStackAbstract* TopicStack() override { return &Stack; }

  // A visited record with these audit categories' bits.
  void Visit(std::int32_t section, std::int16_t copy, std::int16_t row, std::int32_t auditMarks = 0) {
    Records[{section, copy, row}] = {kFormSelected, auditMarks};
  }

  bool File = true;
  bool FailCounts = false;  // the return cannot count copies or rows
  std::int32_t FirstTitle = -1;
  std::map<std::int32_t, FakeGroup> Groups;
  std::set<std::string> TrueConditions;
  // Every condition asked, with its copy and row, in order.
  std::vector<std::tuple<std::string, std::int16_t, std::int16_t>> ConditionsAsked;
  std::set<std::string> FailingExpressions;
  std::set<std::string> PlainCaptions;
  std::int32_t StatementFlags = 0;
  std::vector<std::string> Executed;
  std::int32_t Recalculations = 0;
  std::int32_t PagesLoaded = 0;
  std::map<std::tuple<std::int32_t, std::int16_t, std::int16_t>, TSectionRecord> Records;
  // The copies (group, copy) the user typed into, and those deleted, in order.
  std::set<std::pair<std::int32_t, std::int16_t>> Entered;
  std::vector<std::pair<std::int32_t, std::int16_t>> DeletedCopies;
  TTopicStackAbstract Stack{nullptr};

 private:
  static std::tuple<std::int32_t, std::int16_t, std::int16_t> Key(const TInterviewLocation& l) {
    return {l.Page, l.Copy, l.Row};
  }
  // 'text' as a text expression gives text; anything else stands as it is.
  static std::string Literal(const std::string& expression) {
    if (expression.size() >= 2 && expression.front() == '\'' && expression.back() == '\'')
      return expression.substr(1, expression.size() - 2);
    return expression;
  }

  std::map<std::int32_t, std::unique_ptr<TTutorialSection>> sections_;
  std::map<std::int32_t, std::unique_ptr<TTutorialData>> pages_;
};

}  // namespace interview_testing
