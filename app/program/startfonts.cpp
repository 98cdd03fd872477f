#include "app/program/startfonts.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <string>
#include <system_error>
#include <utility>

#include "app/lib/text/qt/screentext.h"

namespace {

// The user's default language, as fontconfig's defaults name it; empty
// when it names none.
QByteArray DefaultLanguage() {
  FcPattern* defaults = FcPatternCreate();
  if (defaults == nullptr) return {};
  FcDefaultSubstitute(defaults);
  FcChar8* language = nullptr;
  QByteArray named;
  if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
    named = reinterpret_cast<const char*>(language);
  FcPatternDestroy(defaults);
  return named;
}

// The family of the face fontconfig matches a family name to, upright in
// the user's language, as Qt asks fontconfig for a family's fallbacks;
// empty when none matches.
QString MatchedFamily(const QString& family) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  const std::string name = Utf8Bytes(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  const QByteArray language = DefaultLanguage();
  if (!language.isEmpty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.constData()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  QString matched;
  FcChar8* value = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    matched = Utf8Text(reinterpret_cast<const char*>(value));
  if (match != nullptr) FcPatternDestroy(match);
  return matched;
}

// The application font's face, when fontconfig resolves its family to
// another that Qt's database holds.
QString MatchedApplicationFamily() {
  const QString family = QApplication::font().family();
  const QString matched = MatchedFamily(family);
  if (matched.isEmpty() || matched.compare(family, Qt::CaseInsensitive) == 0) return {};
  // A family of Qt's database has styles (asked for by name, a look-up).
  return QFontDatabase::styles(matched).isEmpty() ? QString() : matched;
}

}  // namespace

TStartFonts::TStartFonts(std::function<void()> readDatabase)
    : readDatabase_(readDatabase ? std::move(readDatabase) : [] { QFontDatabase::families(); }) {
  try {
    reader_ = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration when it first needs it.
  }
}

TStartFonts::~TStartFonts() { Await(); }

void TStartFonts::ApplicationMade() { Tell(TNext::ReadDatabase); }

// A wait before the application object is made lets the thread end after
// the configuration: Qt then reads its database when it first needs it.
void TStartFonts::Await() {
  Tell(TNext::End);
  if (reader_.joinable()) reader_.join();
}

// The first word holds: a thread told to read the database reads it even if
// the start then ends.
void TStartFonts::Tell(TNext next) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (next_ != TNext::Wait) return;
    next_ = next;
  }
  told_.notify_one();
}

void TStartFonts::Read() {
  FcInit();
  std::unique_lock<std::mutex> lock(mutex_);
  told_.wait(lock, [this] { return next_ != TNext::Wait; });
  const bool readDatabase = next_ == TNext::ReadDatabase;
  lock.unlock();
  if (!readDatabase) return;
  readDatabase_();
  matchedFamily_ = ::MatchedApplicationFamily();
}

void TStartFonts::NameApplicationFamily() const {
  if (matchedFamily_.isEmpty()) return;
  QFont font = QApplication::font();
  font.setFamilies({matchedFamily_});
  QApplication::setFont(font);
  // A window made before keeps the family it took from the application's
  // font: one with no font of its own takes the application's again.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (!window->testAttribute(Qt::WA_SetFont)) window->setFont(QFont());
}
