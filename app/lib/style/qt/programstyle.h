// The main program's style: the desktop's own, but for the images of the
// tool bars' and the menu bar's extension buttons (the arrow a bar shows
// when too narrow for its buttons), made when first drawn. Each bar makes its
// button with the image as it is built, and the style reads its images
// through every image reader library installed: a window whose bars fit
// then loads none of them. Made from the files of Qt's own style, the
// images are read as the format their names give, and a window whose bars
// do not fit loads none of them either. Its bars and panes move in one
// step, without animations.
#pragma once

#include <QProxyStyle>

class TProgramStyle : public QProxyStyle {
 public:
  // Base: the style the program would have, which this one then owns.
  explicit TProgramStyle(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap image, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};
