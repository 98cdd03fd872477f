/*
 * Moves what was entered in a field frame into the group that holds the field, and takes it out
 * again. PostFieldEntry sends a variable's text to the evaluator; other entries pass CheckWrite
 * when there is a client, then go to the text, choice or number store picked by the field
 * reference's kind. Each writer sets the flag word first, then the value, and hands back the word
 * as the group then holds it. GiveFieldBack clears the override bit and empties the value along
 * the same route.
 */
#include "app/viewer/view/fieldpost.h"

#include <algorithm>

#include "app/viewer/frames/checkdigit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/writegate.h"
#include "base/numfmt.h"
#include "framework/amount.h"
#include "framework/datamodel.h"
#include "framework/eval/argument.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/eval/mask.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagefield.h"

namespace {

// The only flag bits a post may change; the rest of the word belongs to the group.
constexpr uint32_t kPostedBits = ofaOverride | ofaFormatOverride;

// Compares first characters only: where the viewer's word is "No", both "Yes" and "x" count as
// yes, while "N" and an empty text don't.
bool IsYes(const THTMLViewer& viewer, const std::string& text) {
  const std::string no = viewer.YesNoText(false);
  return !text.empty() && (no.empty() || text[0] != no[0]);
}

// A negative index becomes 0, which EntryHasValue takes as no value.
int32_t ClampedChoice(const TFieldFrame& frame) { return std::max<int32_t>(frame.ChoiceIndex, 0); }

std::string DatePicture(const TFieldFrame& frame) {
  const std::string& picture = frame.Field().Picture;
  return picture.empty() ? kDefaultDatePicture : picture;
}

// A text that doesn't parse gives 0, the same as an empty number. A time of day in the parsed date
// is cut off.
int64_t DateDays(const TFieldFrame& frame) {
  double date = 0;
  int errorPos = -1;
  const int32_t epoch = EpochRule(frame.Field().Definition.Epoch);
  if (ParseDatePicture(frame.Text, DatePicture(frame), epoch, date, errorPos) != 0) return 0;
  return static_cast<int64_t>(date);
}

// Skips everything but digits, so "12 a3" reads as 123.
int32_t DigitsInteger(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return TextToInteger(digits);
}

// The number a number-held field stores for the entry.
Amount NumberValue(const THTMLViewer& viewer, const TFieldFrame& frame) {
  switch (frame.FieldType()) {
    // The amount form is already the value x 10,000 (a percentage's store).
    case kFieldAmount:
    case kFieldNumber:
    case kFieldPercentage:
    case kFieldCodedNumber: return frame.KeptFigure(frame.ParseAmount(frame.Text));
    // Days, years, list codes and yes/no are held as whole units, as the
    // field's text reads them back.
    case kFieldDate: return DateDays(frame) * kAmountScale;
    case kFieldYear:
      return static_cast<Amount>(YearRule(frame.Text, EpochRule(frame.Field().Definition.Epoch))) * kAmountScale;
    case kFieldList:
    case kFieldCharList:
    // Cast before multiplying, so the product is formed as an Amount: choice 3 is held as 3 x
    // kAmountScale.
    case kFieldCodedList: return static_cast<Amount>(ClampedChoice(frame)) * kAmountScale;
    case kFieldYesNo: return IsYes(viewer, frame.Text) ? kAmountScale : 0;
    default: return 0;
  }
}

// Plain whole units here, without the scaling NumberValue applies to the same field types.
int32_t ChoiceValue(const THTMLViewer& viewer, const TFieldFrame& frame) {
  switch (frame.FieldType()) {
    case kFieldNumber:
    case kFieldCodedNumber: return DigitsInteger(frame.Text);
    case kFieldYesNo: return IsYes(viewer, frame.Text) ? 1 : 0;
    default: return ClampedChoice(frame);
  }
}

// The text a text-held field stores: without the picture's literals unless
// the field has none or its format is overridden.
std::string TextValue(const TFieldFrame& frame, uint32_t newFlags) {
  if (!frame.HasPicture() || (newFlags & ofaFormatOverride)) return frame.Text;
  return StripPictureMask(frame.Text, frame.PictureMask(), '_');
}

// Clears as well as sets: an override bit absent from the new flags is removed from the old word,
// while other bits in the new flags are ignored.
uint32_t MergeBits(int32_t old, uint32_t flags) {
  return (static_cast<uint32_t>(old) & ~kPostedBits) | (flags & kPostedBits);
}

uint32_t WriteText(ISingleGroup& group, const TFieldFrame& frame, uint32_t flags, bool value) {
  const int32_t index = frame.FieldRef.Field;
  group.SetTextFlags(index, static_cast<int32_t>(MergeBits(group.GetTextFlags(index), flags)));
  // Needs the merged word written above, since its format override bit decides whether the
  // picture's literals are stripped.
  if (value) group.SetText(index, TextValue(frame, static_cast<uint32_t>(group.GetTextFlags(index))));
  return static_cast<uint32_t>(group.GetTextFlags(index));
}

using TGetFlags = int32_t (ISingleGroup::*)(int32_t);
using TSetFlags = void (ISingleGroup::*)(int32_t, int32_t);

// Number and choice flag words take the override bit alone.
void WriteOverrideBit(ISingleGroup& group, int32_t index, uint32_t flags, TGetFlags get, TSetFlags set) {
  const uint32_t old = static_cast<uint32_t>((group.*get)(index));
  (group.*set)(index, static_cast<int32_t>((old & ~ofaOverride) | (flags & ofaOverride)));
}

uint32_t WriteChoice(const THTMLViewer& viewer, ISingleGroup& group, const TFieldFrame& frame, uint32_t flags,
                     bool value) {
  const int32_t index = frame.FieldRef.Field;
  WriteOverrideBit(group, index, flags, &ISingleGroup::GetChoiceFlags, &ISingleGroup::SetChoiceFlags);
  // The store takes one byte: 300 is held as 255 instead of wrapping round to 44.
  if (value) group.SetChoice(index, static_cast<uint8_t>(std::clamp(ChoiceValue(viewer, frame), 0, 255)));
  return static_cast<uint32_t>(group.GetChoiceFlags(index));
}

uint32_t WriteNumber(const THTMLViewer& viewer, ISingleGroup& group, const TFieldFrame& frame, uint32_t flags,
                     bool value) {
  const int32_t index = frame.FieldRef.Field;
  WriteOverrideBit(group, index, flags, &ISingleGroup::GetNumberFlags, &ISingleGroup::SetNumberFlags);
  if (value) group.SetNumber(index, NumberValue(viewer, frame));
  return static_cast<uint32_t>(group.GetNumberFlags(index));
}

uint32_t FlagsOf(ISingleGroup& group, const TFieldFrame& frame) {
  const int32_t index = frame.FieldRef.Field;
  switch (frame.FieldRef.Kind & kQRefKindMask) {
    case kQRefText: return static_cast<uint32_t>(group.GetTextFlags(index));
    case kQRefChoice: return static_cast<uint32_t>(group.GetChoiceFlags(index));
    default: return static_cast<uint32_t>(group.GetNumberFlags(index));
  }
}

}  // namespace

