// An embedded form page: read from the module resource the element names,
// laid out for the page width at the foot of the page, and drawn with it.
#include <gtest/gtest.h>
#include <memory>

#include "app/print/schedule/qt/rsiembedded.h"
#include "app/print/schedule/qt/testing/rsitesting.h"
#include "framework/pageformat/pageobjects.h"

namespace {

// A page holding one line of text.
std::vector<std::uint8_t> TextPage(const std::string& text) {
  // Builds the page in memory and saves it through a filer, so the bytes have the form that the
  // renderer loads from a module resource. Color indexes come from AddColor because the text run
  // refers to colors by index.
  THTMLData page;
  TColorEntry white, black, none;
  std::fill(std::begin(white.Colors), std::end(white.Colors), 0xFFFFFF);
  std::fill(std::begin(black.Colors), std::end(black.Colors), 0);
  std::fill(std::begin(none.Colors), std::end(none.Colors), kNoColor);
  page.Colors[0] = white;
  const std::uint8_t blackIndex = page.AddColor(black);
  const std::uint8_t noneIndex = page.AddColor(none);
  auto run = std::make_unique<THTMLText>();
  run->Text = text;
  run->Attr = {noneIndex, blackIndex, 0, 0};
  page.AddFormat(run.release(), {});
  TKBFiler filer(std::make_unique<TMemoryStream>());
  page.Save(filer);
  // The cast is valid because the filer was given a TMemoryStream above. The bytes are returned by
  // value, as the stream ends with the filer.
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

TRSIElement Embedded(std::int32_t resource) {
  TRSIElement element;
  element.ElementType = kRSIEmbeddedPage;
  element.SetP(resource);
  return element;
}

class RSIEmbedded : public RSIRenderTest {};

TEST_F(RSIEmbedded, PageFromTheNamedResourceSitsAtTheFootOfThePage) {
  // The element's number 412 is looked up as the resource name "412".
  formSet.Resources["412"] = TextPage("Certification of the return");
  const std::string text = PdfText(Page(kRSILayoutSchedule, {TextElement(kRSIPageBreak, ""), Embedded(412)}));
  const auto pages = OfKind(kRSIKindEmbeddedPage);
  ASSERT_EQ(pages.size(), 1u);
  const TRSIPrintElement& page = *pages[0];
  ASSERT_TRUE(page.Viewer);
  // PdfText leaves the origin at the last page drawn, a shift of 2700 for two pages, so the
  // expected bottom is 5400 - 70 - 2700 = 2630.
  EXPECT_EQ(page.Rect.Bottom, 2 * 2700 - 70 - render.OriginShift()) << "70 units above the second page's bottom";
  EXPECT_GT(page.Rect.Height(), 0);
  EXPECT_NE(text.find("Certification of the return"), std::string::npos) << text;
}

TEST_F(RSIEmbedded, MissingResourceIsTheFormSetsError) {
  // Resources is empty, so the form set throws for "7", and Build must let that error through
  // instead of leaving the page out.
  render.SetFormData(Page(kRSILayoutSchedule, {Embedded(7)}));
  EXPECT_THROW(render.Build(&device_), EResNotFound);
}

}  // namespace
