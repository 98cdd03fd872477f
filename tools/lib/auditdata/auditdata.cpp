/*
 * Turns the audit's text sources into a filled collection or the bytes of a resource. The resource
 * text is read first, because its place count bounds the message numbers; the definition lines are
 * then gathered in a table that finds conflicts across files, and only after that is the
 * collection filled, in number order. Line parsers throw ELineFault without a position, and
 * ForEachLine turns it into an EAuditDataError with file and line.
 */
#include "tools/lib/auditdata/auditdata.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "framework/fieldref.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "tools/lib/auditdata/auditline.h"

namespace auditdata {

namespace {

using detail::DefinitionLine;
using detail::ResourceLine;

struct Where {
  std::string file;
  int line = 0;

  std::string Text() const { return file + ":" + std::to_string(line); }
};

// Throws EAuditDataError, which the ELineFault handler in ForEachLine does not catch, so the
// position is not put in front twice.
[[noreturn]] void FailAt(const Where& where, const std::string& reason) {
  throw EAuditDataError(where.Text() + ": " + reason);
}

// Calls handle(line, where) for each line that holds something to read;
// a fault of a line is reported with its file and line number.
template <class Handler>
void ForEachLine(const SourceText& source, Handler handle) {
  std::istringstream in(source.contents);
  std::string line;
  Where where{source.name, 0};
  while (std::getline(in, line)) {
    // Counted before ignored lines are skipped, so the number matches what an editor shows.
    ++where.line;
    // Files are read in binary, so a CRLF line still carries its carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (detail::IsIgnoredLine(line)) continue;
    try {
      handle(line, where);
    } catch (const detail::ELineFault& fault) {
      FailAt(where, fault.what());
    }
  }
}

struct ResourceSettings {
  std::int32_t places = 0;
  std::map<std::int32_t, std::string> captions;
};

ResourceSettings ReadResource(const SourceText& source) {
  ResourceSettings settings;
  ForEachLine(source, [&](const std::string& text, const Where& where) {
    const ResourceLine line = detail::ParseResourceLine(text);
    if (line.kind == ResourceLine::Kind::Places) {
      // Zero can mean "not seen yet" because ParseResourceLine refuses a place count of 0.
      if (settings.places != 0) FailAt(where, "a second places line");
      settings.places = line.value;
    } else if (!settings.captions.emplace(line.value, line.text).second) {
      FailAt(where, "a second caption for bit " + std::to_string(line.value));
    }
  });
  if (settings.places == 0) throw EAuditDataError(source.name + ": no places line");
  return settings;
}

struct Placed {
  DefinitionLine definition;
  std::vector<std::int32_t> fieldRefs;
  Where where;
};

// Packs each mark into a field reference, in the order of the marks column. It knows no position,
// so it throws ELineFault and leaves the file and line to ForEachLine.
std::vector<std::int32_t> ResolveMarks(const DefinitionLine& definition, const GroupNumberOf& groupNumberOf) {
  std::vector<std::int32_t> refs;
  for (const detail::FieldMark& mark : definition.marks) {
    const std::int32_t group = groupNumberOf(mark.group);
    // Catches the lookup's -1 for an unknown name, and keeps the group within what the cast to 16
    // bits below can hold.
    if (group < 0 || group > 16383) throw detail::ELineFault("unknown group \"" + mark.group + "\"");
    const TQReference ref = MakeQReference(static_cast<std::int16_t>(group), 0, 0, mark.field, mark.kind);
    refs.push_back(static_cast<std::int32_t>(PackQReference(ref)));
  }
  return refs;
}

// Collects the definitions of every file by number, refusing a number out
// of range, a number defined twice differently and a name of two numbers.
class DefinitionTable {
 public:
  DefinitionTable(std::int32_t places, const GroupNumberOf& groupNumberOf)
      : places_(places), groupNumberOf_(groupNumberOf) {}

  void Add(const std::string& text, const Where& where) {
    DefinitionLine definition = detail::ParseDefinitionLine(text);
    // Numbers start at 0, so 10 places accept 0 to 9. ParseNumber has already refused negative
    // ones.
    if (definition.number >= places_) {
      FailAt(where, "message number " + std::to_string(definition.number) + " is not below the place count " +
                        std::to_string(places_));
    }
    std::vector<std::int32_t> refs = ResolveMarks(definition, groupNumberOf_);
    // With A already message 5, a line giving A the number 7 stops here. Both maps are filled
    // together, so the at() below finds the earlier definition.
    const auto named = names_.find(definition.name);
    if (named != names_.end() && named->second != definition.number) {
      FailAt(where, "name " + definition.name + " is already message " + std::to_string(named->second) + " (" +
                        byNumber_.at(named->second).where.Text() + ")");
    }
    // An equal repeat is accepted and dropped, and the first position stays the one that later
    // messages name.
    const auto known = byNumber_.find(definition.number);
    if (known != byNumber_.end()) {
      if (!(known->second.definition == definition)) {
        FailAt(where, "message " + std::to_string(definition.number) + " differs from its definition at " +
                          known->second.where.Text());
      }
      return;
    }
    // The name has to be stored before the next line moves the definition away.
    names_.emplace(definition.name, definition.number);
    byNumber_.emplace(definition.number, Placed{std::move(definition), std::move(refs), where});
  }

