/*
 * Orders two file descriptions by version number, high half first, and by last-write time where
 * there is no number.
 */
#include "updater/install/versioncompare.h"

#include <compare>

#include "updater/patch/fileversion.h"

namespace {

int Sign(std::strong_ordering order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

}  // namespace

int CompareVersionNumbers(const TFileVersion& a, const TFileVersion& b) {
  return Sign(std::pair(a.FileVersionMS(), a.FileVersionLS()) <=> std::pair(b.FileVersionMS(), b.FileVersionLS()));
}

int CompareFileVersions(const TFileVersion& a, const TFileVersion& b) {
  const int byNumber = CompareVersionNumbers(a, b);
  // The numbers are equal here, so testing A's halves covers B's too. Equal numbers other than
  // zero give 0 whatever the dates say.
  if (byNumber != 0 || a.FileVersionMS() != 0 || a.FileVersionLS() != 0) return byNumber;
  return Sign(std::pair(a.FileDateMS(), a.FileDateLS()) <=> std::pair(b.FileDateMS(), b.FileDateLS()));
}
