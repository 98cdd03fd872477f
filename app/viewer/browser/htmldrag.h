// THTMLDragObject: what a drag of a field's value carries. The reference
// text of the field (its alias) goes out as the drag's plain text, so any
// window may take it; a page of this program also finds the editor the
// drag started from, and with it the source field's value. Two images go
// with it: the value as drawn, and the reference text in braces.
#pragma once

#include <QFont>
#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <array>
#include <string>

class IKBFormSet;
class THTMLEdit;

struct THTMLDragObject {
  // The image formats of the two drag images in the drag's data.
  static constexpr const char* kValueImageFormat = "application/x-fiscora-field-value-image";
  static constexpr const char* kReferenceImageFormat = "application/x-fiscora-field-reference-image";

  std::string ReferenceText;
  IKBFormSet* FormSet = nullptr;  // the form set of the viewer the drag started in
  QPoint HotSpot;                 // where the mouse held the value, inside the images
  QPointer<THTMLEdit> Editor;     // the editor the drag started from (gone: no drop)
  // The value as drawn (white shows through), then "{reference}" on the
  // editor's colour (which shows through).
  std::array<QPixmap, 2> DragImages;
};

// A drag from the page itself (a check frame's reference text): no editor,
// so no field takes it as a value; the two images show the text plain and
// in braces, white showing through.
THTMLDragObject TextDragObject(const std::string& text, IKBFormSet* formSet, const QFont& font);

// The drag's data: the drag object, its reference text as plain text and
// its two images as PNG.
class THTMLDragMime : public QMimeData {
 public:
  explicit THTMLDragMime(THTMLDragObject object);
  const THTMLDragObject& Object() const { return object_; }
  // The drag object of a drag's data; null when the drag came from
  // elsewhere.
  static const THTMLDragObject* From(const QMimeData* data);

 private:
  THTMLDragObject object_;
};