  const std::map<std::int32_t, Placed>& Definitions() const { return byNumber_; }

 private:
  std::int32_t places_;
  // Held by reference: the lookup must outlive the table, so a temporary must not be passed to the
  // constructor.
  const GroupNumberOf& groupNumberOf_;
  std::map<std::int32_t, Placed> byNumber_;
  std::unordered_map<std::string, std::int32_t> names_;
};

// A null pointer gives a record as MakeRecord made it, which fills the place of an undefined
// number.
TRecordPtr<TAuditRecord> AuditRecordFor(const Placed* placed) {
  auto record = MakeRecord<TAuditRecord>();
  if (placed != nullptr) {
    record->FieldRefs = placed->fieldRefs;
    record->DefaultCategory = placed->definition.category;
    // The mask runs to 0xFFFF, so its top bit becomes the sign: 0xFFFF is stored as -1 with the
    // same 16 bits.
    record->Divisions = static_cast<std::int16_t>(placed->definition.mask);
    record->Label = placed->definition.name;
    record->Text = placed->definition.text;
  }
  return record;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EAuditDataError(path.string() + ": cannot be read");
  std::ostringstream contents;
  contents << in.rdbuf();
  // Asks the input stream, not contents: inserting an empty file sets the fail bit of contents,
  // yet an empty file is no read error.
  if (in.bad()) throw EAuditDataError(path.string() + ": cannot be read");
  return contents.str();
}

}  // namespace

GroupNumberOf GroupNumbersFromNames(const std::vector<std::string>& namesInOrder) {
  // Shared ownership keeps the map alive after this function returns and lets copies of the lookup
  // use one map.
  auto numbers = std::make_shared<std::unordered_map<std::string, std::int32_t>>();
  for (std::size_t i = 0; i < namesInOrder.size(); ++i) {
    // The first of two equal names wins: A, B, A gives A the number 0, though the later A still
    // uses up position 2.
    numbers->emplace(namesInOrder[i], static_cast<std::int32_t>(i));
  }
  return [numbers](const std::string& name) {
    const auto found = numbers->find(name);
    return found == numbers->end() ? -1 : found->second;
  };
}

void LoadAuditDefinitions(const SourceText& resource, const std::vector<SourceText>& definitionFiles,
                          const GroupNumberOf& groupNumberOf, TAuditCollection& audits) {
  // Records are inserted below without their number, so the place follows from the order of
  // insertion and earlier entries would upset it.
  if (audits.Count() != 0 || audits.CategoryCaptions->Count() != 0) {
    throw EAuditDataError("the audit collection to fill is not empty");
  }
  // A folder that holds only the resource file ends here too.
  if (definitionFiles.empty()) throw EAuditDataError("no audit definition files");
  const ResourceSettings settings = ReadResource(resource);
  DefinitionTable table(settings.places, groupNumberOf);
  for (const SourceText& file : definitionFiles) {
    ForEachLine(file, [&](const std::string& text, const Where& where) { table.Add(text, where); });
  }

  // Every source line has been parsed by now, so a fault in the sources leaves the caller's
  // collection empty.
  for (const auto& [bit, caption] : settings.captions) audits.CategoryCaptions->SetString(bit, caption);
  const auto& definitions = table.Definitions();
  // Runs over places, not definitions, to keep the gaps: with 3 places and only message 1 defined,
  // records 0 and 2 are empty.
  for (std::int32_t number = 0; number < settings.places; ++number) {
    const auto found = definitions.find(number);
    audits.Insert(AuditRecordFor(found == definitions.end() ? nullptr : &found->second));
  }
}

void LoadAuditDefinitions(const std::filesystem::path& folder, const GroupNumberOf& groupNumberOf,
                          TAuditCollection& audits) {
  std::error_code error;
  // With the error code, a path that cannot be examined counts as no folder instead of raising a
  // filesystem error.
  if (!std::filesystem::is_directory(folder, error)) throw EAuditDataError(folder.string() + ": not a folder");
  const std::filesystem::path resourcePath = folder / kResourceFileName;
  const SourceText resource{resourcePath.string(), ReadWholeFile(resourcePath)};

  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path& path = entry.path();
    // The resource file has the same extension and must be left out, or its lines would be parsed
    // as definitions. Subfolders are not searched.
    if (entry.is_regular_file() && path.extension() == ".txt" && path.filename() != kResourceFileName) {
      paths.push_back(path);
    }
  }
  // Directory order is unspecified; sorting makes it repeatable which of two conflicting
  // definitions is reported as the second.
  std::sort(paths.begin(), paths.end());
  std::vector<SourceText> files;
  for (const auto& path : paths) files.push_back({path.string(), ReadWholeFile(path)});
  LoadAuditDefinitions(resource, files, groupNumberOf, audits);
}

std::vector<std::uint8_t> BuildAuditResource(const std::filesystem::path& folder, const GroupNumberOf& groupNumberOf) {
  TAuditCollection audits;
  LoadAuditDefinitions(folder, groupNumberOf, audits);
  auto owned = std::make_unique<TMemoryStream>();
  // Taken before the move below, which leaves owned null; the pointer is usable only while filer
  // holds the stream.
  TMemoryStream* stream = owned.get();
  TKBFiler filer(std::move(owned));
  audits.Save(filer);
  return stream->Bytes();
}

}  // namespace auditdata
