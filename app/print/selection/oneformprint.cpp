/*
 * Maps the modifier keys to an option; one key alone gives fcoNone.
 */
#include "app/print/selection/oneformprint.h"

#include "app/viewer/frames/fieldviewer.h"

std::uint8_t FieldCodeOptionFor(bool shiftHeld, bool ctrlHeld) {
  return shiftHeld && ctrlHeld ? fcoFieldCode : fcoNone;
}
