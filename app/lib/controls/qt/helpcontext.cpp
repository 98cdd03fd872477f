/*
 * Keeps a number as a dynamic widget property and finds it again by walking up the parents.
 */
#include "app/lib/controls/qt/helpcontext.h"

#include <QVariant>
#include <QWidget>

void SetHelpContext(QWidget& widget, int context) { widget.setProperty(kHelpContextProperty, context); }

int HelpContextOf(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    // An unset property reads as 0, so a widget set to 0 also passes the question on to its
    // parent.
    if (const int context = widget->property(kHelpContextProperty).toInt(); context != 0) return context;
  }
  return 0;
}
