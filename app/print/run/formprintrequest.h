// One form to print, from the command that asks for it to the print run:
// the form and copy at a place with its view flags, the field-code option,
// the printer, the pages from 0 and the copies. Every one-form print (Form
// > Print, the interview's and the audit's Print, a form another program
// asks for) is one of these, filled in by the command and the "Print One
// Form" dialog and printed as it stands.
#pragma once

#include <cstdint>

// The pages "Print One Form" offers, 1-based; a whole form prints pages 0
// to kOneFormLastPage.
inline constexpr std::int16_t kOneFormFirstPage = 1;
inline constexpr std::int16_t kOneFormLastPage = 30;

// The printer index that chooses no printer: each form prints on the
// printer of its category.
inline constexpr std::int16_t kCategoryPrinters = -1;

struct TFormPrintRequest {
  std::int32_t FormNumber = 0;
  std::int16_t Copy = 0;
  std::uint8_t ViewFlags = 0;
  // fcoFieldCode prints the field codes in place of the values.
  std::uint8_t FieldCodeOption = 0;
  std::int16_t PrinterIndex = kCategoryPrinters;
  // The pages from 0; by default the whole form.
  std::int16_t PageFrom = 0;
  std::int16_t PageTo = kOneFormLastPage;
  std::int16_t Copies = 1;
};
