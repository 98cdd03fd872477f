// The page printer over the page viewer: a page's text and its data
// frames' page numbers printed to PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/viewer/printer/viewerprint.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pageobjects.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Fixture for printing one document: a test adds objects to page in the order they should appear,
// sets OnSystemText if it needs page numbers, then calls PrintAll. The printer is declared after
// the page it is set up with, so it is destroyed first.
class PrintedPage : public ::testing::Test {
 protected:
  PrintedPage() {
    TestWidgetApplication();
    TColorEntry white, black, none;
    std::fill(std::begin(white.Colors), std::end(white.Colors), 0xFFFFFF);
    std::fill(std::begin(black.Colors), std::end(black.Colors), 0);
    std::fill(std::begin(none.Colors), std::end(none.Colors), kNoColor);
    // Entry 0 is overwritten in place, while black and none are appended. Objects name a colour by
    // the index AddColor returns, so both indexes must be stored before Text or PageNumber uses
    // them.
    page.Colors[0] = white;
    black_ = page.AddColor(black);
    none_ = page.AddColor(none);
  }
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    // Ownership is released before the raw pointer goes to AddFormat, so the pointer returned here
    // is for further set-up only and must not be deleted by the test.
    T* raw = object.release();
    page.AddFormat(raw, {});
    return raw;
  }
  void Text(const std::string& text) {
    auto run = std::make_unique<THTMLText>();
    run->Text = text;
    run->Attr = {none_, black_, 0, 0};
    Add(std::move(run));
  }
  THTMLDataFrame* PageNumber() {
    auto data = std::make_unique<THTMLDataFrame>();
    // This number comes back as the kind argument of OnSystemText, which is how the first test
    // gets "kind 1".
    data->SystemText = 1;
    data->ContentWidth = 500;
    data->BackColor = none_;
    data->Attr = {none_, black_, 0, 0};
    return Add(std::move(data));
  }
  // Prints every page of the page to a PDF and answers its text.
  std::string PrintAll() {
    // The temporary home must outlive the pdftotext call in the return statement, because the PDF
    // lies inside it.
    platform::testing::TempHome home;
    TQtPrinterDriver driver(true);
    const QString file = QString::fromStdString((home.Root() / "page.pdf").string());
    driver.SetPdfFileName(file);
    driver.SetPdfResolution(300);
    TKBPrinter pdf(driver);
    pdf.SetPrinterIndex(static_cast<int>(pdf.Printers().size()) - 1);
    pdf.BeginDoc(false);
    printer->SetupPage(pdf, &page, nullptr, nullptr, 0, 0, 0, 0, false, settings);
    for (int32_t i = 0; i < printer->GetPageCount(); ++i) {
      // Sheets are changed only between pages. With two pages, page 0 goes on the sheet already
      // open after BeginDoc, page 1 gets EndPage and NewPage first, and EndDoc finishes the last
      // one.
      if (i > 0) {
        pdf.EndPage();
        pdf.NewPage();
      }
      printer->PrintPage(i, ppAlone, "");
    }
    pdf.EndDoc();
    return Poppler("pdftotext", {file, "-"}).toStdString();
  }

  THTMLData page;
  uint8_t black_ = 0, none_ = 0;
  TPrintPageSettings settings;
  std::unique_ptr<THTMLPrinter> printer = CreateHTMLPrinter();
};

TEST_F(PrintedPage, TextAndThePrintersPageNumberReachThePdf) {
  Text("Pay from this employment");
  PageNumber();
  // The number counts from 1 although PrintPage counts from 0, so PrintPage(0) yields "Page 1".
  // The callback fills text in place and must be set before PrintAll.
  printer->OnSystemText = [](int32_t number, int32_t kind, std::string& text, uint16_t, int32_t) {
    text = "Page " + std::to_string(number) + " kind " + std::to_string(kind);
  };
  const std::string text = PrintAll();
  EXPECT_EQ(printer->GetPageCount(), 1);
  EXPECT_NE(text.find("Pay from this employment"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 1 kind 1"), std::string::npos) << text;
}

TEST_F(PrintedPage, EachPrintedPageGoesOnASheetOfItsOwnWithItsNumber) {
  PageNumber();
  Text("Income");
  auto pageBreak = std::make_unique<THTMLBreak>();
  // A break of kind 3 starts a new printed page, which gives the count of 2 checked below.
  pageBreak->BreakKind = 3;
  Add(std::move(pageBreak));
  PageNumber();
  Text("Reliefs");
  printer->OnSystemText = [](int32_t number, int32_t, std::string& text, uint16_t, int32_t) {
    text = "Sheet " + std::to_string(number);
  };
  const std::string text = PrintAll();
  ASSERT_EQ(printer->GetPageCount(), 2);
  // pdftotext ends each sheet with a form feed.
  const std::size_t feed = text.find('\f');
  ASSERT_NE(feed, std::string::npos) << text;
  // The second part begins with the feed itself: "A\fB\f" splits into "A" and "\fB\f". Searching
  // the halves separately proves which sheet a text landed on.
  const std::string first = text.substr(0, feed), second = text.substr(feed);
  EXPECT_NE(first.find("Sheet 1"), std::string::npos) << text;
  EXPECT_NE(first.find("Income"), std::string::npos) << text;
  EXPECT_NE(second.find("Sheet 2"), std::string::npos) << text;
  EXPECT_NE(second.find("Reliefs"), std::string::npos) << text;
}

// OnSystemText is left unset here, so the data frame has nothing to print while ordinary text must
// still come out.
TEST_F(PrintedPage, WithoutATextProviderThePageNumberStaysEmpty) {
  Text("Employment");
  PageNumber();
  const std::string text = PrintAll();
  EXPECT_NE(text.find("Employment"), std::string::npos) << text;
  EXPECT_EQ(text.find("Page"), std::string::npos) << text;
}

}  // namespace