bool EntryHasValue(const THTMLViewer& viewer, const TFieldFrame& frame, uint32_t flags) {
  // An overridden field counts as filled even when its text is empty, so its group gets created to
  // hold the flag.
  if (flags & kPostedBits) return true;
  const uint8_t type = frame.FieldType();
  switch (frame.FieldRef.Kind & kQRefKindMask) {
    case kQRefText:
      return !(frame.HasPicture() && !(flags & ofaFormatOverride) ? TextValue(frame, flags) : frame.Text).empty();
    case kQRefChoice:
      if (type == kFieldYesNo) return IsYes(viewer, frame.Text);
      if (type == kFieldNumber || type == kFieldCodedNumber) return DigitsInteger(frame.Text) != 0;
      return ClampedChoice(frame) != 0;
    // A typed zero is no value: it creates no group, though it is still written to one that
    // exists.
    default: return NumberValue(viewer, frame) != 0;
  }
}

// True when the stored word carries ffEnteredSinceStart afterwards, or for a variable; false when
// nothing was written.
bool PostFieldEntry(THTMLViewer& viewer, TFieldFrame& frame, uint32_t flags) {
  if (viewer.FieldCodeOption() != fcoNone) return false;
  const THTMLField& field = frame.Field();
  if (field.Definition.Flags & kFieldFlagVariable) {
    if (IClientEvaluator* evaluator = viewer.Evaluator()) {
      TArgument text;
      text.Kind = kArgText;
      text.Text = frame.Text;
      evaluator->SetVariable(field.Expression, text, {});
    }
    // True even without an evaluator, when the text goes nowhere.
    return true;
  }
  const bool editable = frame.CanEdit(flags);
  const bool hasValue = editable && EntryHasValue(viewer, frame, flags);
  ISingleGroup* group = nullptr;
  if (IKBClient* client = viewer.Client()) {
    ISingleGroup* existing = OpenForRead(client, frame.FieldRef);
    // A field that takes no value and keeps its bits writes nothing: its
    // flag word answers without asking the gate (no locked-form warning).
    if (!editable && existing && (FlagsOf(*existing, frame) & kPostedBits) == (flags & kPostedBits))
      return (FlagsOf(*existing, frame) & ffEnteredSinceStart) != 0;
    // A value or the flag bits alone: either way the gate decides, and a
    // group is created only for a value that is not empty.
    const TWriteKind kind = editable ? TWriteKind::Value : TWriteKind::Override;
    // A refusal leaves the group null. An empty entry uses the existing group, so clearing a field
    // works without creating one.
    if (CheckWrite(viewer, {kind, &frame, flags, hasValue}) == TWriteRefusal::None)
      group = hasValue ? client->GetFieldGroup(frame.FieldRef, true) : existing;
  } else {
    // Without a client there is no gate to ask.
    group = viewer.BareGroup();
  }
  // Reached after a refusal, or when an empty entry has no group to go to.
  if (!group) return false;
  if (frame.PlugIn && viewer.Client()) {
    // The plug-in gets local copies, so a change it makes to them reaches neither the frame nor
    // the value stored below.
    std::string text = frame.Text;
    int16_t index = frame.ChoiceIndex;
    frame.PlugIn->SetChoice(viewer.Client(), frame.FieldRef, text, index);
  }
  uint32_t result = 0;
  switch (frame.FieldRef.Kind & kQRefKindMask) {
    // For a field that can't be edited, only the flag bits are written and the stored value stays.
    case kQRefText: result = WriteText(*group, frame, flags, editable); break;
    case kQRefChoice: result = WriteChoice(viewer, *group, frame, flags, editable); break;
    default: result = WriteNumber(viewer, *group, frame, flags, editable); break;
  }
  return (result & ffEnteredSinceStart) != 0;
}

