// Which forms apply (form conditions) and which are in use.
#include <gtest/gtest.h>

#include "module/client/testing/clientfixture.h"

using namespace clienttest;

namespace {

// Checks how a client decides whether a form applies and whether it is in use, and how form
// records follow inclusion, marking and removal. Tests change the shared fake definitions in place
// and register condition results by name through Define; the client sees each change at its next
// call, so the order of statements within a test matters. An expression name that was not
// registered stands for a condition that fails to evaluate. Every test gets a fresh fixture, so
// nothing carries over.
class FormsTest : public ::testing::Test {
 protected:
  // Defining a name again replaces its function, so a test can flip a result midway. The function
  // receives the copy number the expression is evaluated for.
  void Define(const std::string& expression, std::function<Amount(std::int32_t)> value) {
    file.expressions.values[expression] = std::move(value);
  }
  static std::function<Amount(std::int32_t)> Constant(Amount value) {
    return [value](std::int32_t) { return value; };
  }

  // The declaration order is the construction order: the file is built on the definitions, and the
  // client refers into the file.
  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
};

TEST_F(FormsTest, ConditionOfAPage) {
  EXPECT_EQ(client.GetFormCondition(nullptr, 0), kFormNotApplicable);
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormApplies);  // no condition
  defs.page->ConditionExpression = "COND";
  // An amount of zero means the condition does not hold; Pounds(1) below makes it hold.
  Define("COND", Constant(0));
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormNotApplicable);
  Define("COND", Constant(1));
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormApplies);
  defs.page->ConditionExpression = "UNDEFINED";
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormApplies);  // a failing condition shows the page

  // The condition is still the undefined one, which alone would let the page apply, so the
  // category mask decides here.
  defs.categoryMask = 2;
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormOutsideCategories);
  // The mask -1 has all bits set and lets the page through again, which leaves DataCategories as
  // the reason for the next result.
  defs.categoryMask = -1;
  defs.page->DataCategories = 0;
  EXPECT_EQ(client.GetFormCondition(defs.page, 0), kFormOutsideData);
}

TEST_F(FormsTest, ConditionOfACopy) {
  defs.slip->ConditionExpression = "COPY1";
  Define("COPY1", [](std::int32_t copy) { return copy == 1 ? Pounds(1) : 0; });
  EXPECT_EQ(client.GetFormCondition(defs.slip, 0), kFormNotApplicable);
  EXPECT_EQ(client.GetFormCondition(defs.slip, 1), kFormApplies);
  defs.slip->ConditionExpression = "UNDEFINED";
  EXPECT_EQ(client.GetFormCondition(defs.slip, 1), kFormNotApplicable);  // a failing condition hides a copy
}

TEST_F(FormsTest, WholeMultiCopyFormAppliesWhenNoCopyDoes) {
  // Without a condition: only while there is no copy.
  EXPECT_EQ(client.GetFormCondition(defs.slip, kWholeFormCopy), kFormApplies);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  EXPECT_EQ(client.GetFormCondition(defs.slip, kWholeFormCopy), kFormNotApplicable);

  // With one: the general condition (copy -1) must hold and no copy's.
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  defs.slip->ConditionExpression = "COND";
  Amount general = Pounds(1);
  Amount ofCopy1 = 0;
  // The amounts are captured by reference, so assigning to them below changes the answers without
  // another Define.
  Define("COND", [&](std::int32_t copy) {
    if (copy == -1) return general;
    if (copy == 1) return ofCopy1;
    return Amount{0};
  });
  EXPECT_EQ(client.GetFormCondition(defs.slip, kWholeFormCopy), kFormApplies);
  // One copy whose condition holds is enough to hide the whole form, though the general condition
  // still holds.
  ofCopy1 = Pounds(1);
  EXPECT_EQ(client.GetFormCondition(defs.slip, kWholeFormCopy), kFormNotApplicable);
  ofCopy1 = 0;
  general = 0;
  EXPECT_EQ(client.GetFormCondition(defs.slip, kWholeFormCopy), kFormNotApplicable);
  // The flag skips the general condition: it is still 0 here, and the form applies because neither
  // copy's condition holds.
  defs.slip->Attributes.Flags |= kFormFlagNoConditionForCopyMinus1;
  EXPECT_EQ(client.GetFormCondition(defs.slip, kWholeFormCopy), kFormApplies);
}

