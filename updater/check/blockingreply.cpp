#include "updater/check/blockingreply.h"

#include <QEventLoop>
#include <QNetworkReply>

void update::WaitForReply(QNetworkReply& reply, const std::function<void()>& onData) {
  QEventLoop loop;
  if (onData) QObject::connect(&reply, &QIODevice::readyRead, &loop, onData);
  QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply.isFinished()) loop.exec();
  if (onData && reply.bytesAvailable() > 0) onData();
}
