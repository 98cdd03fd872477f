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
//
// The thread also finds the installed family that each font name the
// program asks for comes out as (app/lib/qt/fontfamilies.h): the names of
// the pages' fonts, and the family of the application's font.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/lib/qt/fontfamilies.h"

class TStartFonts {
 public:
  // Starts reading the configuration; the names are those the program asks
  // fonts by.
  explicit TStartFonts(std::vector<std::string> names = {});
  // Lets the thread end without Qt when no application object was made,
  // and waits for it.
  ~TStartFonts();
  TStartFonts(const TStartFonts&) = delete;
  TStartFonts& operator=(const TStartFonts&) = delete;

  // The application object exists: the thread goes on to fill Qt's font
  // database once the configuration is read. Reads the application's font.
  void ApplicationMade();

  // The font families of Qt's font database, once the thread has filled it
  // and ended (on the calling thread when there was no thread to spare).
  // The application object must exist.
  const std::vector<std::string>& Families();

  // Once the thread has ended, the program asks for its fonts by the
  // installed families found (the application's font too, where its family
  // is not installed). On the window's thread, before its fonts are made.
  void UseInstalledFamilies();

 private:
  enum class TNext { Waiting, FillDatabase, Stop };

  void Read();
  void Join();

  std::mutex mutex_;
  std::condition_variable told_;
  TNext next_ = TNext::Waiting;
  const std::vector<std::string> names_;
  std::string applicationFamily_;
  std::vector<TInstalledFamily> installed_;
  std::vector<std::string> families_;
  bool familiesRead_ = false;
  std::thread reader_;
};
