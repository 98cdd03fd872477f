// Fontconfig's configuration and Qt's font database, read on a thread of
// their own while the program makes its application object and loads its
// modules.
//
// Reading the configuration files and the font cache is the longest step of
// the first font a window asks for; filling Qt's font database from them is
// the next. Nothing asks for a font before the modules are loaded, so the
// thread reads the configuration at once, fills Qt's database as soon as the
// application object exists (Qt reads the database through it), and the
// window waits for both (Await) before its first font. Fontconfig hands one
// configuration to every thread, and Qt's font database is one for all
// threads, guarded by Qt.
//
// The thread also finds the face fontconfig draws the application's font
// with when that font names one of fontconfig's generic families ("Sans
// Serif"): Qt resolves such a name through fontconfig's sorted list of every
// face, which the window's first font would wait for; the face named
// directly, Qt finds it in its own database.
#pragma once

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TStartFonts {
 public:
  // Starts reading the configuration. readDatabase fills Qt's font database
  // once the application object exists (by default, asks Qt for its
  // families, which it reads the whole database for).
  explicit TStartFonts(std::function<void()> readDatabase = {});
  // Waits for the thread (as Await).
  ~TStartFonts();
  TStartFonts(const TStartFonts&) = delete;
  TStartFonts& operator=(const TStartFonts&) = delete;

  // The application object exists: the thread may read Qt's database.
  void ApplicationMade();
  // Waits until the configuration and, when the application object was
  // made before, Qt's database are read. Made after, or with no thread to
  // spare, Qt reads what is left when it first needs it.
  void Await();
  // Once awaited: names the application's font (and the windows made
  // before that have no font of their own) by the family of the face
  // fontconfig matches it to, when that is another family and Qt's
  // database holds it.
  void NameApplicationFamily() const;

 private:
  enum class TNext { Wait, ReadDatabase, End };

  void Tell(TNext next);
  void Read();

  std::function<void()> readDatabase_;
  std::mutex mutex_;
  std::condition_variable told_;
  TNext next_ = TNext::Wait;
  std::thread reader_;
  QString matchedFamily_;  // empty: the application's font stays as it is
};
