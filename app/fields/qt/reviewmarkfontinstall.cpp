/*
 * Lists the installed font families and puts a missing font into the user's own font folder.
 * InstallFontFile first looks for the face name in the list, then checks the file, copies it and
 * finally adds the copy to the running program's fonts. Names are converted from fontconfig's
 * UTF-8 to Windows-1252 first, because the comparisons work on that character set.
 */
#include "app/fields/qt/reviewmarkfontinstall.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "app/lib/text/qt/screentext.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDefaultFamily[] = "Default";  // own fact: a font family's name

bool SameFamily(const std::string& a, const std::string& b) { return platform::cp1252::SameText(a, b); }

bool HasFamily(const std::vector<std::string>& families, const std::string& face) {
  return std::any_of(families.begin(), families.end(), [&](const std::string& f) { return SameFamily(f, face); });
}

// Copies Source into Folder under its own name through a temporary file, so
// that fontconfig never sees half a font.
bool CopyThroughTemporary(const fs::path& source, const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return false;
  const fs::path target = folder / source.filename();
  // The process id keeps two programs starting together from writing to one temporary file. It
  // lies in the target folder so that the rename stays on one file system and swaps the font in as
  // a single step.
  const fs::path temporary = folder / (source.filename().string() + ".tmp-" + std::to_string(getpid()));
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, target, error);
  if (error) fs::remove(temporary, error);
  return !error && fs::exists(target);
}

}  // namespace

std::vector<std::string> FontFamilyList(std::vector<std::string> families) {
  families.emplace_back(kDefaultFamily);
  // Sorting has to come before unique, which drops only neighbouring repeats. As the sort is
  // stable, the spelling given first survives: "arial", "Times", "Arial" become "arial",
  // "Default", "Times".
  std::stable_sort(families.begin(), families.end(),
                   [](const std::string& a, const std::string& b) { return platform::cp1252::CompareText(a, b) < 0; });
  families.erase(std::unique(families.begin(), families.end(), SameFamily), families.end());
  return families;
}

std::vector<std::string> ListFontFamilies() {
  std::vector<std::string> families;
  // When fontconfig cannot start, the list is just "Default".
  if (FcInit() == FcFalse) return FontFamilyList(families);
  FcPattern* pattern = FcPatternCreate();
  // An empty pattern matches any font, and the object set limits the answer to family names.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // Index 0 takes a font's first family name. The string belongs to the pattern, so it is
      // copied before the set is destroyed.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
        families.push_back(platform::cp1252::FromUtf8(reinterpret_cast<const char*>(family)));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return FontFamilyList(std::move(families));
}

fs::path UserFontsFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over in favour of the home folder.
  if (dataHome != nullptr && *dataHome == '/') return fs::path(dataHome) / "fonts";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / ".local" / "share" / "fonts";
}

bool InstallFontFile(const std::string& faceName, const std::string& fileName,
                     const std::vector<std::string>& families) {
  if (HasFamily(families, faceName)) return false;
  std::error_code error;
  // With the error argument, a path that cannot be examined counts as no file instead of throwing.
  if (!fs::is_regular_file(fileName, error)) return false;
  const fs::path folder = UserFontsFolder();
  if (!CopyThroughTemporary(fileName, folder)) return false;
  const fs::path installed = folder / fs::path(fileName).filename();
  QFontDatabase::addApplicationFont(Utf8Text(installed.string()));
  return true;
}

bool InstallFontFile(const std::string& faceName, const std::string& fileName) {
  return InstallFontFile(faceName, fileName, ListFontFamilies());
}
