// Where the calculator saves: never onto what is no regular file, and never
// over another program's save of the return it opened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "tools/tests/retcalc/retcalcrun.h"

using namespace retcalctest;

namespace {

namespace fs = std::filesystem;

class RetcalcSave : public Retcalc {
 protected:
  // The value the return saved at Path holds for Reference, as --values
  // prints it ("" when it holds none).
  std::string SavedValue(const fs::path& path, const std::string& reference) const {
    const RunResult opened = Run("--values --open '" + path.string() + "' " + Write("none.txt", ""));
    EXPECT_EQ(opened.Status, 0) << opened.Errors;
    const std::size_t at = opened.Output.find(reference + " = ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + reference.size() + 3;
    return opened.Output.substr(start, opened.Output.find('\n', start) - start);
  }
};

// The FIFO Path opened for writing once the run Holder has opened it for
// reading; null when the run ended first.
std::FILE* WriterOnceRead(const fs::path& path, std::future<RunResult>& holder) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::fcntl(fd, F_SETFL, 0);
      return ::fdopen(fd, "w");
    }
    if (holder.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) return nullptr;
  }
}

// A socket the test binds in its own folder; false when none can be made.
bool MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.string().size() >= sizeof address.sun_path) return false;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

TEST_F(RetcalcSave, ANameThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
  const fs::path fifo = home.Temp() / "pipe.S03";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path socket = home.Temp() / "socket.S03";
  ASSERT_TRUE(MakeSocket(socket));
  // A device node of the null device, made in the test's own folder (only
  // a privileged run may make one; the others check the rest).
  const fs::path device = home.Temp() / "device.S03";
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  const struct {
    fs::path path;
    const char* kind;
    fs::file_type type;
  } cases[] = {{fifo, "a FIFO", fs::file_type::fifo},
               {socket, "a socket", fs::file_type::socket},
               {device, "a device", fs::file_type::character},
               {home.Temp(), "a folder", fs::file_type::directory}};
  for (const auto& c : cases) {
    if (c.type == fs::file_type::character && !haveDevice) continue;
    // Before the refusal a device was replaced by a regular file, and a
    // FIFO held the run until its timeout.
    const RunResult result = Run("--save '" + c.path.string() + "' " + Write("one.txt", "SA100.R[2] = 1\n"));
    EXPECT_NE(result.Status, 0) << c.kind;
    EXPECT_EQ(result.Errors,
              "retcalc: " + c.path.string() + ": is " + c.kind + ", not a file a return can be saved to\n");
    EXPECT_EQ(fs::symlink_status(c.path).type(), c.type) << c.kind;
  }
}

// A second program saves the return between the calculator's reading it
// and its saving it: that save is refused as the file is in use, and the
// calculator's own save then keeps every figure it read and entered.
// A name that is a symbolic link is saved to the file it leads to, as
// --open reads that file: the link stays a link, both for a first save and
// for --open then --save.
TEST_F(RetcalcSave, ASaveUnderASymbolicLinkSavesToItsTarget) {
  fs::create_directory(home.Temp() / "real");
  const fs::path target = home.Temp() / "real" / "return.S03";
  const fs::path link = home.Temp() / "link.S03";
  fs::create_symlink(target, link);
  const std::string quoted = "'" + link.string() + "'";
  ASSERT_EQ(Run("--save " + quoted + " " + Write("first.txt", "SA100.R[2] = 100\n")).Status, 0);
  ASSERT_EQ(Run("--open " + quoted + " --save " + quoted + " " + Write("more.txt", "SA100.R[4] = 200\n")).Status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(SavedValue(target, "SA100.R[2]"), "100.00");
  EXPECT_EQ(SavedValue(target, "SA100.R[4]"), "200.00");
}

TEST_F(RetcalcSave, ASaveByAnotherProgramWhileTheReturnIsOpenIsRefusedAndNothingIsLost) {
  const fs::path saved = home.Temp() / "return.S03";
  const std::string quoted = "'" + saved.string() + "'";
  ASSERT_EQ(Run("--save " + quoted + " " + Write("first.txt", "SA100.R[2] = 100\n")).Status, 0);
  const fs::path lines = home.Temp() / "lines.fifo";
  ASSERT_EQ(::mkfifo(lines.c_str(), 0600), 0);

  // The calculator reads its input lines after it has read the return: once
  // the FIFO has its reader, the return is read and the calculator waits.
  std::future<RunResult> holder = std::async(
      std::launch::async, [&] { return Run("--open " + quoted + " --save " + quoted + " '" + lines.string() + "'"); });
  std::FILE* writer = WriterOnceRead(lines, holder);
  ASSERT_NE(writer, nullptr) << holder.get().Errors;
  const RunResult other = Run("--save " + quoted + " " + Write("other.txt", "SA100.R[3] = 7\n"));
  std::fputs("SA100.R[4] = 200\n", writer);
  std::fclose(writer);
  const RunResult held = holder.get();
  ASSERT_EQ(held.Status, 0) << held.Errors;

  EXPECT_EQ(SavedValue(saved, "SA100.R[2]"), "100.00");
  EXPECT_EQ(SavedValue(saved, "SA100.R[4]"), "200.00");
  if (other.Status == 0) {
    ADD_FAILURE() << "the other program's save was taken and then lost";
    EXPECT_EQ(SavedValue(saved, "SA100.R[3]"), "7.00");
  } else {
    EXPECT_EQ(other.Errors, "retcalc: The file " + saved.string() + " is in use by another program.\n");
  }
}

// A program that ignores the lock and writes the file anyway is noticed:
// the calculator's save is refused rather than made over it.
TEST_F(RetcalcSave, AReturnChangedSinceItWasReadIsNotSavedOver) {
  const fs::path saved = home.Temp() / "return.S03";
  const std::string quoted = "'" + saved.string() + "'";
  ASSERT_EQ(Run("--save " + quoted + " " + Write("first.txt", "SA100.R[2] = 100\n")).Status, 0);
  const std::string replacement = ReadFile(saved);
  const fs::path lines = home.Temp() / "lines.fifo";
  ASSERT_EQ(::mkfifo(lines.c_str(), 0600), 0);
  std::future<RunResult> holder = std::async(
      std::launch::async, [&] { return Run("--open " + quoted + " --save " + quoted + " '" + lines.string() + "'"); });
  std::FILE* writer = WriterOnceRead(lines, holder);
  ASSERT_NE(writer, nullptr) << holder.get().Errors;
  const fs::path other = home.Temp() / "other.S03";
  std::ofstream(other, std::ios::binary) << replacement;
  fs::rename(other, saved);
  std::fclose(writer);
  const RunResult held = holder.get();
  EXPECT_NE(held.Status, 0);
  EXPECT_EQ(held.Errors, "retcalc: " + saved.string() + ": was replaced since it was read: the return is not saved\n");
}

}  // namespace
