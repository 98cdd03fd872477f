// The help engine library beside the program: the only part of the program
// that links Qt's help engine (and through it Qt's SQL support, which reads
// the compiled help collection), loaded by absolute path from the program
// folder when the help window is first made, so a start that shows no help
// never loads them. Both the library and its loader include this header.
#pragma once

#include <QByteArray>

class QHelpEngine;
class QObject;
class QUrl;
class QWidget;

namespace help {

class THelpNavigationPane;

inline constexpr char kHelpEngineLibraryFile[] = "libFiscoraHelpEngine.so";

// Qt's help engine over the user's copy of the program's help collection.
class IHelpEngine {
 public:
  virtual ~IHelpEngine() = default;
  QHelpEngine& Engine() const { return *engine_; }
  // A page's bytes; empty when the collection has no such page.
  virtual QByteArray FileData(const QUrl& url) const = 0;
  // The contents, index and search pane over the collection, a child of
  // Parent.
  virtual THelpNavigationPane* MakeNavigationPane(QWidget* parent) = 0;

 protected:
  explicit IHelpEngine(QHelpEngine& engine) : engine_(&engine) {}

 private:
  QHelpEngine* engine_;
};

// extern "C" help::IHelpEngine* FiscoraOpenHelpEngine(const char* programCollection,
//                                                    const char* userCollection, QObject* parent):
// the engine over the user's copy (file names in the file system's
// encoding) of the program's collection, the copy made anew when the
// program's is newer or the copy cannot be read; its engine a child of
// Parent. The caller's to free; null when no copy can be opened.
inline constexpr char kOpenHelpEngineEntry[] = "FiscoraOpenHelpEngine";
using TOpenHelpEngineEntry = IHelpEngine* (*)(const char* programCollection, const char* userCollection,
                                              QObject* parent);

}  // namespace help
