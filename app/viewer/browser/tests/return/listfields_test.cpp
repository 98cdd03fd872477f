// List fields of a real return: the caption of the stored code on screen, in
// the editor and in print, and the code of the caption typed or picked from
// the drop-down list, whatever the codes of the list and their order.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/return/editreturn.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/printer/htmlprinter.h"
#include "app/viewer/printer/viewerprint.h"
#include "app/viewer/view/htmlviewer.h"
#include "base/strutil.h"
#include "framework/amount.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagefield.h"
#include "module/calc/fields/sa100.h"
#include "platform/cp1252.h"
#include "platform/testing/temphome.h"

namespace listfields_test {

using editreturn::EditReturn;

constexpr int16_t kLastFormNumber = 999;  // above every form the module defines

struct TChoice {
  int Code = 0;
  std::string Caption;
};

std::vector<TChoice> ChoicesOf(const THTMLField& field) {
  std::vector<TChoice> choices;
  const std::unique_ptr<TStringList> entries = PackedListToStrings(field.ChoiceList, false);
  for (int i = 0; entries && i < entries->Count(); ++i)
    choices.push_back({PackedItemID(*entries, i), entries->Strings(i)});
  return choices;
}

// A field of the page that shows a value by its list: a list, or a yes/no
// with the list its question gives.
bool ShowsAList(const TFieldFrame& frame) {
  return !frame.Field().ChoiceList.empty() && (IsListFieldType(frame.FieldType()) || frame.FieldType() == kFieldYesNo);
}

// The shortest start of a caption that starts no caption listed before it:
// what a user types to choose it.
std::string TypedStart(const std::vector<TChoice>& choices, std::size_t which) {
  const std::string& caption = choices[which].Caption;
  for (std::size_t length = 1; length < caption.size(); ++length) {
    const std::string start = platform::cp1252::FoldAccentsUpper(caption.substr(0, length));
    bool taken = false;
    for (std::size_t i = 0; i < which; ++i)
      taken = taken || platform::cp1252::FoldAccentsUpper(choices[i].Caption).starts_with(start);
    if (!taken) return caption.substr(0, length);
  }
  return caption;
}

// One list field of a page: where it stands, what it holds, its list.
struct TListField {
  int32_t Index = 0;
  TQReference Ref;
  std::vector<TChoice> Choices;
  bool Editable = false;
};

class ListFields : public EditReturn {
 protected:
  // Typing over a calculated box that the user may override overrides it,
  // as in the program's form tabs.
  ListFields() { browser->Viewer().Settings.ViewOptions |= voAutomaticOverride; }
  // The list fields of the form's page, its copy 0 held by the return.
  std::vector<TListField> ShowListFields(int16_t formNo) {
    printer->Viewer().SetData(nullptr);  // it still holds the page that goes now
    ret.EnsureCopy(formNo, 0);
    ShowForm(formNo);
    // Copies of the page's other groups, which a new return may not hold.
    bool added = false;
    for (TBasicFrame* frame : browser->Viewer().CursorMatrix)
      if (auto* field = dynamic_cast<TFieldFrame*>(frame);
          field && !ret.Client()->GetFieldGroup(field->FieldRef, false)) {
        ret.Client()->EnsureFormCopyByIndex(field->FieldRef.Form, 0);
        added = true;
      }
    if (added) {
      printer->Viewer().SetData(nullptr);
      ShowForm(formNo);
    }
    std::vector<TListField> fields;
    for (TBasicFrame* frame : browser->Viewer().CursorMatrix) {
      auto* field = dynamic_cast<TFieldFrame*>(frame);
      if (!field || !ShowsAList(*field) || field->FieldRef.Row != 0) continue;
      fields.push_back({field->Index, field->FieldRef, ChoicesOf(field->Field()), field->CanEdit(field->FlagWord)});
    }
    return fields;
  }
  TFieldFrame* Frame(int32_t index) {
    return FindField([&](const TFieldFrame& f) { return f.Index == index && f.FieldRef.Row == 0; });
  }
  void Store(const TQReference& ref, int code) {
    ISingleGroup* group = ret.Client()->GetFieldGroup(ref, true);
    ASSERT_NE(group, nullptr);
    if ((ref.Kind & kQRefKindMask) == kQRefChoice) group->SetChoice(ref.Field, static_cast<uint8_t>(code));
    else group->SetNumber(ref.Field, static_cast<Amount>(code) * kAmountScale);
  }
  int StoredCode(const TQReference& ref) {
    ISingleGroup* group = ret.Client()->GetFieldGroup(ref, false);
    if (!group) return -1;
    if ((ref.Kind & kQRefKindMask) == kQRefChoice) return group->GetChoice(ref.Field);
    return static_cast<int>(group->GetNumber(ref.Field) / kAmountScale);
  }
  // The text each list field shows in print, by page object.
  std::map<int32_t, std::string> PrintedTexts() {
    printer->SetupPage(*device, page.get(), ret.Client(), ret.FormSet(), 0, 0, 0, 0, false, {});
    std::vector<TBasicFrame*> frames;
    static_cast<TPrintingViewer&>(printer->Viewer()).Viewer().CollectFieldFrames(frames);
    std::map<int32_t, std::string> texts;
    for (TBasicFrame* frame : frames)
      if (auto* field = dynamic_cast<TFieldFrame*>(frame); field && field->FieldRef.Row == 0)
        texts.emplace(field->ObjectIndex, field->Text);
    return texts;
  }
  // Types the start of a caption into the field and leaves it.
  void TypeInto(int32_t index, const std::string& start) {
    TFieldFrame* frame = Frame(index);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(browser->SetFocusFrame(frame, 0, false));
    browser->Editor()->Model().SelectAll();
    Type(start.c_str());
    ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  }
  // Opens the field's drop-down list, picks the caption and leaves the field.
  void PickIn(int32_t index, const std::string& caption) {
    TFieldFrame* frame = Frame(index);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(browser->SetFocusFrame(frame, 0, false));
    TKBEdit& m = browser->Editor()->Model();
    m.DropDown();
    ASSERT_TRUE(m.DroppedDown());
    int32_t row = -1;
    for (int32_t i = 0; i < m.Items().Count() && row < 0; ++i)
      if (m.Items().Strings(i) == caption) row = i;
    ASSERT_GE(row, 0) << caption << " is in the drop-down list";
    m.ListSelect(row);
    m.CloseUp(true, false);
    ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  }

