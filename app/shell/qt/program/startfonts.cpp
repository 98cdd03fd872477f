#include "app/shell/qt/program/startfonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <system_error>
#include <utility>

TStartFonts::TStartFonts(std::function<void()> readDatabase)
    : readDatabase_(readDatabase ? std::move(readDatabase) : [] { QFontDatabase::families(); }) {
  try {
    reader_ = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration when it first needs it.
  }
}

TStartFonts::~TStartFonts() { Await(); }

void TStartFonts::ApplicationMade() { Tell(TNext::ReadDatabase); }

// A wait before the application object is made lets the thread end after
// the configuration: Qt then reads its database when it first needs it.
void TStartFonts::Await() {
  Tell(TNext::End);
  if (reader_.joinable()) reader_.join();
}

// The first word holds: a thread told to read the database reads it even if
// the start then ends.
void TStartFonts::Tell(TNext next) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (next_ != TNext::Wait) return;
    next_ = next;
  }
  told_.notify_one();
}

void TStartFonts::Read() {
  FcInit();
  std::unique_lock<std::mutex> lock(mutex_);
  told_.wait(lock, [this] { return next_ != TNext::Wait; });
  const bool readDatabase = next_ == TNext::ReadDatabase;
  lock.unlock();
  if (readDatabase) readDatabase_();
}
