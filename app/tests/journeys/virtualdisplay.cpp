#include "app/tests/journeys/virtualdisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace journeys {

namespace {

constexpr int kStartTimeoutMs = 20000;

// Reads the display number Xvfb writes (a line) once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, kStartTimeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) throw std::runtime_error("Xvfb did not name its display in time");
    char c = 0;
    const ssize_t got = read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("Xvfb ended before naming its display (is it installed?)");
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

TVirtualDisplay::TVirtualDisplay() {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  server_ = fork();
  if (server_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (server_ == 0) {
    // The server ends with the program that started it, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The child keeps the write end open across exec for -displayfd.
    if (pipeFds[1] == 3) fcntl(3, F_SETFD, 0);
    else dup2(pipeFds[1], 3);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  try {
    name_ = ":" + ReadDisplayNumber(pipeFds[0]);
  } catch (...) {
    close(pipeFds[0]);
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    throw;
  }
  close(pipeFds[0]);
  setenv("DISPLAY", name_.c_str(), 1);
  // The test presets ask for the offscreen platform; the journeys want X.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
}

TVirtualDisplay::~TVirtualDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace journeys
