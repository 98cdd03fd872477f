// The open text file that last year's return readers take: the file's bytes
// (Windows-1252) read line by line, and the state of the read in progress.
//
// A line ends at a line feed; every carriage return is dropped from a line's
// text (so CR LF and LF end lines alike and a lone CR disappears); a Ctrl+Z
// (26) ends the file. Past the end, a line reads as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class TTaxFileReader {
 public:
  // Path names the file in the reader's errors; empty for bytes of no file.
  explicit TTaxFileReader(std::string bytes, std::string path = {});
  // The file's bytes; a file that cannot be opened or read reads as empty.
  static TTaxFileReader OpenFile(const std::filesystem::path& fileName);

  const std::string& Path() const { return path_; }
  // The line (from 1) on which the last line or token read began: the line
  // an error of the value just read names.
  std::int64_t LastLine() const { return lastLine_; }

  bool Eof() const { return pos_ >= bytes_.size(); }
  // The next line's text, without its line end.
  std::string ReadLine();
  // Drops the rest of the current line, its line end included.
  void SkipRestOfLine();
  // The next token: characters 32 and below (blanks, tabs, line ends, so
  // also empty lines) skipped, then the characters up to the next such
  // character. The rest of the line the token ended on is then skipped.
  // Empty at the end of the file. With skipRestOfLine false the rest of the
  // line stays to be read, so that several tokens can share a line.
  std::string ReadToken(bool skipRestOfLine = true);
  // Whether the line the next token would be looked for on is empty (holds
  // nothing above character 32); that line is then read, so that LastLine
  // names it. A token that shares a line with the one before it looks for
  // its line past a blank rest of that line. False at the end of the file.
  bool ReadEmptyLine();
  // Lines from the read position to the end, a last line without a line
  // feed included. Lists check their counts against it.
  std::int64_t LinesLeft() const { return totalLines_ - linesRead_; }

  // Flags of the read in progress: whether the file holds a partnership
  // statement (the personal details' title carries "+"), and whether its
  // partner records end without their trailing block (found by a first pass
  // over the file, ScanShortPartnerRecords).
  bool PartnershipStatementPresent = false;
  bool ShortPartnerRecords = false;

  // The line each value read stood on, by the field it was read into, so
  // that a value refused when it is carried names its line too.
  using TValueLines = std::unordered_map<const void*, std::int64_t>;
  // Notes the line of the value just read (LastLine) for Field; with
  // FirstLine, the line a block read since began on.
  void NoteValueLine(const void* field) { valueLines_[field] = lastLine_; }
  void NoteValueLine(const void* field, std::int64_t firstLine) { valueLines_[field] = firstLine; }
  // The line the next line read begins.
  std::int64_t NextLine() const { return linesRead_ + 1; }
  TValueLines TakeValueLines() { return std::move(valueLines_); }

 private:
  // Moves past one byte, counting line feeds.
  void Advance();
  // Moves past the line feed at the read position, or counts the last line
  // read when the file ends without one.
  void EndLine();

  std::string bytes_;
  std::string path_;
  std::size_t pos_ = 0;
  std::int64_t lastLine_ = 0;
  std::int64_t totalLines_ = 0;
  std::int64_t linesRead_ = 0;
  TValueLines valueLines_;
};
