#include "app/print/selection/oneformprint.h"

#include "app/viewer/frames/fieldviewer.h"

TPageSpan OneFormPages(const TOneFormChoice& choice) {
  if (!choice.PageRange) return WholeFormPages();
  return {static_cast<std::int16_t>(choice.FromPage - 1), static_cast<std::int16_t>(choice.ToPage - 1)};
}

std::uint8_t FieldCodeOptionFor(bool shiftHeld, bool ctrlHeld) {
  return shiftHeld && ctrlHeld ? fcoFieldCode : fcoNone;
}
