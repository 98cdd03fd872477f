// An entry field paints its system colours as its palette gives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/screen/qt/screencolor.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(EditColor, SystemColoursOfAFieldAreItsPalettes) {
  TestWidgetApplication();
  TKBForm form;
  NewComponent<TKBController>(form);
  TEditWidget field(form);
  QPalette palette = field.palette();
  palette.setColor(QPalette::Button, QColor(10, 120, 30));
  palette.setColor(QPalette::Base, QColor(250, 240, 200));
  field.setPalette(palette);
  field.resize(130, 25);
  field.Model().SetText("8");

  // A field coloured clBtnFace fills with the palette's button colour, not
  // its base.
  field.Model().SetColor(clBtnFace);
  EXPECT_EQ(QColor(field.grab().toImage().pixel(field.width() - 6, field.height() / 2)), QColor(10, 120, 30));
  field.Model().SetColor(clWindow);
  EXPECT_EQ(QColor(field.grab().toImage().pixel(field.width() - 6, field.height() / 2)), QColor(250, 240, 200));
}

}  // namespace
