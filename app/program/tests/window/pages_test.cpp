// Pages as the forms window shows them: the capital gains disposals page
// with its tables under their heading, whole captions in its cells, still
// drawn after a scroll, and the main return's list of the supplementary
// pages filled in under its heading, as printed.
#include <QPoint>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa108mastertable.h"

namespace {

using namespace shellwindowtest;
namespace disposals = fields::SA108MasterTable;

struct TDisposal {
  const char* Description;
  std::uint8_t Kind;  // the type of disposal's code
};

// A dozen disposals, each kind among them (the longest captions of the
// list too): the first table then no longer fits what is left of a page
// under the third one.
const std::vector<TDisposal> kDisposals = {
    {"Family company", 1}, {"Flat", 2}, {"Painting", 3}, {"Bank shares", 4}, {"Trust", 5},  {"Car park", 2},
    {"Oil shares", 4},     {"Vase", 3}, {"Cottage", 2},  {"Loan notes", 1},  {"Garage", 2}, {"Stamps", 3},
};

class PagesOnScreen : public ReturnWindow {
 protected:
  // A new return with the disposals typed in, and the page of the form in front.
  THTMLBrowser& ShowForm(std::int16_t form, const std::vector<TDisposal>& rows) {
    TFrmFiscora2003Main& window = Start({});
    IKBModule* module = window.Manager().GetCurrentModule(0).Get();
    EXPECT_NE(module, nullptr) << window.ModuleLoadError();
    EXPECT_TRUE(window.Commands().NewReturn(module));
    IKBFile& file = *window.File().Get();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const auto r = static_cast<std::int16_t>(row);
      EXPECT_TRUE(file.GetClient()->InsertRow(disposals::kShape.Index, 0, r));
      file.SetFieldByCode(0, "SA108MasterTable", Variant::FromString(rows[row].Description), kQRefText,
                          disposals::kDescriptionOfTheAssetText, r, 0);
      file.SetFieldByCode(0, "SA108MasterTable", Variant::FromUInt8(rows[row].Kind), kQRefChoice,
                          disposals::kTypeOfDisposalChoice, r, 0);
    }
    file.Recalculate();
    TPagePosition position;
    position.FormNo = form;
    EXPECT_TRUE(window.Tabs().OpenForm(position, kOpenToFront | kOpenFocus));
    auto* view = dynamic_cast<TBrowserTabView*>(window.Tabs().FrontView());
    EXPECT_NE(view, nullptr);
    Settle();
    return view->Browser();
  }

  // The entry frame of a field of the page (row 0 of a table).
  static TFieldFrame* Field(THTMLBrowser& browser, std::int32_t group, std::uint8_t kind, std::int16_t field) {
    for (TBasicFrame* frame : browser.Viewer().CursorMatrix) {
      auto* f = dynamic_cast<TFieldFrame*>(frame);
      if (f != nullptr && f->FieldRef.Form == group && (f->FieldRef.Kind & 3) == kind && f->FieldRef.Field == field &&
          f->FieldRef.Row == 0)
        return f;
    }
    return nullptr;
  }

  // The page's tables and boxes stand in the order the page gives them:
  // nothing that follows an object on the page is drawn above it.
  static void ExpectPageOrder(THTMLBrowser& browser) {
    std::vector<const TBasicFrame*> frames;
    for (const auto& child : browser.Viewer().Children) frames.push_back(child.get());
    std::sort(frames.begin(), frames.end(),
              [](const TBasicFrame* a, const TBasicFrame* b) { return a->ObjectIndex < b->ObjectIndex; });
    for (std::size_t i = 1; i < frames.size(); ++i)
      EXPECT_GE(frames[i]->Bounds.Top, frames[i - 1]->Bounds.Bottom)
          << "page object " << frames[i]->ObjectIndex << " stands above object " << frames[i - 1]->ObjectIndex;
  }

  // Turns the mouse wheel over the page, a notch at a time (negative: down).
  static void Wheel(THTMLBrowser& browser, int notches) {
    QWidget* page = browser.viewport();
    const QPoint at(page->width() / 2, page->height() / 2);
    const int step = notches < 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(page, &wheel);
      Settle();
    }
  }
};

constexpr std::int16_t kDisposalsPage = disposals::kForm;

// The disposals table stands right under the page's heading, every later
// table below it, and each kind of disposal shows its whole caption.
TEST_F(PagesOnScreen, TheDisposalsPageShowsItsTablesUnderTheHeadingWithWholeCaptions) {
  THTMLBrowser& browser = ShowForm(kDisposalsPage, kDisposals);
  TFieldFrame* first = Field(browser, disposals::kShape.Index, kQRefText, disposals::kDescriptionOfTheAssetText);
  ASSERT_NE(first, nullptr);
  EXPECT_LT(first->BoxPageRect().Bottom, browser.viewport()->height()) << "the first disposal is in view";
  ExpectPageOrder(browser);
  ExpectLooksLikeReference(browser, "app/program/tests/window/disposalspage.png");
}

// Turned down past the first table and back, the page is drawn as before.
TEST_F(PagesOnScreen, TheDisposalsTableStaysDrawnAfterAScroll) {
  THTMLBrowser& browser = ShowForm(kDisposalsPage, kDisposals);
  Wheel(browser, -12);
  ASSERT_GT(browser.verticalScrollBar()->value(), 0) << "the page scrolled";
  ExpectLooksLikeReference(browser, "app/program/tests/window/disposalspagescrolled.png");
  Wheel(browser, 12);
  EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
  ExpectLooksLikeReference(browser, "app/program/tests/window/disposalspage.png");
}

// The main return's list of the supplementary pages filled in stands under
// its heading, before the next question.
TEST_F(PagesOnScreen, TheMainReturnListsTheSupplementaryPagesUnderTheirHeading) {
  THTMLBrowser& browser = ShowForm(fields::SA100::kForm, {});
  ExpectPageOrder(browser);
  TFieldFrame* employment =
      Field(browser, fields::SA100::kShape.Index, kQRefChoice, fields::SA100::kEmploymentPagesChoice);
  ASSERT_NE(employment, nullptr);
  // The heading sits a line above the list's first box.
  const TFrameRect box = employment->BoxPageRect();
  browser.ScrollTo(0, box.Top - 3 * (box.Bottom - box.Top));
  Settle();
  ExpectLooksLikeReference(browser, "app/program/tests/window/supplementarypages.png");
}

}  // namespace
