#include "updater/check/blockingreply.h"

#include <QEventLoop>
#include <QNetworkReply>

void update::ReplyAborter::Abort() {
  const std::lock_guard<std::mutex> lock(mutex_);
  aborted_ = true;
  // Runs on the reply's own thread; the reply stays alive while it is
  // waited for, and a call still queued when it goes is dropped with it.
  if (waiting_ != nullptr) QMetaObject::invokeMethod(waiting_, &QNetworkReply::abort, Qt::QueuedConnection);
}

bool update::ReplyAborter::Begin(QNetworkReply& reply) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (aborted_) return false;
  waiting_ = &reply;
  return true;
}

void update::ReplyAborter::End() {
  const std::lock_guard<std::mutex> lock(mutex_);
  waiting_ = nullptr;
}

void update::WaitForReply(QNetworkReply& reply, const std::function<void()>& onData, ReplyAborter* aborter) {
  if (aborter != nullptr && !aborter->Begin(reply)) {
    reply.abort();
    return;
  }
  QEventLoop loop;
  if (onData) QObject::connect(&reply, &QIODevice::readyRead, &loop, onData);
  QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply.isFinished()) loop.exec();
  if (aborter != nullptr) aborter->End();
  if (onData && reply.bytesAvailable() > 0) onData();
}
