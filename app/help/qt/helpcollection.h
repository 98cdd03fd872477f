// The help window's help engine: Qt's help engine (from the help engine
// library, helpenginelibrary.h) over the collection the build compiles from
// every help set (help/Fiscora2003.qhc beside the program). The engine
// writes its full-text index beside the collection it opens, and the program
// folder need not be writable, so it opens a copy in the user's cache folder
// ($XDG_CACHE_HOME/Orvane/help, by default ~/.cache/Orvane/help), made anew
// whenever the program's collection is newer. Pages are addressed as
// qthelp://NAMESPACE/SET/PAGE#ANCHOR.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/help/helpset.h"

class QHelpEngine;
class QObject;
class QWidget;
class TProgramLibrary;

namespace help {

class IHelpEngine;
class THelpNavigationPane;

inline constexpr char kHelpUrlScheme[] = "qthelp";

// The help engine library as the help window loads it.
TProgramLibrary& HelpEngineLibrary();

class THelpCollection {
 public:
  // The engine stays null when the program has no collection, the copy
  // cannot be made or the help engine library cannot be loaded.
  THelpCollection(const std::filesystem::path& programFolder, QObject* parent,
                  TProgramLibrary& library = HelpEngineLibrary());
  ~THelpCollection();

  QHelpEngine* Engine() const;
  // The contents, index and search pane, a child of Parent; null without
  // an engine.
  THelpNavigationPane* MakeNavigationPane(QWidget* parent) const;
  // The user's copy of the collection.
  static std::filesystem::path UserCollectionFile();

  // The address of a set's page (the set named by its folder).
  static QUrl UrlOf(const std::string& setName, const THelpTopic& topic);
  // The set a help address belongs to; empty for another address.
  static std::string SetOf(const QUrl& url);
  // A page's bytes; empty when the collection has no such page.
  QByteArray FileData(const QUrl& url) const;
  // A page of the collection under its own set's namespace.
  bool IsPage(const QUrl& url) const;

 private:
  std::unique_ptr<IHelpEngine> engine_;
};

}  // namespace help
