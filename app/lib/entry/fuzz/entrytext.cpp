// The entry model's text routines over arbitrary bytes: the first byte picks
// the input type and options, the second splits a mask from a typed text.
// Whatever is set, laid out, completed or stepped, the text never grows
// beyond MaxLength, and the caret and selection stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/lib/entry/entrycontrol.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireInside(const TKBCustomEdit& edit) {
  const auto length = static_cast<std::int32_t>(edit.GetRawText().size());
  Require(edit.GetRawText().size() <= edit.MaxLength());
  Require(edit.CaretPos() >= 0 && edit.CaretPos() <= length);
  Require(edit.GetSelStart() >= 0 && edit.GetSelStart() <= edit.GetSelEnd() && edit.GetSelEnd() <= length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t choice = data[0];
  const std::size_t split = 2 + data[1] % (size - 1);
  const std::string mask(reinterpret_cast<const char*>(data) + 2, reinterpret_cast<const char*>(data) + split);
  const std::string text(reinterpret_cast<const char*>(data) + split, reinterpret_cast<const char*>(data) + size);

  TKBEdit edit;
  edit.SetTodayFunction([] { return 37716.0; });
  edit.SetEpoch(1900 + choice % 200);
  edit.SetDefaultYear(choice & 1 ? 2003 : 0);
  edit.SetOptions(kDefaultEditOptions | (static_cast<TEditOptions>(choice) << 10));
  edit.SetFixedDecimal(static_cast<std::int8_t>(choice % 7) - 1);
  edit.SetMaxLength(static_cast<std::uint16_t>(1 + choice % 20));
  edit.SetPictureMask(mask);
  edit.SetInputType(static_cast<TInputType>(choice % 6));
  edit.SetText(text);
  RequireInside(edit);
  edit.NormalizeText(true);
  RequireInside(edit);
  edit.ToggleSign();
  RequireInside(edit);
  if (edit.InputType() == itPicture) {
    for (std::int32_t pos = 0; pos <= edit.MaxLength(); ++pos) {
      edit.PlaceCaret(pos);
      char ch = text.empty() ? ' ' : text[static_cast<std::size_t>(pos) % text.size()];
      edit.DatePictureChar(ch);
      RequireInside(edit);
      Require(edit.CompleteSubField(pos, pos % 3) <= edit.MaxLength());
      RequireInside(edit);
    }
    edit.StepDate(43);
    RequireInside(edit);
  }
  return 0;
}
