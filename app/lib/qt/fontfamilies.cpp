/*
 * Holds a table from case-folded font names to installed families, replaced as a whole by one
 * function and looked up by the other.
 */
#include "app/lib/qt/fontfamilies.h"

#include <QHash>

#include "app/lib/qt/screentext.h"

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
  // Of two names that differ only in case, the later one wins.
  for (const TInstalledFamily& family : families)
    kept.insert(Utf8Text(family.Name).toCaseFolded(), Utf8Text(family.Family));
}

QString InstalledFamily(const QString& name) { return KeptFamilies().value(name.toCaseFolded(), name); }
