/*
 * Turns the focused field's abilities and the section's captions into a visibility and a caption
 * for each task, and words the question asked before a deletion. Nothing is kept between calls:
 * the whole list is worked out afresh from its inputs. Task captions and the question are joined
 * by the same small helper, a verb pattern followed by a word.
 */
#include "app/interview/interviewtasks.h"

#include <string>

#include "base/strutil.h"

namespace {

// Indexed by TInterviewTask, so the order must follow that enum; a task added there without a
// caption here would leave a null pointer at the end.
constexpr const char* kInitialCaptions[kInterviewTaskCount] = {"Add row",
                                                               "Insert row",
                                                               "Delete row",
                                                               "Add new",
                                                               "Delete",
                                                               "Add new",
                                                               "Delete",
                                                               "Override",
                                                               "Memo",
                                                               "Addition",
                                                               "Enter additional information ",
                                                               "Mark as provisional",
                                                               "No field marking"};

std::string With(const char* pattern, const std::string& word) { return std::string(pattern) + " " + word; }

}  // namespace

bool NamesOnlyTheKind(const std::string& name, const std::string& kind) {
  // Case is ignored for ASCII letters, so "ASSET DISPOSAL" only repeats "Asset disposal".
  return name.empty() || AsciiUpperCase(name) == AsciiUpperCase(kind);
}

std::string DeleteCopyQuestion(const std::string& kind, std::int32_t number, const std::string& name) {
  std::string question = With("Delete", kind) + " " + std::to_string(number);
  // A name that only repeats the kind says nothing more.
  if (!NamesOnlyTheKind(name, kind)) question += " (" + name + ")";
  return question + "?";
}

const char* InitialTaskCaption(std::int32_t task) {
  return task >= 0 && task < kInterviewTaskCount ? kInitialCaptions[task] : "";
}

TTaskStates InterviewTaskStates(const TTaskInputs& in) {
  TTaskStates out;
  // Rows win when both flags are set.
  const std::string tableWord = in.TableRows ? "row" : in.TableColumns ? "column" : "";
  out[itAddRow] = {in.AddRow, With("Add new", tableWord)};
  out[itInsertRow] = {in.RowsEditable, With("Insert", tableWord)};
  out[itDeleteRow] = {in.RowsEditable, With("Delete", tableWord)};
  const bool entries = !in.EntryKindCaption.empty();
  out[itAddEntry] = {entries, With("Add new", in.EntryKindCaption)};
  // Shown by the kind's caption, but worded with the entry's name.
  out[itDeleteEntry] = {entries, With("Delete", in.EntryName)};
  const bool forms = !in.FormKindCaption.empty();
  out[itNewForm] = {forms, With("Add new", in.FormKindCaption)};
  out[itDeleteForm] = {forms, With("Delete", in.FormKindCaption)};
  // From here on only the visibility is set; the empty caption lets the item keep its own.
  out[itOverride].Visible = in.Override;
  out[itMemo].Visible = in.Memo;
  out[itAddition].Visible = in.Addition;
  out[itAdditionalInformation].Visible = in.AdditionalInformation;
  // At most one of the two marking tasks shows: HasReviewMark picks between setting and clearing.
  out[itMarkProvisional].Visible = in.ReviewMarks && !in.HasReviewMark;
  out[itNoFieldMarking].Visible = in.ReviewMarks && in.HasReviewMark;
  return out;
}
