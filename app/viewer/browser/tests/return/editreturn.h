// The browser over a page of the calculation module's new return, shown in
// a window, with the in-place editor driven by QTest: the fixture of the
// tests that type into a real return's fields.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/shot/shotreturn.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagedata.h"
#include "module/calc/fields/sa100.h"
#include "module/testing/modulepath.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace editreturn {

inline constexpr int16_t kMainReturn = fields::SA100::kForm;
inline constexpr int32_t kUserEntrySource = 64;

class EditReturn : public ::testing::Test {
 protected:
  EditReturn() : app(TestWidgetApplication()), ret(ModuleLibraryPath()) {
    ret.Open("");
    ret.Client()->SetChangeSource(kUserEntrySource);  // the resting state of an open return
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(900, 700);
    browser->ShowErrorBox = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    browser->ShowInformation = [](const QString&) {};
  }
  ~EditReturn() override { delete browser; }

  // The form's page set on the browser, the window left as it is (a hidden
  // browser lays the page out when it shows); throws when the form has no
  // page, the page set before left in place. That page stays alive until the
  // browser has let go of it.
  void SetForm(int16_t number) {
    std::unique_ptr<THTMLData> next = ret.LoadPage(number);
    next->Interactive = true;
    const std::unique_ptr<THTMLData> shownBefore = std::move(page);
    page = std::move(next);
    THTMLViewer& viewer = browser->ViewerBeforeLayout();
    viewer.SetFormNumber(number);
    viewer.SetSlip(0);
    viewer.SetFormSet(ret.FormSet());
    viewer.SetClient(ret.Client());
    browser->SetHTMLData(page.get());
  }
  void ShowForm(int16_t number) {
    SetForm(number);
    form.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  // The first entry frame that passes the test.
  template <typename Test>
  TFieldFrame* FindField(Test test) {
    for (TBasicFrame* frame : browser->Viewer().CursorMatrix)
      if (auto* field = dynamic_cast<TFieldFrame*>(frame); field && test(*field)) return field;
    return nullptr;
  }
  TFieldFrame* Focused() { return dynamic_cast<TFieldFrame*>(browser->Viewer().FocusedFrame); }
  Amount Stored(const TQReference& ref, int32_t* flags = nullptr) {
    ISingleGroup* group = OpenForRead(ret.Client(), ref);
    if (!group) return -1;
    if (flags) *flags = group->GetNumberFlags(ref.Field);
    return group->GetNumber(ref.Field);
  }
  void Type(const char* text) { QTest::keyClicks(browser->Editor(), text); }

  QApplication& app;
  TShotReturn ret;
  std::unique_ptr<THTMLData> page;
  QWidget form;
  TKBController controller;
  THTMLBrowser* browser = nullptr;
};

}  // namespace editreturn
