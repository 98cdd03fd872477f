/*
 * Checks the channel end to end: a server in this process listens on a class name, sends to it run
 * on another thread, and the test thread meanwhile runs the Qt events that let the server read and
 * answer. Peers that break the protocol use plain sockets, and leftover socket files come from
 * binding one and closing it. Socket names are built from the class and a process id, so a test
 * picks the id to get a live, dead or clashing owner. The last two tests cover the peer check and
 * the frame encoding without a server.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <future>

#include "platform/ipc/channelclient.h"
#include "platform/ipc/channelserver.h"
#include "platform/ipc/runtimefolder.h"
#include "platform/ipc/tests/ipctest.h"

namespace {

using ipc::ChannelServer;
using ipc::Frame;
using ipc::testing::AwaitWithEvents;

constexpr char kClass[] = "TTestWindow$FEED";

// A server that records the frames it gets and answers with a fixed value.
struct RecordingServer {
  // The handler keeps this pointer, so the object has to stay where it was built.
  explicit RecordingServer(std::int64_t answer = 1)
      : server([this, answer](const Frame& frame) {
          frames.push_back(frame);
          return answer;
        }) {}
  // Declared before server and so destroyed after it: the handler cannot append to a vector that
  // is already gone.
  std::vector<Frame> frames;
  ChannelServer server;
};

// A raw connection to a socket, for peers that break the protocol.
int ConnectRaw(const std::filesystem::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the server ended the connection (end of file or reset) within the time.
bool ClosedByServer(int fd, int timeoutMs) {
  // Each try polls with no wait, so control returns to WaitUntil and the server's events go on
  // running. A byte that does arrive is consumed and counts as still open; only end of file or an
  // error other than EAGAIN counts as closed.
  return ipc::testing::WaitUntil(
      [fd] {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 0) <= 0) return false;
        char byte;
        const ssize_t got = recv(fd, &byte, 1, MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN);
      },
      timeoutMs);
}

// A socket file of the class in the runtime folder that nobody listens on.
std::filesystem::path LeaveDeadSocket(pid_t pid) {
  const auto path = ipc::RuntimeFolder() / ipc::SocketFileName(kClass, pid);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  close(fd);  // the file stays, with no listener
  return path;
}

// Once waitpid has reaped the child, its id names no process until the system hands it out again.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class ChannelTest : public ipc::testing::IpcTest {};

TEST_F(ChannelTest, FramesRoundTripWithTheAnswer) {
  RecordingServer receiver(780330);
  std::string error;
  ASSERT_TRUE(receiver.server.Listen(kClass, &error)) << error;

  // Covers an empty payload, a negative wParam, a payload with a zero byte inside and one of
  // exactly the bound, 65536 bytes. The length 9 is spelled out because a string built from the
  // bare literal would stop after "with".
  const std::vector<Frame> frames = {
      {780330, 0, ""},
      {721231, -5, std::string("with\0zero", 9)},
      {0x2445, 1, std::string(ipc::kMaxFrameBytes, 'x')},
  };
  for (const Frame& frame : frames) {
    // The send blocks until its answer comes, and the server answers from this thread's events.
    // Sending from this thread would leave nobody to serve it.
    auto sent = std::async(std::launch::async, [&] { return ipc::SendToFirstWindow(kClass, frame); });
    EXPECT_EQ(AwaitWithEvents(sent), std::optional<std::int64_t>(780330));
  }
  // Compares every field and also the order of arrival, since each send is awaited before the next
  // one starts.
  EXPECT_EQ(receiver.frames, frames);
}

TEST_F(ChannelTest, SocketIsPrivateAndRemovedOnClose) {
  std::filesystem::path path;
  {
    RecordingServer receiver;
    ASSERT_TRUE(receiver.server.Listen(kClass));
    path = receiver.server.SocketPath();
    EXPECT_EQ(path.filename().string(), ipc::SocketFileName(kClass, getpid()));
    // The mask covers all permission bits, so anything other than 0600 fails.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ipc::WindowsOfClass(kClass), std::vector<std::filesystem::path>{path});
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(ipc::WindowsOfClass(kClass).empty());
}

TEST_F(ChannelTest, OversizeFramesRefused) {
  RecordingServer receiver;
  ASSERT_TRUE(receiver.server.Listen(kClass));

  // The sender refuses to send one.
  const Frame big{1, 0, std::string(ipc::kMaxFrameBytes + 1, 'x')};
  EXPECT_EQ(ipc::SendFrame(receiver.server.SocketPath(), big), std::nullopt);

  // A peer that announces one anyway is dropped without an answer.
  const int fd = ConnectRaw(receiver.server.SocketPath());
  ASSERT_GE(fd, 0);
  // Only the 16 header bytes are sent, announcing 65537; the refusal must come from the count
  // alone.
  const std::string header = ipc::EncodeFrameHeader(1, 0, ipc::kMaxFrameBytes + 1);
  // With MSG_NOSIGNAL, a peer that has already closed gives an error here and not a SIGPIPE that
  // would end the test program.
  ASSERT_EQ(send(fd, header.data(), header.size(), MSG_NOSIGNAL), static_cast<ssize_t>(header.size()));
  EXPECT_TRUE(ClosedByServer(fd, 5000));
  close(fd);
  EXPECT_TRUE(receiver.frames.empty());
}

TEST_F(ChannelTest, SilentAndHalfFramePeersAreDroppedAndServerGoesOn) {
  RecordingServer receiver(7);
  // Far below the 5000 ms allowed further down, so a drop is seen well before the wait gives up.
  receiver.server.SetReadTimeout(200);
  ASSERT_TRUE(receiver.server.Listen(kClass));

  const int silent = ConnectRaw(receiver.server.SocketPath());
  const int half = ConnectRaw(receiver.server.SocketPath());
  ASSERT_GE(silent, 0);
  ASSERT_GE(half, 0);
  // Announces 10 bytes and delivers 3, so the frame never completes.
  const std::string partial = ipc::EncodeFrameHeader(1, 0, 10) + "abc";
  ASSERT_EQ(send(half, partial.data(), partial.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partial.size()));

  EXPECT_TRUE(ClosedByServer(silent, 5000));
  EXPECT_TRUE(ClosedByServer(half, 5000));
  close(silent);
  close(half);

  auto sent = std::async(std::launch::async, [&] { return ipc::SendToFirstWindow(kClass, Frame{2, 0, "ok"}); });
  EXPECT_EQ(AwaitWithEvents(sent), std::optional<std::int64_t>(7));
  // One frame only: the half frame must not have reached the handler.
  ASSERT_EQ(receiver.frames.size(), 1u);
  EXPECT_EQ(receiver.frames[0].bytes, "ok");
}

TEST_F(ChannelTest, SenderGivesUpOnServerThatNeverAnswers) {
  // A listening socket whose owner never accepts or answers.
  const auto path = ipc::RuntimeFolder() / ipc::SocketFileName(kClass, getpid());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  // The kernel completes the connection from the listen backlog without an accept, so connecting
  // succeeds and only the time limit of 300 ends the call. No Qt server takes part, so it can run
  // on this thread.
  EXPECT_EQ(ipc::SendFrame(path, Frame{1, 0, "x"}, 300), std::nullopt);
  close(fd);
}

TEST_F(ChannelTest, StaleSocketsOfTheClassAreRemoved) {
  RecordingServer first(1);
  ASSERT_TRUE(first.server.Listen(kClass));
  const auto deadPidSocket = LeaveDeadSocket(DeadPid());

  // The dead process's socket is removed when the class is listed.
  EXPECT_EQ(ipc::WindowsOfClass(kClass), std::vector<std::filesystem::path>{first.server.SocketPath()});
  EXPECT_FALSE(std::filesystem::exists(deadPidSocket));

  // A socket of a live process that nobody listens on is removed when a send is refused.
  const pid_t parent = getppid();
  // The parent is alive, so its id does not mark the file as stale, and it differs from this
  // process's id, so the name does not clash with the first server's socket.
  const auto refused = LeaveDeadSocket(parent);
  auto answers = std::async(std::launch::async, [&] { return ipc::SendToEveryWindow(kClass, Frame{5, 0, "x"}); });
  // The refused socket adds no entry to the answers; the single 1 is from the first server.
  EXPECT_EQ(AwaitWithEvents(answers), std::vector<std::int64_t>{1});
  EXPECT_FALSE(std::filesystem::exists(refused));
  EXPECT_EQ(first.frames.size(), 1u);
}

// The socket of this process's name is taken over only when nobody answers
// on it; a live server keeps it, and a file that is no socket is left alone.
TEST_F(ChannelTest, OnlyASocketNobodyAnswersOnIsReplaced) {
  const auto path = ipc::RuntimeFolder() / ipc::SocketFileName(kClass, getpid());
  {
    RecordingServer live(3);
    ASSERT_TRUE(live.server.Listen(kClass));
    RecordingServer second;
    std::string error;
    EXPECT_FALSE(second.server.Listen(kClass, &error));
    EXPECT_NE(error.find("answers"), std::string::npos) << error;
    EXPECT_FALSE(second.server.IsListening());
    // The failed attempt must leave the socket file in place, so the path still has to lead to the
    // live server.
    auto sent = std::async(std::launch::async, [&] { return ipc::SendFrame(path, Frame{1, 0, "still"}); });
    EXPECT_EQ(AwaitWithEvents(sent), std::optional<std::int64_t>(3));
    EXPECT_EQ(live.frames.size(), 1u);
  }

  // The live server removed its socket at the end of the block, which frees the name for a dead
  // one with this process's own id.
  LeaveDeadSocket(getpid());
  {
    RecordingServer taker(4);
    std::string error;
    ASSERT_TRUE(taker.server.Listen(kClass, &error)) << error;
    auto sent = std::async(std::launch::async, [&] { return ipc::SendFrame(path, Frame{1, 0, "new"}); });
    EXPECT_EQ(AwaitWithEvents(sent), std::optional<std::int64_t>(4));
  }

  // The taker has removed its socket too, so fopen creates a plain file under the name that the
  // next server wants.
  FILE* file = fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  fclose(file);
  RecordingServer blocked;
  std::string error;
  EXPECT_FALSE(blocked.server.Listen(kClass, &error));
  EXPECT_NE(error.find("not a socket"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

// A handler may end the server it was called from (the program closing on
// an exit message): the sender still gets its answer and the socket goes.
TEST_F(ChannelTest, AHandlerThatEndsTheServerStillAnswers) {
  std::unique_ptr<ChannelServer> server;
  server = std::make_unique<ChannelServer>([&server](const Frame& frame) {
    // Destroys the server while its handler is still running. The frame is read afterwards, so the
    // answer 5, the length of "/exit", also shows that the frame outlives the server.
    server.reset();
    return static_cast<std::int64_t>(frame.bytes.size());
  });
  ASSERT_TRUE(server->Listen(kClass));
  // Taken now because server is null once the handler has run.
  const auto path = server->SocketPath();
  auto sent = std::async(std::launch::async, [&] { return ipc::SendFrame(path, Frame{1, 0, "/exit"}); });
  EXPECT_EQ(AwaitWithEvents(sent), std::optional<std::int64_t>(5));
  EXPECT_EQ(server, nullptr);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PeerCheck, SameUserOnlyAccepted) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  // Both ends of the pair were made by this process, so the peer's user is this one; the next user
  // id stands in for a stranger.
  EXPECT_TRUE(ipc::PeerHasUid(pair[0], getuid()));
  EXPECT_FALSE(ipc::PeerHasUid(pair[0], getuid() + 1));
  close(pair[0]);
  close(pair[1]);
  EXPECT_FALSE(ipc::PeerHasUid(-1, getuid()));
}

TEST(FrameReader, HeaderAndBytesInPieces) {
  const std::string wire = ipc::EncodeFrame(Frame{721231, -1, "/exit"});
  ipc::FrameReader reader;
  // The wire is 16 header bytes plus 5, so 20 single-byte feeds must each ask for more. The 21st
  // completes the frame, and the "trailing" text fed along with it must not show up in the result.
  for (std::size_t i = 0; i + 1 < wire.size(); ++i) {
    ASSERT_EQ(reader.Feed(wire.substr(i, 1)), ipc::FrameReader::State::NeedMore) << i;
  }
  EXPECT_EQ(reader.Feed(wire.substr(wire.size() - 1) + "trailing"), ipc::FrameReader::State::Complete);
  EXPECT_EQ(reader.Result(), (Frame{721231, -1, "/exit"}));

  ipc::FrameReader big;
  // The largest count a header can carry is refused before any payload arrives.
  EXPECT_EQ(big.Feed(ipc::EncodeFrameHeader(1, 0, 0xFFFFFFFFu)), ipc::FrameReader::State::TooLarge);
  EXPECT_EQ(ipc::DecodeAnswer(ipc::EncodeAnswer(-780330)), std::optional<std::int64_t>(-780330));
  EXPECT_EQ(ipc::DecodeAnswer("short"), std::nullopt);
}

}  // namespace
