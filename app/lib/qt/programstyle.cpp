#include "app/lib/qt/programstyle.h"

#include <QPointer>

#include "app/lib/qt/fileicon.h"

QIcon TProgramStyle::standardIcon(StandardPixmap image, const QStyleOption* option, const QWidget* widget) const {
  if (image != SP_ToolBarHorizontalExtensionButton && image != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(image, option, widget);
  // Made by the base style without the option or the widget, either of which
  // may be gone by then: these two images depend on neither but the
  // program's writing direction.
  QPointer<QStyle> base = baseStyle();
  return IconMadeWhenDrawn([base, image] { return base ? base->standardIcon(image) : QIcon(); });
}
