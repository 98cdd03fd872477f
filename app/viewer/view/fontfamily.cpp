#include "app/viewer/view/fontfamily.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <mutex>

#include "app/lib/text/qt/screentext.h"

namespace {

struct TMetricTwin {
  const char* Named;
  const char* Twin;
};

// The families of the Liberation set drawn with the same advance widths as
// the families pages name.
constexpr TMetricTwin kMetricTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

// The font database's own list, not its alias matching: a family the
// font system would only substitute for counts as missing.
bool InstalledHere(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

}  // namespace

QString ChooseFontFamily(const QString& named, const TFamilyInstalled& installed) {
  for (const TMetricTwin& twin : kMetricTwins) {
    if (named.compare(Utf8Text(twin.Named), Qt::CaseInsensitive) != 0) continue;
    if (installed(named)) return named;
    const QString replacement = Utf8Text(twin.Twin);
    return installed(replacement) ? replacement : named;
  }
  return named;
}

QString PageFontFamily(const QString& named) {
  static std::mutex guard;
  static QHash<QString, QString> chosen;
  const std::lock_guard<std::mutex> lock(guard);
  auto found = chosen.constFind(named);
  if (found == chosen.constEnd()) found = chosen.insert(named, ChooseFontFamily(named, InstalledHere));
  return *found;
}
