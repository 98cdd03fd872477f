/*
 * Opens the help engine through a library loaded at run time and answers for pages and their
 * addresses. The constructor may leave engine_ null, and the methods that use it test for that,
 * giving null or empty bytes instead. UrlOf and SetOf work on the address alone and need no
 * engine.
 */
#include "app/help/qt/helpcollection.h"

#include <QString>
#include <cstdlib>

#include "app/help/qt/helpenginelibrary.h"
#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/text/qt/screentext.h"
#include "platform/identifiers.h"

namespace help {

TProgramLibrary& HelpEngineLibrary() {
  static TProgramLibrary library(kHelpEngineLibraryFile, "showing help");
  return library;
}

std::filesystem::path THelpCollection::UserCollectionFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  // A relative or empty XDG_CACHE_HOME is ignored, since the cache folder would otherwise depend
  // on the folder the program was started from.
  std::filesystem::path folder = cache != nullptr && *cache == '/'
                                     ? std::filesystem::path(cache)
                                     : std::filesystem::path(home != nullptr ? home : "/tmp") / ".cache";
  return folder / ids::kMakerName / kHelpFolder / kHelpCollectionFile;
}

THelpCollection::THelpCollection(const std::filesystem::path& programFolder, QObject* parent,
                                 TProgramLibrary& library) {
  const std::filesystem::path program = programFolder / kHelpFolder / kHelpCollectionFile;
  if (!std::filesystem::is_regular_file(program)) return;
  if (const auto open = library.EntryAs<TOpenHelpEngineEntry>(kOpenHelpEngineEntry))
    engine_.reset(open(program.c_str(), UserCollectionFile().c_str(), parent));
}

THelpCollection::~THelpCollection() = default;

QHelpEngine* THelpCollection::Engine() const { return engine_ ? &engine_->Engine() : nullptr; }

THelpNavigationPane* THelpCollection::MakeNavigationPane(QWidget* parent) const {
  return engine_ ? engine_->MakeNavigationPane(parent) : nullptr;
}

QUrl THelpCollection::UrlOf(const std::string& setName, const THelpTopic& topic) {
  QUrl url;
  url.setScheme(Utf8Text(kHelpUrlScheme));
  url.setHost(Utf8Text(HelpNamespace(setName)));
  url.setPath(Utf8Text("/" + setName + "/" + topic.Page));
  if (!topic.Anchor.empty()) url.setFragment(Utf8Text(topic.Anchor));
  return url;
}

// The set is the path's first folder: in "/abc/p.htm" the second slash is at 4, so mid(1, 3) gives
// "abc". A path without a second slash, or with nothing between the two, gives an empty name.
std::string THelpCollection::SetOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(kHelpUrlScheme)) return {};
  const QString path = url.path();
  const qsizetype end = path.indexOf(QLatin1Char('/'), 1);
  return end > 1 ? Utf8Bytes(path.mid(1, end - 1)) : std::string();
}

QByteArray THelpCollection::FileData(const QUrl& url) const {
  return engine_ && url.scheme() == QLatin1String(kHelpUrlScheme) ? engine_->FileData(url) : QByteArray();
}

// The host is checked against the set's namespace before the engine is asked for the page; a page
// without bytes counts as none.
bool THelpCollection::IsPage(const QUrl& url) const {
  const std::string set = SetOf(url);
  return !set.empty() && Utf8Bytes(url.host()) == HelpNamespace(set) && !FileData(url).isEmpty();
}

}  // namespace help
