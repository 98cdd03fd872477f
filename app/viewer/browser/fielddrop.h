// Dropping a field's value on another field of a page.
#pragma once

class TFieldFrame;
struct THTMLDragObject;

// Whether the field takes the dragged field's value: only a drag from a
// field's editor, onto a field that may take a value, of a type that fits
// (a text takes texts, numbers and dates; a number takes numbers; any
// other field only its own type).
bool FieldAcceptsDrop(const TFieldFrame& target, const THTMLDragObject& source);
