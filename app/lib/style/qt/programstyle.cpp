#include "app/lib/style/qt/programstyle.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStringList>

#include "app/lib/style/qt/fileicon.h"

namespace {

// Qt's own desktop style draws the extension images from these files of
// Qt's, one for each size. Read here as the format their names give, they
// load no image reader library; the base style reads them through every one.
bool DrawsExtensionsFromQtsFiles(const QStyle& base) { return base.name() == QStringLiteral("fusion"); }

QStringList ExtensionImageFiles(QStyle::StandardPixmap image) {
  const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-");
  if (image == QStyle::SP_ToolBarVerticalExtensionButton)
    return {folder + QStringLiteral("v-5.png"), folder + QStringLiteral("v-10.png"),
            folder + QStringLiteral("v-20.png")};
  const QString horizontal =
      folder + (QGuiApplication::isRightToLeft() ? QStringLiteral("h-rtl-") : QStringLiteral("h-"));
  return {horizontal + QStringLiteral("8.png"), horizontal + QStringLiteral("16.png"),
          horizontal + QStringLiteral("32.png")};
}

QIcon ExtensionImage(QStyle& base, QStyle::StandardPixmap image) {
  if (DrawsExtensionsFromQtsFiles(base)) {
    const QIcon icon = ReadIconFiles(ExtensionImageFiles(image));
    if (!icon.isNull()) return icon;
  }
  return base.standardIcon(image);
}

}  // namespace

QIcon TProgramStyle::standardIcon(StandardPixmap image, const QStyleOption* option, const QWidget* widget) const {
  if (image != SP_ToolBarHorizontalExtensionButton && image != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(image, option, widget);
  // Made without the option or the widget, either of which may be gone by
  // then: these two images depend on neither but the program's writing
  // direction.
  QPointer<QStyle> base = baseStyle();
  return IconMadeWhenDrawn([base, image] { return base ? ExtensionImage(*base, image) : QIcon(); });
}

// The main window moves its tool bars through geometry animations while this
// is above zero (each a property animation, even when told not to animate);
// the program's bars and panes take their places in one step.
int TProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
  if (hint == SH_Widget_Animation_Duration) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
