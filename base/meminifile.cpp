/*
 * Keeps an INI text as a list of section names, each carrying a heap-allocated list of its lines
 * as its object. The constructor fills the lists once from the file; reads and edits then touch
 * memory only, and edits not followed by UpdateFile are lost. Lookups by section go through
 * FindSection or the same index search. AddSection is the one place that attaches a line list, and
 * ClearSections and EraseSection free them.
 */
#include "base/meminifile.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include "base/crc32.h"
#include "base/inilines.h"
#include "base/privateprofile.h"
#include "platform/fileaccess.h"

namespace {

std::uint32_t AddToCrc(std::uint32_t crc, const std::string& bytes) {
  return CRC32Update({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, crc);
}

}  // namespace

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {
  if (FileName().empty()) return;
  struct stat info {};
  // A missing file means empty settings. Any other stat failure goes on to the read, whose failure
  // throws.
  if (stat(FileName().c_str(), &info) != 0 && errno == ENOENT) return;
  const auto text = platform::ReadWholeFile(FileName());
  if (!text) throw EIniFileException(FormatMessage1("Cannot open file \"%s\"", FileName()));
  LoadFromText(*text);
}

TMemIniFile::~TMemIniFile() { ClearSections(); }

THashedStringList* TMemIniFile::LinesOf(const TStringList& sections, int index) {
  // The cast holds because AddSection alone stores objects in sections_.
  return static_cast<THashedStringList*>(sections.Objects(index));
}

void TMemIniFile::ClearSections() {
  for (int i = 0; i < sections_.Count(); ++i) delete LinesOf(sections_, i);
  sections_.Clear();
}

void TMemIniFile::LoadFromText(const std::string& text) {
  ClearSections();
  THashedStringList* current = nullptr;
  for (const std::string_view raw : SplitIniLines(text)) {
    const TIniLine line = ParseIniLine(raw);
    if (line.Kind == TIniLineKind::Section) {
      // A repeated heading gets a list of its own, so both copies are written back by UpdateFile.
      // Entries ahead of the first heading have no list and are dropped.
      current = &AddSection(line.Name);
    } else if (current && line.Kind == TIniLineKind::Entry) {
      current->Add(line.Name + "=" + line.Value);
    } else if (current && line.Kind == TIniLineKind::Text) {
      current->Add(line.Name);
    }
  }
}

THashedStringList* TMemIniFile::FindSection(const std::string& section) const {
  const int index = sections_.IndexOf(section);
  return index < 0 ? nullptr : LinesOf(sections_, index);
}

THashedStringList& TMemIniFile::AddSection(const std::string& section) {
  auto lines = std::make_unique<THashedStringList>();
  // The unique_ptr still owns the list while AddObject runs, so an exception there leaks nothing;
  // only afterwards does sections_ hold the sole pointer.
  sections_.AddObject(section, lines.get());
  return *lines.release();
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) {
  const THashedStringList* lines = FindSection(section);
  if (!lines) return defaultValue;
  const int index = lines->IndexOfName(ident);
  // The default serves only a missing section or name, not a name whose value is empty.
  return index < 0 ? defaultValue : lines->ValueFromIndex(index);
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  THashedStringList* lines = FindSection(section);
  if (!lines) lines = &AddSection(section);
  const std::string line = ident + "=" + value;
  const int index = lines->IndexOfName(ident);
  // Replacing in place keeps the line's position, and so the order UpdateFile writes.
  if (index >= 0) lines->Put(index, line);
  else lines->Add(line);
}

void TMemIniFile::ReadSection(const std::string& section, TStringList& strings) {
  strings.Clear();
  if (const THashedStringList* lines = FindSection(section))
    for (int i = 0; i < lines->Count(); ++i) strings.Add(lines->Names(i));
}

void TMemIniFile::ReadSections(TStringList& strings) {
  strings.Clear();
  for (int i = 0; i < sections_.Count(); ++i) strings.Add(sections_.Strings(i));
}

void TMemIniFile::ReadSectionValues(const std::string& section, TStringList& strings) {
  strings.Clear();
  if (const THashedStringList* lines = FindSection(section))
    for (int i = 0; i < lines->Count(); ++i) strings.Add(lines->Strings(i));
}

void TMemIniFile::EraseSection(const std::string& section) {
  const int index = sections_.IndexOf(section);
  if (index < 0) return;
  // The lines are freed while the index still leads to them. Of a repeated section only the copy
  // found is erased, and another then takes its place in lookups.
  delete LinesOf(sections_, index);
  sections_.Delete(index);
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  THashedStringList* lines = FindSection(section);
  if (!lines) return;
  const int index = lines->IndexOfName(ident);
  if (index >= 0) lines->Delete(index);
}

void TMemIniFile::UpdateFile() {
  std::string text;
  for (int i = 0; i < sections_.Count(); ++i) {
    text += "[" + sections_.Strings(i) + "]\n";
    const THashedStringList* lines = LinesOf(sections_, i);
    for (int j = 0; j < lines->Count(); ++j) text += lines->Strings(j) + "\n";
    text += "\n";
  }
  // The callback ignores the content it is handed, so changes others made to the file since
  // loading are overwritten. Without a file name nothing is tried and the exception follows.
  const bool written = !FileName().empty() && privateprofile::ChangeTextFile(FileName(), [&](std::string& content) {
    content = text;
    return true;
  });
  if (!written) throw EIniFileException(FormatMessage1("Unable to write to %s", FileName()));
}

std::uint32_t TMemIniFile::ContentCRC() const {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (int i = 0; i < sections_.Count(); ++i) {
    // Section "a" with the line "b=1" enters as the bytes "ab=1".
    crc = AddToCrc(crc, sections_.Strings(i));
    const THashedStringList* lines = LinesOf(sections_, i);
    for (int j = 0; j < lines->Count(); ++j) crc = AddToCrc(crc, lines->Strings(j));
  }
  return crc;
}
