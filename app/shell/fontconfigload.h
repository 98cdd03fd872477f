// The font configuration read on a thread of its own while the program
// starts. Reading fontconfig's configuration files and its list of fonts is
// the longest single step of a start, and nothing looks up a font before
// the application object is made; the two run side by side. Qt's font
// database then finds the configuration read (fontconfig hands one
// configuration to every thread).
#pragma once

#include <thread>

class TFontConfigLoad {
 public:
  // Starts reading the configuration.
  TFontConfigLoad();
  // Waits for it, when Wait has not.
  ~TFontConfigLoad();
  TFontConfigLoad(const TFontConfigLoad&) = delete;
  TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

  // Returns once the configuration is read; at once after the first time.
  void Wait();

 private:
  std::thread reader_;
};
