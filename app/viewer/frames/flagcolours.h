// The colour in which the viewer shows each meaning of a field's flag word.
// The rules that decide which meaning shows (the viewer's options, the
// field's entry kind) stay with the frames and the editor; the colours stand
// here once.
#pragma once

#include <cstdint>

#include "app/viewer/frames/fieldframe.h"
#include "framework/module/fieldflags.h"

struct TFlagColour {
  std::int32_t Flag;
  std::int32_t Colour;
};

inline constexpr TFlagColour kFlagColours[] = {
    // The corner mark of a field with a memo or an adding tape.
    {ffAttachment, kFieldShadeGreen},
    // Backgrounds.
    {ffAudited, kFieldShadeAudit},                 // with the passive auditor
    {ffSnapShotDifference, kFieldShadeCompiler},   // with the passive auditor
    {ffCalculatedSinceStart, kFieldShadeChanged},  // with the highlighting of changes
    // Texts (and the status column's marker for ofaOverride and ffMarked).
    {ofaOverride, kFieldTextRed},
    {ffMarked, kFieldTextTeal},
    {ffTransferred, kFieldTextPurple},
    {ofaCarriedForward, kFieldTextPurple},
    {ofaImported, kFieldTextPurple},
    {ffNotChangeable, kFieldTextDarkGreen},
};

// The colour of one flag meaning of the table.
constexpr std::int32_t FlagColour(std::int32_t flag) {
  for (const TFlagColour& entry : kFlagColours)
    if (entry.Flag == flag) return entry.Colour;
  return kFieldTextBlack;
}

// Each meaning has one colour.
constexpr bool EachFlagOnce() {
  for (const TFlagColour& a : kFlagColours) {
    int count = 0;
    for (const TFlagColour& b : kFlagColours) count += a.Flag == b.Flag;
    if (count != 1) return false;
  }
  return true;
}
static_assert(EachFlagOnce());
