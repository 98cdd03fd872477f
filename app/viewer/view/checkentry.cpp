/*
 * Carries a changed tick or slider position from the frame on the page to the field's stored
 * value. ToggleCheck picks the new tick and flag word and hands them to SetChecked, which passes
 * the gate and the plug-in before it changes the frame, its siblings and then the stored value
 * through PostCheck. SliderCommand turns an arrow into a target for SetSliderPosition, which
 * writes through PostSlider. Both writers take the value from the frame itself, so the frame must
 * be updated before they are called.
 */
#include "app/viewer/view/checkentry.h"

#include <string>

#include "app/lib/entry/commands.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/writegate.h"
#include "framework/amount.h"
#include "framework/datamodel.h"
#include "framework/eval/argument.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagefield.h"

namespace {

// The override bit of flags over the other bits of the stored word.
int32_t WithOverride(int32_t stored, uint32_t flags) {
  // Clearing the bit first lets flags switch the override off as well as on; the other stored bits
  // stay as they were.
  return static_cast<int32_t>((static_cast<uint32_t>(stored) & ~ofaOverride) | (flags & ofaOverride));
}

// Writes the frame's value: CheckValue when ticked, else empty (a number
// or choice: that integer, or 0/1 when empty). Answers the flag word read back.
uint32_t WriteCheck(ISingleGroup& group, const TCheckFrame& frame, uint32_t flags) {
  const std::string text = frame.Ticked ? frame.Field().CheckValue : std::string();
  // Unticked gives 0, ticked without a check value gives 1, and CheckNumber is asked only when
  // there is a check value to turn into a number.
  const int32_t number = text.empty() ? (frame.Ticked ? 1 : 0) : frame.CheckNumber();
  const int32_t index = frame.FieldRef.Field;
  switch (QRefValueKind(frame.FieldRef)) {
    case kQRefText:
      group.SetTextFlags(index, WithOverride(group.GetTextFlags(index), flags));
      group.SetText(index, text);
      // Read back after the write rather than taken from flags, since the caller looks for the
      // entered bit in the stored word.
      return static_cast<uint32_t>(group.GetTextFlags(index));
    case kQRefChoice:
      group.SetChoiceFlags(index, WithOverride(group.GetChoiceFlags(index), flags));
      // A choice is kept in one byte, so check values of choice fields have to lie within 0 to
      // 255.
      group.SetChoice(index, static_cast<uint8_t>(number));
      return static_cast<uint32_t>(group.GetChoiceFlags(index));
    default:
      group.SetNumberFlags(index, WithOverride(group.GetNumberFlags(index), flags));
      group.SetNumber(index, Amount{number} * kAmountScale);
      return static_cast<uint32_t>(group.GetNumberFlags(index));
  }
}

TCheckResult PostCheck(THTMLViewer& viewer, TCheckFrame& frame, uint32_t flags) {
  TCheckResult result;
  const THTMLField& field = frame.Field();
  // A variable field takes this way out: its value goes to the evaluator as text, no group is
  // opened, and Entered stays false.
  if (field.Definition.Flags & kFieldFlagVariable) {
    if (CheckWrite(viewer, {TWriteKind::Form, nullptr, 0}) != TWriteRefusal::None) return result;
    if (IClientEvaluator* evaluator = viewer.Evaluator())
      evaluator->AddTextVariable(field.Expression, frame.Ticked ? field.CheckValue : std::string(), "");
    result.Changed = true;
    return result;
  }
  ISingleGroup* group = OpenForWrite(viewer, {TWriteKind::Value, &frame, flags, frame.Ticked}, frame.FieldRef);
  // Without a group nothing is stored, and the result says so by leaving Changed false.
  if (!group) return result;
  result.Changed = true;
  result.Entered = (WriteCheck(*group, frame, flags) & ffEnteredSinceStart) != 0;
  // The mark is cleared only when the stored word shows an entered value and the option is on.
  if (result.Entered && viewer.HasOption(voAutoClearReviewMarks)) viewer.Client()->SetReviewMark(frame.FieldRef, 0);
  frame.LoadData();
  return result;
}

// Asks the field's plug-in about the new value; true when its message refuses it.
bool PlugInRefuses(THTMLViewer& viewer, const TCheckFrame& frame, bool ticked, TCheckResult& result) {
  // Without a plug-in the result is left untouched, so Validated stays false and the caller can
  // tell "not asked" from "accepted".
  if (!frame.PlugIn) return false;
  const Amount value = ticked ? Amount{frame.CheckNumber()} * kAmountScale : 0;
  result.Validated = true;
  frame.PlugIn->Validate(viewer.Client(), frame.FieldRef, result.Message, NumberArgument(value));
  return !result.Message.empty();
}

// The frames of the same field hear the change: a newly ticked frame clears the others' ticks.
void TellSiblings(THTMLViewer& viewer, const TCheckFrame& sender, bool ticked) {
  for (TBasicFrame* member : viewer.CursorMatrix) {
    // The matrix holds frames of other types too; those fail the cast and are skipped.
    auto* check = dynamic_cast<TCheckFrame*>(member);
    if (!check || check == &sender || !sender.SameFieldAs(*check)) continue;
    // Only the tick on the page is cleared. The frames share one field, so the sender's own write
    // replaces the stored value. When the sender loses its tick, the others keep theirs and are
    // just repainted.
    if (ticked) check->Ticked = false;
    if (check->Parent) check->Parent->InvalidateRect(check->Bounds);
  }
}

TCheckResult PostSlider(THTMLViewer& viewer, TSliderFrame& slider) {
  TCheckResult result;
  if (slider.Field().Definition.Flags & kFieldFlagVariable) return result;
  // Position 0 counts as no value for the gate, the same test SetSliderPosition makes.
  const bool hasValue = slider.Slider.Position != 0;
  ISingleGroup* group = OpenForWrite(viewer, {TWriteKind::Value, &slider, slider.FlagWord, hasValue}, slider.FieldRef);
  if (!group) return result;
  const int32_t index = slider.FieldRef.Field;
  uint32_t flags = 0;
  switch (QRefValueKind(slider.FieldRef)) {
    case kQRefChoice:
      group->SetChoice(index, static_cast<uint8_t>(slider.Slider.Position));
      flags = static_cast<uint32_t>(group->GetChoiceFlags(index));
      break;
    // Leaves before Changed is set, as nothing has been written.
    case kQRefText: return result;  // a slider shows numbers and choices only
    default:
      group->SetNumber(index, Amount{slider.Slider.Position} * kAmountScale);
      flags = static_cast<uint32_t>(group->GetNumberFlags(index));
      break;
  }
  result.Changed = true;
  result.Entered = (flags & ffEnteredSinceStart) != 0;
  if (slider.Parent) slider.Parent->InvalidateRect(slider.Bounds);
  return result;
}

}  // namespace

