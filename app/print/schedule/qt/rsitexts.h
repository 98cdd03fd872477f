// The fixed texts of schedule page headers and footers, in English or in
// French (Canada) by the form definition's language.
#pragma once

#include <cstdint>

struct TRSITexts {
  const char* Title;
  const char* NameLabel;
  const char* BusinessNumberLabel;
  const char* YearEndLabel;
  const char* PersonalNumberLabel;
  const char* Footer;  // module string, page number, page count
};

const TRSITexts& RSITexts(std::int32_t languageId);
