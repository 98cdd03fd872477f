#include "app/help/window/helpcollection.h"

#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QString>
#include <cstdlib>
#include <map>
#include <system_error>

#include "app/lib/qt/screentext.h"
#include "platform/identifiers.h"

namespace help {
namespace {

QString QtPath(const std::filesystem::path& path) { return Utf8Text(path.string()); }

// The search index the engine keeps beside a collection: ".NAME" beside NAME.qhc.
std::filesystem::path IndexFolderOf(const std::filesystem::path& collection) {
  return collection.parent_path() / ("." + collection.stem().string());
}

bool IsOlder(const std::filesystem::path& file, const std::filesystem::path& than) {
  std::error_code error;
  const auto own = std::filesystem::last_write_time(file, error);
  if (error) return true;
  const auto other = std::filesystem::last_write_time(than, error);
  return !error && own < other;
}

// The user's copy of the program's collection, made anew when the program's
// is newer (the sets changed) or when asked; false when it cannot be made.
bool RefreshUserCopy(const std::filesystem::path& program, const std::filesystem::path& user, bool anew) {
  if (!anew && !IsOlder(user, program)) return true;
  std::error_code error;
  std::filesystem::create_directories(user.parent_path(), error);
  std::filesystem::remove(user, error);
  std::filesystem::remove_all(IndexFolderOf(user), error);
  QHelpEngineCore source(QtPath(program));
  return source.setupData() && source.copyCollectionFile(QtPath(user));
}

// Where each of a collection's namespaces leads, by the real path of its file.
std::map<QString, QString> NamespaceFiles(QHelpEngineCore& collection) {
  std::map<QString, QString> files;
  for (const QString& name : collection.registeredDocumentations()) {
    files[name] = QFileInfo(collection.documentationFileName(name)).canonicalFilePath();
  }
  return files;
}

// Whether the copy's namespace table is the program's: a copy whose table
// leads to other files (a planted path, a file outside the program) is not
// a copy of it, however new.
bool SameNamespaces(QHelpEngineCore& copy, const std::filesystem::path& program) {
  QHelpEngineCore source(QtPath(program));
  return source.setupData() && NamespaceFiles(copy) == NamespaceFiles(source);
}

}  // namespace

std::filesystem::path THelpCollection::UserCollectionFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path folder = cache != nullptr && *cache == '/'
                                     ? std::filesystem::path(cache)
                                     : std::filesystem::path(home != nullptr ? home : "/tmp") / ".cache";
  return folder / ids::kMakerName / kHelpFolder / kHelpCollectionFile;
}

THelpCollection::THelpCollection(const std::filesystem::path& programFolder, QObject* parent) {
  const std::filesystem::path program = programFolder / kHelpFolder / kHelpCollectionFile;
  const std::filesystem::path user = UserCollectionFile();
  if (!std::filesystem::is_regular_file(program)) return;
  // A copy the engine cannot read (cut short, damaged) is made anew once.
  for (const bool anew : {false, true}) {
    if (!RefreshUserCopy(program, user, anew)) continue;
    engine_ = new QHelpEngine(QtPath(user), parent);
    engine_->setReadOnly(false);
    engine_->setUsesFilterEngine(true);
    if (engine_->setupData() && !engine_->registeredDocumentations().isEmpty() && SameNamespaces(*engine_, program)) {
      return;
    }
    delete engine_;
    engine_ = nullptr;
  }
}

THelpCollection::~THelpCollection() = default;

QUrl THelpCollection::UrlOf(const std::string& setName, const THelpTopic& topic) {
  QUrl url;
  url.setScheme(Utf8Text(kHelpUrlScheme));
  url.setHost(Utf8Text(HelpNamespace(setName)));
  url.setPath(Utf8Text("/" + setName + "/" + topic.Page));
  if (!topic.Anchor.empty()) url.setFragment(Utf8Text(topic.Anchor));
  return url;
}

std::string THelpCollection::SetOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(kHelpUrlScheme)) return {};
  const QString path = url.path();
  const qsizetype end = path.indexOf(QLatin1Char('/'), 1);
  return end > 1 ? Utf8Bytes(path.mid(1, end - 1)) : std::string();
}

QByteArray THelpCollection::FileData(const QUrl& url) const {
  return engine_ != nullptr && url.scheme() == QLatin1String(kHelpUrlScheme) ? engine_->fileData(url) : QByteArray();
}

bool THelpCollection::IsPage(const QUrl& url) const {
  const std::string set = SetOf(url);
  return !set.empty() && Utf8Bytes(url.host()) == HelpNamespace(set) && !FileData(url).isEmpty();
}

}  // namespace help
