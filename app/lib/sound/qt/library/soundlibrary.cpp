// The sound library's one entry point (see app/lib/sound/qt/soundlibrary.h): one
// player for the whole program, owned by the application object.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "app/lib/text/qt/screentext.h"

extern "C" __attribute__((visibility("default"))) int FiscoraPlaySound(const char* url) {
  if (QCoreApplication::instance() == nullptr || url == nullptr) return 0;
  if (QMediaDevices::audioOutputs().isEmpty()) return 0;
  static QSoundEffect* player = new QSoundEffect(QCoreApplication::instance());
  player->stop();
  player->setSource(QUrl(Utf8Text(url)));
  player->play();
  return 1;
}
