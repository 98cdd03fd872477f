#include "platform/ipc/channelserver.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ipc/channelclient.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/runtimefolder.h"

namespace ipc {

ChannelServer::ChannelServer(Handler handler) : handler_(std::move(handler)) {}

ChannelServer::~ChannelServer() {
  if (server_) server_->close();
}

bool ChannelServer::IsListening() const { return server_ && server_->isListening(); }

bool ChannelServer::Listen(const std::string& windowClass, std::string* error) {
  if (!IsValidObjectName(windowClass)) {
    if (error) *error = "invalid window class name";
    return false;
  }
  const std::filesystem::path folder = RuntimeFolder(error);
  if (folder.empty()) return false;

  const std::filesystem::path path = folder / SocketFileName(windowClass, getpid());
  const QString name = QString::fromStdString(path.string());
  // A socket of this name can only be left by a dead process of our pid.
  QLocalServer::removeServer(name);

  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) {
    if (error) *error = server->errorString().toStdString();
    return false;
  }
  chmod(path.c_str(), 0600);
  QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] { AcceptPending(); });
  server_ = std::move(server);
  socketPath_ = path;
  return true;
}

void ChannelServer::AcceptPending() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (!PeerHasUid(static_cast<int>(socket->socketDescriptor()), getuid())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket);
  }
}

void ChannelServer::Serve(QLocalSocket* socket) {
  // Never buffer more than one frame of the largest size.
  socket->setReadBufferSize(static_cast<qint64>(kFrameHeaderSize + kMaxFrameBytes));
  auto reader = std::make_shared<FrameReader>();
  auto handled = std::make_shared<bool>(false);

  auto* timer = new QTimer(socket);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); });
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);

  auto onReadable = [this, socket, reader, handled, timer] {
    if (*handled) return;
    const QByteArray data = socket->readAll();
    switch (reader->Feed(std::string_view(data.constData(), static_cast<std::size_t>(data.size())))) {
      case FrameReader::State::NeedMore:
        return;
      case FrameReader::State::TooLarge:
        *handled = true;
        socket->abort();
        return;
      case FrameReader::State::Complete:
        break;
    }
    *handled = true;
    timer->stop();
    std::int64_t result = 0;
    QPointer<QLocalSocket> guard(socket);
    try {
      result = handler_(reader->Result());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "channel handler failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "channel handler failed\n");
    }
    if (!guard || guard->state() != QLocalSocket::ConnectedState) return;
    const std::string answer = EncodeAnswer(result);
    guard->write(answer.data(), static_cast<qint64>(answer.size()));
    // Out now, even when the handler has asked the event loop to end.
    guard->flush();
    guard->disconnectFromServer();  // after the answer is written
  };
  QObject::connect(socket, &QLocalSocket::readyRead, socket, onReadable);
  timer->start(readTimeoutMs_);
  if (socket->bytesAvailable() > 0) onReadable();
  // A peer that closed at once has no frame to give.
  if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
}

}  // namespace ipc
