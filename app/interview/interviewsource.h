// What the guided interview reads and changes of the form set and of the
// open return. The pane's rules work over this interface only: the window
// side gives it the form set and file of the main window, tests small
// pages and sections of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class THTMLData;
class TTopicStackAbstract;
class TTutorialSection;

// A place in the interview: a page (its section's number), a copy of the
// section's group and a row of its table. Page -1: none.
struct TInterviewLocation {
  std::int32_t Page = -1;
  std::int16_t Copy = 0;
  std::int16_t Row = 0;
  bool operator==(const TInterviewLocation&) const = default;
};

// What the return keeps of a section's copy and row: its selection flags
// and the audit categories that concern it.
struct TSectionRecord {
  std::uint8_t Flags = 0;
  std::int32_t AuditMarks = 0;
};

class IInterviewSource {
 public:
  virtual ~IInterviewSource() = default;

  // --- the form set ---
  // The interview section of a number; null for a form or no definition.
  virtual TTutorialSection* Section(std::int32_t number) = 0;
  // The group's flags (kGroupHasRows, kGroupHasCopies); 0 for -1.
  virtual std::uint8_t GroupFlags(std::int32_t group) = 0;
  // The page of the number: an interview page or a plain form page; null
  // when the module has none. Raises the reader's error for a damaged one.
  virtual std::unique_ptr<THTMLData> LoadPage(std::int32_t number, bool interviewPage) = 0;
  // The root section of the first interview title of the primary language;
  // -1 when none.
  virtual std::int32_t FirstTitleRoot() = 0;
  // An expression evaluated without a return (the form set's evaluator).
  virtual std::string EvaluateFormText(const std::string& expression) = 0;
  // True when the text begins with a name the evaluator would look up and
  // not find (neither an operator word, a function, a variable, an alias,
  // a group nor a form's box code): evaluating it could only raise at that
  // name, so it is a plain caption. The return's evaluator while HasFile,
  // else the form set's; never raises.
  virtual bool StartsWithUnknownName(const std::string& text) = 0;

  // --- the open return (asked only while HasFile) ---
  virtual bool HasFile() = 0;
  virtual std::int32_t GroupCopyCount(std::int32_t group) = 0;
  virtual std::int32_t RowCount(std::int32_t group, std::int16_t copy) = 0;
  // The row's first text, which names it (a disposal's asset); empty when
  // the row or its text is missing.
  virtual std::string RowText(std::int32_t group, std::int16_t copy, std::int32_t row) = 0;
  virtual void EnsureCopy(std::int32_t group, std::int16_t copy) = 0;
  virtual void Recalculate() = 0;
  // Each raises the evaluator's error; the copy and row override the
  // expression's own.
  virtual bool ConditionHolds(const std::string& expression, std::int16_t copy, std::int16_t row) = 0;
  // ReadMissing: the expression read a field the return does not hold.
  virtual std::string EvaluateText(const std::string& expression, std::int16_t copy, std::int16_t row,
                                   bool* readMissing) = 0;
  // Runs the statements; the flag words of the fields they wrote, ORed.
  virtual std::int32_t ExecuteStatements(const std::string& statements, std::int16_t copy, std::int16_t row) = 0;
  virtual std::optional<TSectionRecord> FindSectionRecord(const TInterviewLocation& key) = 0;
  virtual void SetSectionIncluded(const TInterviewLocation& key) = 0;
  // Sets or clears the record's expanded bit (the record is made when missing).
  virtual void SetSectionExpanded(const TInterviewLocation& key, bool expanded) = 0;
  virtual bool DeleteRow(std::int32_t group, std::int16_t copy, std::int32_t row) = 0;
  // Whether the user put anything into the copy: a value the calculation did
  // not write, an override, an attachment or a review mark, in any group of
  // the group's copy family.
  virtual bool CopyHoldsEntries(std::int32_t group, std::int16_t copy) = 0;
  // Deletes the copy of the group's copy family and recalculates.
  virtual void DeleteCopy(std::int32_t group, std::int16_t copy) = 0;
  // The return's topic stack (the client owns it).
  virtual TTopicStackAbstract* TopicStack() = 0;
};
