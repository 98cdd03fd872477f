/*
 * Turns a sound name into a resource path, checks that it can be played and starts it on one
 * shared effect object, cutting off whatever that was playing.
 */
#include "app/lib/qt/soundplayer.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace sounds {

namespace {

// One player for the whole program, owned by the application object.
QSoundEffect* Player() {
  static QSoundEffect* player = nullptr;
  if (!player) player = new QSoundEffect(QCoreApplication::instance());
  return player;
}

}  // namespace

bool PlaySound(const std::string& name) {
  if (!QCoreApplication::instance() || name.empty()) return false;
  // Only the name is upper-cased: "ding" gives ":/sounds/DING.wav".
  const QString resource = QStringLiteral(":/sounds/%1.wav").arg(QString::fromLatin1(name.c_str()).toUpper());
  if (!QFile::exists(resource)) return false;
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  QSoundEffect* player = Player();
  player->stop();
  // QFile takes the ":/" form, but a URL needs the scheme: "qrc:/sounds/DING.wav".
  player->setSource(QUrl(QStringLiteral("qrc") + resource));
  player->play();
  return true;
}

}  // namespace sounds
