#include "app/lib/qt/fontfamilies.h"

#include <QHash>

namespace {

// Only the window's thread reads and writes it.
QHash<QString, QString>& KeptFamilies() {
  static QHash<QString, QString> kept;
  return kept;
}

}  // namespace

void KeepInstalledFamilies(const std::vector<TInstalledFamily>& families) {
  QHash<QString, QString>& kept = KeptFamilies();
  kept.clear();
  for (const TInstalledFamily& family : families)
    kept.insert(QString::fromStdString(family.Name).toCaseFolded(), QString::fromStdString(family.Family));
}

QString InstalledFamily(const QString& name) { return KeptFamilies().value(name.toCaseFolded(), name); }
