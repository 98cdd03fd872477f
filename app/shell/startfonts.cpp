#include "app/shell/startfonts.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <system_error>
#include <utility>

#include "app/lib/qt/screentext.h"

namespace {

// The family fontconfig shows for a name in roman style and the user's
// language: its best match, which Qt's own search for a stand-in takes
// first.
std::string FontconfigFamily(const std::string& name) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string family;
  FcChar8* value = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    family = reinterpret_cast<const char*>(value);
  if (match != nullptr) FcPatternDestroy(match);
  return family;
}

// Each name with the family fontconfig shows for it.
std::vector<TInstalledFamily> FontconfigFamilies(const std::vector<std::string>& names) {
  std::vector<TInstalledFamily> found;
  for (const std::string& name : names)
    if (!name.empty()) found.push_back({name, FontconfigFamily(name)});
  return found;
}

// Those of the names that come out as another family, one of Qt's font
// database. A name may be in that database and still be none of its
// families: Qt lists the generic names ("Sans Serif" among them) and
// searches for what stands in for them when they are asked for.
std::vector<TInstalledFamily> InstalledFamilies(std::vector<TInstalledFamily> found, const QStringList& database) {
  QSet<QString> known;
  for (const QString& family : database) known.insert(family.toCaseFolded());
  std::erase_if(found, [&known](const TInstalledFamily& name) {
    const QString family = Utf8Text(name.Family).toCaseFolded();
    return family == Utf8Text(name.Name).toCaseFolded() || !known.contains(family);
  });
  return found;
}

std::vector<std::string> Cp1252Families(const QStringList& database) {
  std::vector<std::string> families;
  for (const QString& family : database) families.push_back(Cp1252Text(family));
  return families;
}

}  // namespace

TStartFonts::TStartFonts(std::vector<std::string> names) : names_(std::move(names)) {
  try {
    reader_ = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration when it first needs it.
  }
}

TStartFonts::~TStartFonts() {
  {
    std::lock_guard lock(mutex_);
    if (next_ == TNext::Waiting) next_ = TNext::Stop;
  }
  told_.notify_one();
  Join();
}

// The names the program asks fonts by are looked up beside the making of
// the application object; the application's font once it is made.
void TStartFonts::Read() {
  FcInit();
  std::vector<TInstalledFamily> found = FontconfigFamilies(names_);
  std::string application;
  {
    std::unique_lock lock(mutex_);
    told_.wait(lock, [this] { return next_ != TNext::Waiting; });
    if (next_ != TNext::FillDatabase) return;
    application = applicationFamily_;
  }
  for (TInstalledFamily& name : FontconfigFamilies({application})) found.push_back(std::move(name));
  const QStringList database = QFontDatabase::families();
  families_ = Cp1252Families(database);
  installed_ = InstalledFamilies(std::move(found), database);
}

void TStartFonts::ApplicationMade() {
  {
    std::lock_guard lock(mutex_);
    if (next_ != TNext::Waiting) return;
    applicationFamily_ = Utf8Bytes(QApplication::font().family());
    next_ = TNext::FillDatabase;
  }
  told_.notify_one();
}

const std::vector<std::string>& TStartFonts::Families() {
  if (!familiesRead_) {
    const bool threaded = reader_.joinable();
    ApplicationMade();  // no-op when told already
    Join();
    if (!threaded) families_ = Cp1252Families(QFontDatabase::families());
    familiesRead_ = true;
  }
  return families_;
}

void TStartFonts::UseInstalledFamilies() {
  Families();
  KeepInstalledFamilies(installed_);
  QFont font = QApplication::font();
  const QString family = InstalledFamily(font.family());
  if (family == font.family()) return;
  font.setFamily(family);
  QApplication::setFont(font);
  // A window made before keeps the font it was made with, unless set
  // afresh from the application's.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (!window->testAttribute(Qt::WA_SetFont)) window->setFont(QFont());
}

void TStartFonts::Join() {
  if (reader_.joinable()) reader_.join();
}