TCheckResult ToggleCheck(THTMLViewer& viewer, TCheckFrame& frame) {
  if (frame.IsDisabled()) return {};
  uint32_t flags = frame.FlagWord;
  bool overridden = false;
  // The bit is added to the local copy only, so a refusal further down leaves the frame's own flag
  // word as it was.
  if (viewer.HasOption(voAutomaticOverride) && frame.CanOverride() && !(flags & ofaOverride)) {
    flags |= ofaOverride;
    overridden = true;
  }
  // The gate warns of a locked form and judges the field's rules with the flags as they will be.
  const bool ticked = frame.CheckStyle == 1 ? true : !frame.Ticked;
  // SetChecked asks the gate again, but it returns early when the tick would not change. Asking
  // here means that a click on a radio button already ticked still meets the gate.
  if (CheckWrite(viewer, {TWriteKind::Value, &frame, flags, ticked}) != TWriteRefusal::None) return {};
  TCheckResult result = SetChecked(viewer, frame, ticked, flags);
  // Reported only for a value that was written: if the plug-in refuses, or the tick was already
  // there, the caller has no override to sound.
  result.Overridden = overridden && result.Changed;
  return result;
}

TCheckResult SetChecked(THTMLViewer& viewer, TCheckFrame& frame, bool ticked, uint32_t flags) {
  if (frame.Ticked == ticked) return {};
  if (CheckWrite(viewer, {TWriteKind::Value, &frame, flags, ticked}) != TWriteRefusal::None) return {};
  TCheckResult validation;
  // Asked before the frame or its siblings change, so a refusal leaves every tick in place and
  // returns the message with Changed false.
  if (PlugInRefuses(viewer, frame, ticked, validation)) return validation;
  // Set before PostCheck, which reads the value to write from this member.
  frame.Ticked = ticked;
  TellSiblings(viewer, frame, ticked);
  TCheckResult result = PostCheck(viewer, frame, flags);
  // PostCheck starts a fresh result, so this mark has to be carried over. The message needs no
  // copy: it is empty whenever the code gets here.
  result.Validated = validation.Validated;
  return result;
}

TCheckResult SetSliderPosition(THTMLViewer& viewer, TSliderFrame& slider, int32_t v) {
  // Clamped before the comparison, so a step past the end comes back to the current position and
  // writes nothing.
  v = slider.Slider.Clamp(v);
  if (v == slider.Slider.Position) return {};
  if (CheckWrite(viewer, {TWriteKind::Value, &slider, slider.FlagWord, v != 0}) != TWriteRefusal::None) return {};
  slider.Slider.Position = v;
  return PostSlider(viewer, slider);
}

// Answers true for either arrow even when the slider could not move, so the command counts as
// consumed at the ends as well. For other commands result is left alone. With a step of 5 at
// position 20, left asks for 15 and right for 25.
bool SliderCommand(THTMLViewer& viewer, TSliderFrame& slider, int32_t command, TCheckResult& result) {
  if (command != cmd::kLeft && command != cmd::kRight) return false;
  const int32_t step = command == cmd::kLeft ? -slider.Slider.Step : slider.Slider.Step;
  result = SetSliderPosition(viewer, slider, slider.Slider.Position + step);
  return true;
}
