// The pane's tasks for the focused field.
#include <gtest/gtest.h>

#include "app/interview/interviewtasks.h"

namespace {

// Checks how the state of the focused field becomes the pane's list of tasks: which are visible,
// and how their captions are built from the section's nouns and the kind of table.
TEST(InterviewTasks, EachTaskShowsForItsCommandAndTakesTheSectionsNouns) {
  TTaskStates none = InterviewTaskStates({});
  for (const TTaskState& task : none) EXPECT_FALSE(task.Visible);

  TTaskInputs in;
  in.TableRows = true;
  in.AddRow = true;
  in.EntryKindCaption = "asset";
  in.EntryName = "Shares in Acme";
  in.FormKindCaption = "employment";
  in.ReviewMarks = true;
  TTaskStates rows = InterviewTaskStates(in);
  EXPECT_TRUE(rows[itAddRow].Visible);
  EXPECT_EQ(rows[itAddRow].Caption, "Add new row");
  // The table takes a new row at its end, but its rows are not marked editable, so none can be
  // inserted.
  EXPECT_FALSE(rows[itInsertRow].Visible);
  EXPECT_EQ(rows[itAddEntry].Caption, "Add new asset");
  // Adding names the kind of entry, while deleting names the entry itself.
  EXPECT_EQ(rows[itDeleteEntry].Caption, "Delete Shares in Acme");
  EXPECT_EQ(rows[itNewForm].Caption, "Add new employment");
  EXPECT_EQ(rows[itDeleteForm].Caption, "Delete employment");
  EXPECT_TRUE(rows[itMarkProvisional].Visible);
  EXPECT_FALSE(rows[itNoFieldMarking].Visible);

  in = {};
  // In a table laid out by columns the same two row tasks speak of columns.
  in.TableColumns = true;
  in.RowsEditable = true;
  in.ReviewMarks = true;
  in.HasReviewMark = true;
  in.Memo = in.Addition = in.Override = in.AdditionalInformation = true;
  TTaskStates columns = InterviewTaskStates(in);
  EXPECT_EQ(columns[itInsertRow].Caption, "Insert column");
  EXPECT_EQ(columns[itDeleteRow].Caption, "Delete column");
  EXPECT_FALSE(columns[itAddEntry].Visible);
  // A field that already has a mark is offered its removal instead of a new one.
  EXPECT_FALSE(columns[itMarkProvisional].Visible);
  EXPECT_TRUE(columns[itNoFieldMarking].Visible);
  for (TInterviewTask t : {itOverride, itMemo, itAddition, itAdditionalInformation}) {
    EXPECT_TRUE(columns[t].Visible) << t;
    EXPECT_EQ(columns[t].Caption, "") << "keeps its own caption";
  }
}

}  // namespace
