// What the one-form print command hands to the print entry: the choices of
// "Print One Form" turned into the 0-based page span (all of a form's pages
// when no range was chosen) and the field-code option of the keys held.
#pragma once

#include <cstdint>

// The pages "Print One Form" offers, 1-based.
inline constexpr std::int16_t kOneFormFirstPage = 1;
inline constexpr std::int16_t kOneFormLastPage = 30;

struct TOneFormChoice {
  int PrinterIndex = -1;
  bool PageRange = false;  // else the entire form
  std::int16_t FromPage = kOneFormFirstPage;
  std::int16_t ToPage = kOneFormFirstPage;
  std::int16_t Copies = 1;
  bool Collate = true;
};

struct TPageSpan {
  std::int16_t From = 0;
  std::int16_t To = 0;
};

// The chosen range less one, or 0 to the last page the dialog offers.
TPageSpan OneFormPages(const TOneFormChoice& choice);
// Every page of a form: what OneFormPages gives without a range.
inline TPageSpan WholeFormPages() { return {0, kOneFormLastPage}; }
// Field codes print in place of values when Shift and Ctrl are both held.
std::uint8_t FieldCodeOptionFor(bool shiftHeld, bool ctrlHeld);