  platform::testing::TempHome home{"listfields"};
  TQtPrinterDriver driver{true};
  std::unique_ptr<TKBPrinter> device = [this] {
    driver.SetPdfFileName(QString::fromStdString((home.Root() / "lists.pdf").string()));
    auto pdf = std::make_unique<TKBPrinter>(driver);
    pdf->SetPrinterIndex(static_cast<int>(pdf->Printers().size()) - 1);
    pdf->BeginDoc(false);
    return pdf;
  }();
  std::unique_ptr<THTMLPrinter> printer = CreateHTMLPrinter();

  ~ListFields() override { device->EndDoc(); }
};

// Question 1 of the return is coded 2 for Yes and 1 for No.
TEST_F(ListFields, Question1ShowsAndPrintsYesForItsCode2AndTypingYStoresIt) {
  const TQReference q1{fields::SA100::kShape.Index, 0, 0, fields::SA100::kWereYouAnEmployeeOfficeHolderChoice,
                       kQRefChoice};
  ShowForm(fields::SA100::kForm);
  TFieldFrame* frame = FindField([&](const TFieldFrame& f) { return f.FieldRef == q1; });
  ASSERT_NE(frame, nullptr);
  const int32_t index = frame->Index, object = frame->ObjectIndex;

  Store(q1, 2);
  frame->LoadData();
  EXPECT_EQ(frame->Text, "Yes");
  EXPECT_EQ(PrintedTexts()[object], "Yes");
  Store(q1, 1);
  frame->LoadData();
  EXPECT_EQ(frame->Text, "No");

  TypeInto(index, "Y");
  EXPECT_EQ(StoredCode(q1), 2);
  EXPECT_EQ(Frame(index)->Text, "Yes");
  TypeInto(index, "N");
  EXPECT_EQ(StoredCode(q1), 1);
}

// Every list field of every page: each code set shows its caption on
// screen, in the editor and in print; each caption typed or picked stores
// its code.
TEST_F(ListFields, EveryListFieldShowsItsCodesCaptionAndStoresTheCodeOfTheCaptionChosen) {
  int checkedFields = 0, typed = 0;
  for (int16_t formNo = 0; formNo <= kLastFormNumber; ++formNo) {
    try {
      ret.LoadPage(formNo);
    } catch (const std::exception&) {
      continue;  // no such formNo, or a formNo without a page
    }
    const std::vector<TListField> fields = ShowListFields(formNo);
    if (fields.empty()) continue;

    // Shown: every field at once, its first code, then its second, ...
    std::size_t longest = 0;
    for (const TListField& f : fields) longest = std::max(longest, f.Choices.size());
    for (std::size_t round = 0; round < longest; ++round) {
      for (const TListField& f : fields)
        if (round < f.Choices.size()) Store(f.Ref, f.Choices[round].Code);
      const std::map<int32_t, std::string> printed = PrintedTexts();
      for (const TListField& f : fields) {
        if (round >= f.Choices.size()) continue;
        TFieldFrame* frame = Frame(f.Index);
        ASSERT_NE(frame, nullptr);
        frame->LoadData();
        std::ostringstream where;
        where << "form " << formNo << " field " << f.Ref.Field << " code " << f.Choices[round].Code;
        EXPECT_EQ(frame->Text, f.Choices[round].Caption) << where.str() << " on screen";
        EXPECT_EQ(printed.count(frame->ObjectIndex) ? printed.at(frame->ObjectIndex) : "(not printed)",
                  f.Choices[round].Caption)
            << where.str() << " in print";
        EXPECT_EQ(StoredCode(f.Ref), f.Choices[round].Code) << where.str() << " read back";
      }
      // The editor of a field the user may type into opens on the caption.
      for (const TListField& f : fields) {
        if (round >= f.Choices.size() || !f.Editable) continue;
        ASSERT_TRUE(browser->SetFocusFrame(Frame(f.Index), 0, false));
        EXPECT_EQ(browser->Editor()->Model().GetText(), f.Choices[round].Caption)
            << "form " << formNo << " field " << f.Ref.Field << " code " << f.Choices[round].Code << " in the editor";
      }
      ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
    }
    // Chosen: each caption of each field the user may type into.
    for (const TListField& f : fields) {
      ++checkedFields;
      if (!f.Editable) continue;
      for (std::size_t i = 0; i < f.Choices.size(); ++i) {
        std::ostringstream where;
        where << "form " << formNo << " field " << f.Ref.Field << " caption " << f.Choices[i].Caption;
        TypeInto(f.Index, TypedStart(f.Choices, i));
        EXPECT_EQ(StoredCode(f.Ref), f.Choices[i].Code) << where.str() << " typed";
        ++typed;
        if (Frame(f.Index)->FieldType() == kFieldYesNo) continue;  // no drop-down list
        // Picking a caption other than the one held.
        const TChoice& other = f.Choices[(i + 1) % f.Choices.size()];
        PickIn(f.Index, other.Caption);
        EXPECT_EQ(StoredCode(f.Ref), other.Code) << where.str() << " then picked " << other.Caption;
      }
    }
  }
  EXPECT_GT(checkedFields, 300) << "the module's list fields were found";
  EXPECT_GT(typed, 100);
}

}  // namespace listfields_test
