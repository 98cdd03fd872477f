// Builds small pages for the viewer's tests and lays them out on an image.
#pragma once

#include <QImage>
#include <memory>

#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/testing/viewtesting.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "qtshared/testing/widgetapp.h"

class TPageBuilder {
 public:
  // records (not owned, may be null): the page's owner list of position records.
  explicit TPageBuilder(TKBCollection* records = nullptr) : image(800, 600, QImage::Format_RGB32), page(records) {
    TestWidgetApplication();
    image.fill(Qt::white);
    TColorEntry white;
    white.Colors[0] = white.Colors[3] = 0xFFFFFF;
    page.Colors[0] = white;
    TColorEntry black;
    black.Colors[0] = black.Colors[3] = 0;
    blackIndex = page.AddColor(black);
  }

  template <class T>
  T* Add(std::unique_ptr<T> object, const TPageObjectRecord& record = {}) {
    T* raw = object.release();
    page.AddFormat(raw, record);
    return raw;
  }
  int16_t Count() const { return static_cast<int16_t>(page.Count()); }

  // An entry field of a type on the client's group (form, row 0), value kind by reference.
  THTMLField* Field(uint8_t type, int16_t form, int16_t index, uint8_t kind = kQRefNumber) {
    auto field = std::make_unique<THTMLField>();
    field->Definition.FieldType = type;
    field->FieldRef = MakeQReference(form, 0, 0, index, kind);
    field->EditWidth = 300;
    field->CodeColor = blackIndex;
    field->LineColor = blackIndex;
    return Add(std::move(field));
  }

  // Binds the page and the client and lays it out 700 pixels wide.
  void Show(int32_t width = 700) {
    viewer.SetData(&page);
    viewer.SetClient(&client);
    viewer.LayoutForWidth(&image, width);
  }
  // Lays the page out again from scratch (after the client changed).
  void Reload() {
    viewer.Reevaluate();
    viewer.Clear();
    viewer.LayoutForWidth(&image, 700);
  }

  QImage image;
  THTMLData page;
  uint8_t blackIndex = 0;
  TTestClient client;
  THTMLViewer viewer;
};
