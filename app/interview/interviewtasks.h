// The pane's task list: which of its thirteen editing tasks show for the
// focused field, and their captions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/module/fieldflags.h"

enum TInterviewTask : std::int32_t {
  itAddRow = 0,
  itInsertRow,
  itDeleteRow,
  itAddEntry,
  itDeleteEntry,
  itNewForm,
  itDeleteForm,
  itOverride,
  itMemo,
  itAddition,
  itAdditionalInformation,
  itMarkProvisional,
  itNoFieldMarking,
  kInterviewTaskCount
};

// The review mark the marking task sets on a provisional figure (the other
// marking task clears the mark: orvNoMarking).
inline constexpr std::int32_t kReviewMarkProvisional = orvQuestion;

// What the focused field allows (from its viewer's command state) and the
// captions of the page's section.
struct TTaskInputs {
  bool TableRows = false;
  bool TableColumns = false;
  bool AddRow = false;
  bool RowsEditable = false;
  bool Override = false;
  bool Memo = false;
  bool Addition = false;
  bool AdditionalInformation = false;
  bool ReviewMarks = false;
  bool HasReviewMark = false;
  std::string EntryKindCaption;
  std::string EntryName;
  std::string FormKindCaption;
};

struct TTaskState {
  bool Visible = false;
  std::string Caption;  // empty: the item keeps its own
};

using TTaskStates = std::array<TTaskState, kInterviewTaskCount>;

// The question before an entry or a copy is deleted: "Delete business 2
// (Self-employment: Smith Plumbing)?"; the name in brackets only when there
// is one that says more than the kind.
std::string DeleteCopyQuestion(const std::string& kind, std::int32_t number, const std::string& name);
// Whether a name is empty or only repeats the kind ("Asset disposal").
bool NamesOnlyTheKind(const std::string& name, const std::string& kind);

// The items' captions as the list is made, all hidden.
const char* InitialTaskCaption(std::int32_t task);
TTaskStates InterviewTaskStates(const TTaskInputs& in);
