// The help engine library's entry point (see app/help/qt/helpenginelibrary.h).
// The engine writes its full-text index beside the collection it opens, and
// the program folder need not be writable, so it opens the user's copy.
#include <sys/stat.h>
#include <unistd.h>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QThread>

#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <type_traits>

#include "app/help/qt/helpenginelibrary.h"
#include "app/help/qt/helpnavigation.h"
#include "app/lib/text/qt/screentext.h"
#include "platform/exception.h"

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

// Whether Path is a file the program made for itself: a regular file of
// this user's, with no other name, reached through no symbolic link. A link
// put in its place (to a file outside, or to a copy elsewhere) is not:
// the engine would write its database and index through it.
bool IsOwnPlainFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1 &&
         status.st_uid == ::getuid();
}

// Whether the search index beside the copy, when there is one, is a folder
// reached through no symbolic link.
bool IndexFolderIsOwn(const std::filesystem::path& collection) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(IndexFolderOf(collection), error);
  return !std::filesystem::exists(status) || std::filesystem::is_directory(status);
}

// The user's copy of the program's collection, made anew when the program's
// is newer (the sets changed), when the copy or its index is not the
// program's own plain file and folder, or when asked; false when it cannot
// be made. Links are removed, never followed: what they lead to stays as it is.
bool RefreshUserCopy(const std::filesystem::path& program, const std::filesystem::path& user, bool anew) {
  if (!anew && IsOwnPlainFile(user) && IndexFolderIsOwn(user) && !IsOlder(user, program)) return true;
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

// Tables of a collection that are not its content: the engine's own
// settings, and the two that hold the help files' paths, which a copy keeps
// relative to itself (SameNamespaces compares where those lead).
const std::set<QString> kNotContentTables = {QStringLiteral("SettingsTable"), QStringLiteral("NamespaceTable"),
                                             QStringLiteral("TimeStampTable")};

// The rows of each table of a collection but those, each table's rows
// sorted; empty when the collection cannot be read.
std::map<QString, QStringList> ContentTables(const std::filesystem::path& collection) {
  static int connections = 0;
  const QString connection = QStringLiteral("fiscora-help-content-%1").arg(++connections);
  std::map<QString, QStringList> tables;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    database.setDatabaseName(QtPath(collection));
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (database.open()) {
      for (const QString& table : database.tables()) {
        if (kNotContentTables.count(table) != 0) continue;
        QSqlQuery rows(database);
        QStringList& lines = tables[table];
        if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table))) lines.append(rows.lastError().text());
        while (rows.next()) {
          QString line;
          for (int column = 0; column < rows.record().count(); ++column) line += rows.value(column).toString() + '\x1F';
          lines.append(line);
        }
        lines.sort();
      }
    }
  }
  QSqlDatabase::removeDatabase(connection);
  return tables;
}

// Whether the copy holds the program's content, table by table: a copy
// whose file-name, index or contents tables were emptied or changed would
// find no page or keyword, however new it is.
bool SameContent(const std::filesystem::path& copy, const std::filesystem::path& program) {
  const std::map<QString, QStringList> programTables = ContentTables(program);
  return !programTables.empty() && ContentTables(copy) == programTables;
}

// Qt's help engine, which reads its contents and keywords on threads of its
// own that look up the engine's collection as they start. A thread still
// starting when the engine goes would read the collection after the engine
// freed it, so the engine waits for them (they read for a few milliseconds)
// before any of it goes.
class TWaitingHelpEngine final : public QHelpEngine {
 public:
  using QHelpEngine::QHelpEngine;
  ~TWaitingHelpEngine() override {
    // The readers are children of the object that holds the models.
    QObject* models = static_cast<QObject*>(contentModel())->parent();
    if (models == nullptr) return;
    for (QThread* reader : models->findChildren<QThread*>(Qt::FindDirectChildrenOnly)) reader->wait();
  }
};

class TQtHelpEngine final : public help::IHelpEngine {
 public:
  explicit TQtHelpEngine(QHelpEngine& engine) : IHelpEngine(engine) {}

  QByteArray FileData(const QUrl& url) const override { return Engine().fileData(url); }
  help::THelpNavigationPane* MakeNavigationPane(QWidget* parent) override {
    return new help::THelpNavigationPane(Engine(), parent);
  }
};

// The engine over the user's copy; a copy the engine cannot read (cut
// short, damaged), or that is not the program's collection, is made anew
// once.
QHelpEngine* OpenCopy(const std::filesystem::path& program, const std::filesystem::path& user, QObject* parent) {
  for (const bool anew : {false, true}) {
    if (!RefreshUserCopy(program, user, anew)) continue;
    auto* engine = new TWaitingHelpEngine(QtPath(user), parent);
    engine->setReadOnly(false);
    engine->setUsesFilterEngine(true);
    if (engine->setupData() && !engine->registeredDocumentations().isEmpty() && SameNamespaces(*engine, program) &&
        SameContent(user, program)) {
      return engine;
    }
    delete engine;
  }
  return nullptr;
}

}  // namespace

extern "C" FISCORA_EXPORT help::IHelpEngine* FiscoraOpenHelpEngine(const char* programCollection,
                                                                   const char* userCollection, QObject* parent) {
  if (programCollection == nullptr || userCollection == nullptr) return nullptr;
  QHelpEngine* engine = OpenCopy(programCollection, userCollection, parent);
  return engine != nullptr ? new TQtHelpEngine(*engine) : nullptr;
}

// The entry point's type is the one the program calls it by.
static_assert(std::is_same_v<decltype(&FiscoraOpenHelpEngine), help::TOpenHelpEngineEntry>);