TEST_F(FormsTest, ApplicableFormIsTheFirstPlaceWhoseConditionHolds) {
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  // This field stands on two forms, the slip and its summary, and they are tried in that order.
  const TFieldDictionaryItem& text = defs.Field(kSlipGroup, 0, kQRefText);
  EXPECT_EQ(client.FindApplicableForm(&text, 0), kSlipForm);
  defs.slip->ConditionExpression = "NO";
  Define("NO", Constant(0));
  TFormInformationAbstract* def = nullptr;
  EXPECT_EQ(client.FindApplicableForm(&text, def, 0), kSlipSummaryForm);
  EXPECT_EQ(def, defs.summary);
  defs.summary->ConditionExpression = "NO";
  // With both places ruled out the result is -1, and the definition found by the call before must
  // be overwritten with null.
  EXPECT_EQ(client.FindApplicableForm(&text, def, 0), -1);
  EXPECT_EQ(def, nullptr);
}

TEST_F(FormsTest, CopiesInUseByUseExpressionOrBySelection) {
  for (int i = 0; i < 3; ++i) client.AddFormCopy(kSlipCombination, kSourceEntry);
  // Without a use expression the selected copies count: 0 and 2 of the three.
  client.SetFormIncluded(MakeFormRef(kSlipForm, 0, 0), true);
  client.SetFormIncluded(MakeFormRef(kSlipForm, 2, 0), true);
  EXPECT_EQ(client.CountFormCopiesInUse(kSlipForm), 2);

  defs.slip->UseExpression = "USED";
  Define("USED", [](std::int32_t copy) { return copy >= 1 ? Pounds(1) : 0; });
  EXPECT_EQ(client.CountFormCopiesInUse(kSlipForm), 2);
  defs.slip->ConditionExpression = "NOT2";
  // The use expression takes copies 1 and 2, and this condition rules out copy 2, so one remains.
  Define("NOT2", [](std::int32_t copy) { return copy == 2 ? 0 : Pounds(1); });
  EXPECT_EQ(client.CountFormCopiesInUse(kSlipForm), 1);
  defs.slip->UseExpression = "UNDEFINED";
  // Copy 0 is selected and its condition holds, yet nothing counts: a failing use expression does
  // not fall back on the selection.
  EXPECT_EQ(client.CountFormCopiesInUse(kSlipForm), 0);
}

TEST_F(FormsTest, FormInUseByPrintConditionSelectionOrAuditSummary) {
  const TFormRef pageRef = MakeFormRef(kPageForm, 0, 0);
  EXPECT_FALSE(client.IsFormUsed(pageRef));
  client.SetFormIncluded(pageRef, true);
  EXPECT_TRUE(client.IsFormUsed(pageRef));
  defs.page->PrintCondition = "PRINT";
  Define("PRINT", Constant(0));
  // A print condition that does not hold outweighs the selection made above.
  EXPECT_FALSE(client.IsFormUsed(pageRef));

  // A new record for a form never used reads as not used, and is kept.
  EXPECT_FALSE(client.IsFormUsed(MakeFormRef(kSlipSummaryForm, 0, 0)));
  EXPECT_NE(client.FormSelection().Find(kSlipSummaryForm, 0), nullptr);

  defs.summary->Attributes.FormKind = kFormKindMemoSummary;
  EXPECT_FALSE(client.IsFormUsed(MakeFormRef(kSlipSummaryForm, 0, 0)));
  // The memo hangs on a page field, not on the summary, and the summary is not selected: a memo on
  // the client is enough to bring this kind of form into use.
  client.AddAuditText("note", MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber), acMemo);
  EXPECT_TRUE(client.IsFormUsed(MakeFormRef(kSlipSummaryForm, 0, 0)));
}

