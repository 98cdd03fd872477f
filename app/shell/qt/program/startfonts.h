// Fontconfig's configuration and font list, read on a thread of their own
// while the program makes its application object and loads its modules.
//
// Reading the configuration files and the font cache is the longest step of
// the first font a window asks for. Nothing asks for a font before the
// modules are loaded, so the thread does that reading beside the start and
// the window waits for it (Await) before its first font. Fontconfig hands
// one configuration to every thread, and Qt's font database reads it then.
#pragma once

#include <thread>

class TStartFonts {
 public:
  // Starts reading the configuration.
  TStartFonts();
  // Waits for the thread.
  ~TStartFonts();
  TStartFonts(const TStartFonts&) = delete;
  TStartFonts& operator=(const TStartFonts&) = delete;

  // Waits until the configuration is read (at once when there was no thread
  // to spare: Qt then reads it when it first needs it).
  void Await();

 private:
  std::thread reader_;
};
