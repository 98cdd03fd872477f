/*
 * Turns a sound's name or a file path into a URL and passes it to the sound library's entry point.
 * Both public functions check that the sound exists before PlayUrl, so a missing one does not
 * cause the library to be loaded.
 */
#include "app/lib/sound/qt/soundplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/sound/qt/soundlibrary.h"
#include "app/lib/text/qt/screentext.h"

namespace sounds {

namespace {

// The sound library's entry point, loaded on the first sound; null when the
// library is not there.
TPlaySoundEntry PlayEntry() {
  static TProgramLibrary library(kSoundLibraryFile, "playing sounds");
  return library.EntryAs<TPlaySoundEntry>(kPlaySoundEntry);
}

bool PlayUrl(const QUrl& url) {
  if (!QCoreApplication::instance()) return false;
  const TPlaySoundEntry play = PlayEntry();
  // The temporary string lives until the call returns, so the library must not rely on the pointer
  // afterwards.
  return play != nullptr && play(Utf8Bytes(url.toString()).c_str()) != 0;
}

}  // namespace

bool PlaySound(const std::string& name) {
  if (!QCoreApplication::instance() || name.empty()) return false;
  // The name is upper-cased: "ding" looks for ":/sounds/DING.wav".
  const QString resource = QStringLiteral(":/sounds/%1.wav").arg(ScreenText(name.c_str()).toUpper());
  if (!QFile::exists(resource)) return false;
  return PlayUrl(QUrl(QStringLiteral("qrc") + resource));
}

bool PlaySoundFile(const std::string& path) {
  const QString file = Utf8Text(path);
  if (!QFileInfo(file).isFile()) return false;
  return PlayUrl(QUrl::fromLocalFile(file));
}

}  // namespace sounds
