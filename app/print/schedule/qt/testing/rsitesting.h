// Doubles and helpers of the schedule page tests: a client with groups, row
// and copy counts and the header's texts; a form set with a field
// dictionary, defaults, a data structure and a module string; a page writer
// for the element streams; and a device at 254 dots per inch, where a
// design unit is one device unit at the scale 1/1.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/printer/qt/testing/poppler.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/print/schedule/rsiformdata.h"
#include "app/viewer/view/testing/viewtesting.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/moduledef/formdef.h"
#include "framework/resourcefile.h"
#include "framework/stream.h"
#include "qtshared/testing/widgetapp.h"

inline constexpr int kTestDpi = 254;
inline constexpr int kDotsPerMetre = 10000;  // 254 dots per inch

class TRSITestFormSet : public PlainFormSet {
 public:
  std::string FederalString;
  std::string Caption = "Capital cost allowance";
  std::map<std::string, std::vector<std::uint8_t>> Resources;  // module resources by name

  std::string GetModuleString(std::int32_t) override { return FederalString; }
  std::string GetFormCaption(std::int32_t, TFormInformationAbstract*, std::uint16_t, std::uint32_t,
                             IKBClient*) override {
    return Caption;
  }
  std::unique_ptr<TKBFiler> GetResourceFiler(const std::string& name, std::int32_t) override {
    auto it = Resources.find(name);
    if (it == Resources.end()) throw EResNotFound(name);
    return std::make_unique<TKBFiler>(std::make_unique<TMemoryStream>(it->second));
  }
  // A dictionary entry of the current language for the reference.
  TFieldDictionaryItem* AddField(const TQReference& ref) {
    TFieldDictionary& dictionary = *CurrentLanguage()->GetFieldDictionary();
    TFieldDictionaryItem* item = dictionary.NewItem();
    item->Field = ref;
    dictionary.Insert(item);
    return item;
  }
  // Groups numbered in order of their names G0, G1 ...
  void AddGroups(int count, int multiCopyGroup = -1) {
    for (int g = 0; g < count; ++g) {
      TDataStructureAttributes attributes;
      attributes.Flags = g == multiCopyGroup ? kGroupHasCopies : kGroupHasRows;
      DataStructure.Insert(NewRecord<TDataStructureItem>("G" + std::to_string(g), std::string(), attributes));
    }
  }
};

class TRSITestClient : public TTestClient {
 public:
  TRSITestFormSet* FormSet = nullptr;
  std::map<int32_t, int16_t> CopyCounts;
  std::string Name = "Maple Leaf Holdings Ltd";
  std::string BusinessNumber = "12345 6789 RC0001";
  std::string Reference = "123 456 789";
  std::int32_t PeriodEnd = 0;
  std::map<std::u16string, std::string> Fields;

  IKBFormSet* GetFormSet() override { return FormSet; }
  int16_t GetGroupCopyCount(int32_t group) override {
    auto it = CopyCounts.find(group);
    return it == CopyCounts.end() ? 0 : it->second;
  }
  std::string GetClientName() override { return Name; }
  std::string GetTextHookA() override { return BusinessNumber; }
  std::string GetReferenceText() override { return Reference; }
  std::int32_t GetPeriodEnd() override { return PeriodEnd; }
  Variant Get_Field(const std::u16string& code) override {
    auto it = Fields.find(code);
    return it == Fields.end() ? Variant() : Variant::FromString(it->second);
  }
};

// Runs of blanks as one: pdftotext spaces fixed-pitch text by its own rule.
inline std::string SingleBlanks(const std::string& text) {
  std::string result;
  for (char c : text)
    if (c != ' ' || result.empty() || result.back() != ' ') result += c;
  return result;
}

// Elements of a test page.
inline TRSIElement FieldLine(std::int32_t lineCode, TQReference ref, std::uint16_t flags = 0, std::uint8_t extra = 0) {
  TRSIElement element;
  element.ElementType = kRSIFieldLine;
  element.SetP(lineCode);
  element.FieldRef = ref;
  element.Flags = flags;
  element.Extra = extra;
  return element;
}

inline TRSIElement TextElement(std::uint8_t type, std::string text, std::int32_t p = 0, std::uint16_t flags = 0) {
  TRSIElement element;
  element.ElementType = type;
  element.SetP(p);
  element.Text = std::move(text);
  element.Flags = flags;
  return element;
}

inline std::unique_ptr<TRSIFormData> Page(std::uint8_t layout, std::vector<TRSIElement> elements) {
  auto data = std::make_unique<TRSIFormData>();
  data->Layout = layout;
  data->Elements = std::move(elements);
  return data;
}

// A renderer bound to the client, at one device unit per design unit.
class RSIRenderTest : public ::testing::Test {
 protected:
  RSIRenderTest() : device_(1, 1, QImage::Format_RGB32) {
    TestWidgetApplication();
    device_.setDotsPerMeterX(kDotsPerMetre);
    device_.setDotsPerMeterY(kDotsPerMetre);
    client.FormSet = &formSet;
    render.SetClient(&client);
    render.SetPrinting(true);
    render.SetFontResolution(kTestDpi);
    render.SetPageHeight(2700);
  }

  void Build(std::unique_ptr<TRSIFormData> data) {
    render.SetFormData(std::move(data));
    render.Build(&device_);
  }

  // The print elements of a kind, in list order.
  std::vector<const TRSIPrintElement*> OfKind(std::uint8_t kind) const {
    std::vector<const TRSIPrintElement*> found;
    const TRSIPrintList& list = render.PrintList();
    for (std::size_t i = 0; i < list.Count(); ++i)
      if (list[i].Kind == kind) found.push_back(&list[i]);
    return found;
  }
  // Builds the page for a PDF at 254 dots per inch, draws each page on a
  // sheet and answers the PDF's text as pdftotext reads it.
  std::string PdfText(std::unique_ptr<TRSIFormData> data) {
    QTemporaryDir dir;
    const QString file = dir.filePath("schedule.pdf");
    {
      QPdfWriter pdf(file);
      pdf.setResolution(kTestDpi);
      QPainter painter(&pdf);
      render.SetFormData(std::move(data));
      render.Build(&pdf);
      for (int page = 0; page < render.PageCount(); ++page) {
        if (page > 0) pdf.newPage();
        render.ShiftOrigin(page * render.PageHeight());
        render.Paint(painter, QRect(0, 0, render.PageWidth(), render.PageHeight()));
      }
    }
    return Poppler("pdftotext", {"-layout", file, "-"}).toStdString();
  }

  // The page (from 1) on which an element starts.
  int PageOf(const TRSIPrintElement& element) const { return element.Rect.Top / render.PageHeight() + 1; }

  QImage device_;
  TRSITestFormSet formSet;
  TRSITestClient client;
  TRSIRender render;
};
