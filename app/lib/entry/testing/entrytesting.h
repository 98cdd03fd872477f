// Shared by the entry model's tests: the English (United Kingdom) locale
// pinned, and a measurer that gives every character the same width.
#pragma once

#include <gtest/gtest.h>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/entry/measurer.h"
#include "base/language.h"
#include "base/localefmt.h"

inline constexpr std::int32_t kEnglishUK = 2057;

class FixedWidthMeasurer : public ITextMeasurer {
 public:
  explicit FixedWidthMeasurer(std::int32_t charWidth, std::int32_t charHeight = 16)
      : charWidth_(charWidth), charHeight_(charHeight) {}
  std::int32_t TextWidth(std::string_view text) const override {
    return static_cast<std::int32_t>(text.size()) * charWidth_;
  }
  std::int32_t CharHeight() const override { return charHeight_; }
  std::int32_t AverageCharWidth() const override { return charWidth_; }

 private:
  std::int32_t charWidth_;
  std::int32_t charHeight_;
};

class EntryTest : public ::testing::Test {
 protected:
  EntryTest() {
    SetModuleLocaleID(kEnglishUK);
    SetUserLocaleFormats(LocaleFormatsFor(kEnglishUK));
    edit.SetMeasurer(&measurer);
  }

  // A picture field showing Text with the caret at Caret.
  void PictureAt(const std::string& mask, const std::string& text, std::int32_t caret) {
    edit.SetPictureMask(mask);
    edit.SetRawText(text);
    edit.PlaceCaret(caret);
  }

  FixedWidthMeasurer measurer{10};
  TKBEdit edit;
};
