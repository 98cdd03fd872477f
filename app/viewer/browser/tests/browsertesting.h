// Helpers of the tests that drive the browser control over a small page:
// a line of one field, showing the page as an input page, and mouse events
// sent straight to the view.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "qtshared/testing/guardedwait.h"

// A field of group form followed by a line break.
inline THTMLField* FieldLine(TPageBuilder& builder, uint8_t type, int16_t form, int16_t index) {
  THTMLField* field = builder.Field(type, form, index);
  auto brk = std::make_unique<THTMLBreak>();
  brk->BreakKind = 1;
  builder.Add(std::move(brk));
  return field;
}

// Shows the page as an input page over the client; false when the window never shows.
inline bool ShowInputPage(QWidget& form, THTMLBrowser& browser, THTMLData& page, IKBClient* client) {
  page.Interactive = true;
  browser.Viewer().SetClient(client);
  browser.SetHTMLData(&page);
  form.show();
  return qttesting::WaitForWindowExposed(&form);
}

// A mouse event straight to the view, at a point of the view.
inline void SendMouse(THTMLBrowser& browser, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, at, browser.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(browser.viewport(), &event);
}

// A point of a frame's content in view coordinates.
inline QPoint FrameViewPoint(THTMLBrowser& browser, const TBasicFrame& frame, int32_t x, int32_t y) {
  const TFramePoint origin = frame.GetPageOrigin();
  return {origin.X + x - browser.ScrollX(), origin.Y + y - browser.ScrollY()};
}

// Drag events as a drag over the widget sends them; true when the drop was
// accepted (a drag the widget refuses is never dropped).
inline bool SendDrag(QWidget* widget, QPoint at, QMimeData& data) {
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  if (!enter.isAccepted() || !move.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}
