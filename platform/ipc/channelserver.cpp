#include "platform/ipc/channelserver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/ipc/channelclient.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/runtimefolder.h"

namespace ipc {

namespace {

// Connections waiting to be accepted before further ones are refused.
constexpr int kListenBacklog = 32;
// How long accepting rests when the system has no descriptor for a connection.
constexpr int kAcceptRetryMs = 100;
// Bytes taken from a peer per read; a frame is at most a few of these.
constexpr std::size_t kReadChunk = 16 * 1024;

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

std::string Reason(const std::filesystem::path& path) { return path.string() + ": " + std::strerror(errno); }

// Moves From to To unless To is there; a file system that cannot refuse to
// replace moves it anyway (the name was found free just before).
bool MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

// Whether a server listens on the socket file: a connection is taken or
// waits in its queue. Refused means the file was left by a process gone.
bool ServerAnswers(const std::filesystem::path& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return false;
  const FileDescriptor probe(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!probe.IsOpen()) return false;
  if (connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return true;
  return errno == EINPROGRESS || errno == EAGAIN;
}

// Clears the way for a socket at path: nothing there, or a socket that no
// server answers on (removed). Anything else stays, and the listen fails.
bool ClearStaleSocket(const std::filesystem::path& path, std::string* error) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT || Fail(error, Reason(path));
  if (!S_ISSOCK(info.st_mode)) return Fail(error, path.string() + " is in the way and is not a socket");
  if (ServerAnswers(path)) return Fail(error, "another server answers on " + path.string());
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, Reason(path));
  return true;
}

// Gives the peer the handler's answer to its frame; the connection ends when
// its descriptor is closed after.
void Answer(const FileDescriptor& connection, const ChannelServer::Handler& handler, const Frame& frame) {
  std::int64_t result = 0;
  try {
    result = handler(frame);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "channel handler failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "channel handler failed\n");
  }
  // The answer is the first and only thing written on the connection: it
  // fits its empty send buffer whole.
  const std::string answer = EncodeAnswer(result);
  (void)!send(connection.Get(), answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

// An accepted connection while its frame arrives.
struct ChannelServer::Peer {
  FileDescriptor connection;
  FrameReader reader;
  QSocketNotifier readable;
  QTimer deadline;

  explicit Peer(FileDescriptor fd) : connection(std::move(fd)), readable(connection.Get(), QSocketNotifier::Read) {}

  enum class Progress { Waiting, Complete, Dropped };
  // Takes what the peer has sent so far, never more than one frame's worth.
  Progress Read() {
    char buffer[kReadChunk];
    for (;;) {
      const ssize_t got = recv(connection.Get(), buffer, sizeof(buffer), 0);
      if (got > 0) {
        switch (reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)))) {
          case FrameReader::State::NeedMore: continue;
          case FrameReader::State::Complete: return Progress::Complete;
          case FrameReader::State::TooLarge: return Progress::Dropped;
        }
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Progress::Waiting;
      return Progress::Dropped;  // closed before a whole frame, or failed
    }
  }
};

ChannelServer::ChannelServer(Handler handler) : handler_(std::make_shared<const Handler>(std::move(handler))) {}

ChannelServer::~ChannelServer() { Close(); }

bool ChannelServer::Listen(const std::string& windowClass, std::string* error) {
  Close();
  if (!IsValidObjectName(windowClass)) return Fail(error, "invalid window class name");
  const std::filesystem::path folder = RuntimeFolder(error);
  if (folder.empty()) return false;

  const std::filesystem::path path = folder / SocketFileName(windowClass, getpid());
  sockaddr_un address;
  if (!SocketAddress(path, address)) return Fail(error, path.string() + ": too long for a socket name");
  if (!ClearStaleSocket(path, error)) return false;

  // The socket is bound and made to listen under a name no client looks
  // for, then moved to its own name: a client that finds the name can
  // always connect, never meeting a socket that does not listen yet.
  const std::filesystem::path binding = folder / ("." + SocketFileName(windowClass, getpid()) + ".binding");
  sockaddr_un bindingAddress;
  if (!SocketAddress(binding, bindingAddress)) return Fail(error, binding.string() + ": too long for a socket name");
  unlink(binding.c_str());  // only a dead process of our pid can have left it
  FileDescriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener.IsOpen()) return Fail(error, Reason(path));
  if (bind(listener.Get(), reinterpret_cast<const sockaddr*>(&bindingAddress), sizeof(bindingAddress)) != 0) {
    return Fail(error, Reason(binding));
  }
  // The folder is private already; the socket is too.
  if (chmod(binding.c_str(), 0600) != 0 || listen(listener.Get(), kListenBacklog) != 0) {
    const std::string reason = Reason(binding);
    unlink(binding.c_str());
    return Fail(error, reason);
  }
  struct stat info {};
  if (!MoveToFreeName(binding, path) || lstat(path.c_str(), &info) != 0) {
    const std::string reason = Reason(path);
    unlink(binding.c_str());
    return Fail(error, reason);
  }
  listener_ = std::move(listener);
  socketPath_ = path;
  socketDevice_ = info.st_dev;
  socketInode_ = info.st_ino;
  acceptor_ = std::make_unique<QSocketNotifier>(listener_.Get(), QSocketNotifier::Read);
  QObject::connect(acceptor_.get(), &QSocketNotifier::activated, [this] { AcceptPending(); });
  return true;
}