TEST_F(FormsTest, IncludedFormMarksTheFileModifiedOnlyWhenItChanges) {
  const int before = file.modified;
  client.SetFormIncluded(MakeFormRef(kPageForm, 0, 0), true);
  client.SetFormIncluded(MakeFormRef(kPageForm, 0, 0), true);
  // The second call finds the form already included, so the two calls count as one change.
  EXPECT_EQ(file.modified, before + 1);
  EXPECT_TRUE(client.IsFormIncluded(MakeFormRef(kPageForm, 0, 0), 0x40));
  EXPECT_FALSE(client.IsFormIncluded(MakeFormRef(kPageForm, 0, 0), kFormMarked));
  // Find returns a record here because including the form above created it.
  client.SetFormMarked(client.FormSelection().Find(kPageForm, 0), true);
  EXPECT_TRUE(client.IsFormIncluded(MakeFormRef(kPageForm, 0, 0), kFormMarked));
  // An unknown form gets no record.
  EXPECT_EQ(client.FindFormRecord(MakeFormRef(99, 0, 0), true), nullptr);
}

TEST_F(FormsTest, IncludingByFieldSelectsTheFormAndItsFirstSecondaryPlace) {
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SetFormIncludedByField(MakeQReference(kSlipGroup, 0, 0, 0, kQRefText), true);
  EXPECT_EQ(client.FormSelection().Find(kSlipForm, 0)->Flags, kFormSelected);
  EXPECT_EQ(client.FormSelection().Find(kSlipSummaryForm, 0)->Flags, kFormSelected);
}

TEST_F(FormsTest, RemovingAFormCopyEmptiesItAndDeselectsEveryPlace) {
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SlipCopy(0)->SetNumber(0, Pounds(1));
  client.SlipCopy(1)->SetNumber(0, Pounds(2));
  client.SetFormIncludedByField(MakeQReference(kSlipGroup, 1, 0, 0, kQRefText), true);

  // Only the slip place is named, but the summary place of copy 1 loses its flags too. The copy
  // and both records stay, emptied, and copy 0 keeps its figure.
  client.RemoveForm(MakeFormRef(kSlipForm, 1, 0));

  EXPECT_EQ(client.SlipCopy(1)->GetNumber(0), 0);
  EXPECT_EQ(client.SlipCopy(0)->GetNumber(0), Pounds(1));
  EXPECT_EQ(client.FormSelection().Find(kSlipForm, 1)->Flags, 0);
  EXPECT_EQ(client.FormSelection().Find(kSlipSummaryForm, 1)->Flags, 0);
  EXPECT_EQ(file.recalculations, 1);
}

TEST_F(FormsTest, ResettingAFormClearsItsReviewMarks) {
  const TQReference box = MakeQReference(kPageGroup, 0, 0, 1, kQRefNumber);
  client.SetReviewMark(box, orvQuestion);
  client.ResetFormFlags(MakeFormRef(kPageForm, 0, 0));
  EXPECT_EQ(client.GetReviewMark(box), 0);
  EXPECT_EQ(file.recalculations, 1);
}

TEST_F(FormsTest, PrintStateBySelectionType) {
  const TFormRef pageRef = MakeFormRef(kPageForm, 0, 0);
  // Passing true creates the missing record, so the page ends up marked but not selected.
  client.SetFormMarked(client.FindFormRecord(pageRef, true), true);
  EXPECT_EQ(client.GetFormPrintState(pageRef, -5), kFormApplies);        // marked
  EXPECT_EQ(client.GetFormPrintState(pageRef, -3), kFormNotApplicable);  // not selected
  // Type -1 lets the page through although it is not selected.
  EXPECT_EQ(client.GetFormPrintState(pageRef, -1), kFormApplies);
  defs.page->ConditionExpression = "NO";
  Define("NO", Constant(0));
  // The mark is still set, but the form's own condition comes first.
  EXPECT_EQ(client.GetFormPrintState(pageRef, -5), kFormNotApplicable);
}

}  // namespace
