/*
 * Serves qthelp addresses from the help collection and leaves other schemes to QTextBrowser; the
 * collection is held by reference, so it must outlive the view.
 */
#include "app/help/qt/helpbrowser.h"

#include "app/help/qt/helpcollection.h"

namespace help {

THelpBrowser::THelpBrowser(const THelpCollection& collection, QWidget* parent)
    : QTextBrowser(parent), collection_(collection) {}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() == QLatin1String(kHelpUrlScheme)) return collection_.FileData(name);
  return QTextBrowser::loadResource(type, name);
}

}  // namespace help
