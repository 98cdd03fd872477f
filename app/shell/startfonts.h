// The fonts read on a thread of their own while the program starts.
//
// Reading fontconfig's configuration files and its list of fonts, and then
// filling Qt's font database from that list, are the longest steps of a
// start. Nothing looks up a font before the application object is made,
// and the window loads its modules before its first font: the thread reads
// the configuration beside the making of the application object, and fills
// the font database beside the loading of the modules. Fontconfig hands one
// configuration to every thread, and Qt's font database may be used from
// any thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TStartFonts {
 public:
  // Starts reading the configuration.
  TStartFonts();
  // Lets the thread end without Qt when no application object was made,
  // and waits for it.
  ~TStartFonts();
  TStartFonts(const TStartFonts&) = delete;
  TStartFonts& operator=(const TStartFonts&) = delete;

  // The application object exists: the thread goes on to fill Qt's font
  // database once the configuration is read.
  void ApplicationMade();

  // The font families of Qt's font database, once the thread has filled it
  // and ended (on the calling thread when there was no thread to spare).
  // The application object must exist.
  const std::vector<std::string>& Families();

 private:
  enum class TNext { Waiting, FillDatabase, Stop };

  void Read();
  void Join();

  std::mutex mutex_;
  std::condition_variable told_;
  TNext next_ = TNext::Waiting;
  std::vector<std::string> families_;
  bool familiesRead_ = false;
  std::thread reader_;
};
