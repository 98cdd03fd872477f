#include "app/shell/startfonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <system_error>

#include "app/lib/qt/screentext.h"

namespace {

std::vector<std::string> FontDatabaseFamilies() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(Cp1252Text(family));
  return families;
}

}  // namespace

TStartFonts::TStartFonts() {
  try {
    reader_ = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration when it first needs it.
  }
}

TStartFonts::~TStartFonts() {
  {
    std::lock_guard lock(mutex_);
    if (next_ == TNext::Waiting) next_ = TNext::Stop;
  }
  told_.notify_one();
  Join();
}

void TStartFonts::Read() {
  FcInit();
  {
    std::unique_lock lock(mutex_);
    told_.wait(lock, [this] { return next_ != TNext::Waiting; });
    if (next_ != TNext::FillDatabase) return;
  }
  families_ = FontDatabaseFamilies();
}

void TStartFonts::ApplicationMade() {
  {
    std::lock_guard lock(mutex_);
    if (next_ != TNext::Waiting) return;
    next_ = TNext::FillDatabase;
  }
  told_.notify_one();
}

const std::vector<std::string>& TStartFonts::Families() {
  if (!familiesRead_) {
    const bool threaded = reader_.joinable();
    ApplicationMade();  // no-op when told already
    Join();
    if (!threaded) families_ = FontDatabaseFamilies();
    familiesRead_ = true;
  }
  return families_;
}

void TStartFonts::Join() {
  if (reader_.joinable()) reader_.join();
}
