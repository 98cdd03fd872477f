#include "app/shell/qt/program/startfonts.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

TStartFonts::TStartFonts() {
  try {
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration when it first needs it.
  }
}

TStartFonts::~TStartFonts() { Await(); }

void TStartFonts::Await() {
  if (reader_.joinable()) reader_.join();
}
