// Reading the values of check frames and sliders: a check frame is ticked
// when the field holds the value it stands for; a slider shows the field's
// whole units. Reads never create a group.
#include <algorithm>
#include <charconv>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/model/pagefield.h"
#include "base/strutil.h"
#include "framework/amount.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"

namespace {

bool SameTextNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

ISingleGroup* ReadGroup(const TBasicFieldFrame& frame) {
  IKBClient* client = frame.Host.Client();
  return client ? client->GetFieldGroup(frame.FieldRef, false) : frame.Host.BareGroup();
}

}  // namespace

int32_t TCheckFrame::CheckNumber() const {
  const std::string& text = Field().CheckValue;
  if (text.empty()) return 1;
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool TCheckFrame::SameFieldAs(const TBasicFrame& other) const {
  const auto* check = dynamic_cast<const TBasicFieldFrame*>(&other);
  if (!check) return false;
  const THTMLField& mine = Field();
  const THTMLField& theirs = check->Field();
  const bool variable = (mine.Definition.Flags & kFieldFlagVariable) != 0;
  if (variable != ((theirs.Definition.Flags & kFieldFlagVariable) != 0)) return false;
  return variable ? mine.Expression == theirs.Expression : FieldRef == check->FieldRef;
}

void TCheckFrame::LoadData() {
  const uint32_t oldFlags = FlagWord;
  const bool oldTicked = Ticked, oldMissing = RowMissing;
  RowMissing = InMissingRow(Host.Client());
  const THTMLField& field = Field();
  if (field.Definition.Flags & kFieldFlagVariable) {
    IClientEvaluator* evaluator = Host.Evaluator();
    Ticked = evaluator && SameTextNoCase(evaluator->EvaluateText(field.Expression, nullptr), field.CheckValue);
  } else if (ISingleGroup* group = ReadGroup(*this)) {
    const int32_t index = FieldRef.Field;
    switch (QRefValueKind(FieldRef)) {
      case kQRefText:
        FlagWord = static_cast<uint32_t>(group->GetTextFlags(index));
        Ticked = SameTextNoCase(group->GetText(index), field.CheckValue);
        break;
      case kQRefChoice:
        FlagWord = static_cast<uint32_t>(group->GetChoiceFlags(index));
        Ticked = group->GetChoice(index) == CheckNumber();
        break;
      default:
        FlagWord = static_cast<uint32_t>(group->GetNumberFlags(index));
        Ticked = group->GetNumber(index) / kAmountScale == CheckNumber();
        break;
    }
  } else {
    FlagWord = 0;
    Ticked = false;
  }
  if (Parent && (FlagWord != oldFlags || Ticked != oldTicked || RowMissing != oldMissing)) Parent->InvalidateRect(Bounds);
  RefreshDisabledState();
}

int32_t TSliderGeometry::OffsetOf(int32_t v, int32_t width) const {
  if (v >= MaxPosition) return width - ThumbWidth;
  return (width - ThumbWidth) * 100 / (MaxPosition - MinPosition) * (v - MinPosition) / 100;
}

int32_t TSliderGeometry::PositionAt(int32_t x, int32_t width) const {
  const int32_t q = (width - ThumbWidth) * 100 / (MaxPosition - MinPosition);
  if (q <= 0) return MinPosition;  // a track no wider than the thumb has one place
  return Clamp(MinPosition + ((x - ThumbWidth / 2) * 100 + q / 2) / q);
}

void TSliderFrame::LoadData() {
  const int32_t old = Slider.Position;
  if (!(Field().Definition.Flags & kFieldFlagVariable)) {
    ISingleGroup* group = ReadGroup(*this);
    const int32_t index = FieldRef.Field;
    int32_t position = Slider.Position;
    FlagWord = 0;
    if (!group) {
      position = 0;
    } else if (QRefValueKind(FieldRef) == kQRefChoice) {
      FlagWord = static_cast<uint32_t>(group->GetChoiceFlags(index));
      position = group->GetChoice(index);
    } else if (QRefValueKind(FieldRef) == kQRefText) {
      FlagWord = static_cast<uint32_t>(group->GetTextFlags(index));
    } else {
      FlagWord = static_cast<uint32_t>(group->GetNumberFlags(index));
      position = static_cast<int32_t>(group->GetNumber(index) / kAmountScale);
    }
    Slider.Position = Slider.Clamp(position);
  }
  if (Parent && Slider.Position != old) Parent->InvalidateRect(Bounds);
}