void ChannelServer::Close() {
  peers_.clear();
  acceptor_.reset();
  if (!listener_.IsOpen()) return;
  listener_.Reset();
  // Only the socket this server made, never one put in its place.
  struct stat info {};
  if (lstat(socketPath_.c_str(), &info) == 0 && info.st_dev == socketDevice_ && info.st_ino == socketInode_) {
    unlink(socketPath_.c_str());
  }
  socketPath_.clear();
}

void ChannelServer::AcceptPending() {
  for (;;) {
    FileDescriptor connection(accept4(listener_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!connection.IsOpen()) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors or memory: the connection stays queued and the
      // socket stays readable, so wait a moment rather than spin on it.
      if (errno != EAGAIN && errno != EWOULDBLOCK) PauseAccepting();
      return;
    }
    if (PeerHasUid(connection.Get(), getuid())) Watch(std::move(connection));
  }
}

void ChannelServer::PauseAccepting() {
  acceptor_->setEnabled(false);
  QSocketNotifier* acceptor = acceptor_.get();
  QTimer::singleShot(kAcceptRetryMs, acceptor, [acceptor] { acceptor->setEnabled(true); });
}

void ChannelServer::Watch(FileDescriptor connection) {
  auto peer = std::make_unique<Peer>(std::move(connection));
  Peer* watched = peer.get();
  QObject::connect(&peer->readable, &QSocketNotifier::activated, [this, watched] { OnReadable(watched); });
  peer->deadline.setSingleShot(true);
  QObject::connect(&peer->deadline, &QTimer::timeout, [this, watched] { Drop(watched); });
  peer->deadline.start(readTimeoutMs_);
  peers_.push_back(std::move(peer));
}

void ChannelServer::OnReadable(Peer* peer) {
  switch (peer->Read()) {
    case Peer::Progress::Waiting: return;
    case Peer::Progress::Dropped: Drop(peer); return;
    case Peer::Progress::Complete: break;
  }
  // The peer leaves the server before the handler runs: the handler may run
  // a nested event loop or end the server, so nothing of the server is used
  // after it.
  const FileDescriptor connection(std::move(peer->connection));
  const Frame frame = peer->reader.Result();
  const std::shared_ptr<const Handler> handler = handler_;
  Drop(peer);
  Answer(connection, *handler, frame);
}

void ChannelServer::Drop(Peer* peer) {
  const auto found =
      std::find_if(peers_.begin(), peers_.end(), [peer](const auto& item) { return item.get() == peer; });
  if (found != peers_.end()) peers_.erase(found);
}

}  // namespace ipc