// Returns whether the field was cleared. A group is opened but not created, as a missing one has
// nothing to clear.
bool GiveFieldBack(THTMLViewer& viewer, TFieldFrame& frame) {
  if (viewer.FieldCodeOption() != fcoNone) return false;
  ISingleGroup* group = viewer.BareGroup();
  if (IKBClient* client = viewer.Client()) {
    if (CheckWrite(viewer, {TWriteKind::Override, &frame, frame.FlagWord & ~ofaOverride}) != TWriteRefusal::None)
      return false;
    group = OpenForRead(client, frame.FieldRef);
  }
  if (!group) return false;
  const int32_t index = frame.FieldRef.Field;
  // Starts from the group's own word, not the frame's, so its other bits survive, including a
  // text's format override.
  const auto taken = static_cast<int32_t>(FlagsOf(*group, frame) & ~ofaOverride);
  switch (frame.FieldRef.Kind & kQRefKindMask) {
    case kQRefText:
      group->SetTextFlags(index, taken);
      group->SetText(index, {});
      break;
    case kQRefChoice:
      group->SetChoiceFlags(index, taken);
      group->SetChoice(index, 0);
      break;
    default:
      group->SetNumberFlags(index, taken);
      group->SetNumber(index, 0);
      break;
  }
  return true;
}
