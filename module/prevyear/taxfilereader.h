// The open text file that last year's return readers take: the file's bytes
// (Windows-1252) read line by line, and the state of the read in progress.
//
// A line ends at a line feed; every carriage return is dropped from a line's
// text (so CR LF and LF end lines alike and a lone CR disappears); a Ctrl+Z
// (26) ends the file. Past the end, a line reads as empty and the reader
// notes that a read went past it (PastEnd).
//
// The reader also gathers the warnings of the read: each line whose value
// departs from the layout, with the item being read (BeginItem) and what
// was read there. The file is read on as the layout's token rule reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "framework/module/carryforwardwarning.h"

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
  // Whether a read found the end of the file where a line or a token
  // should stand (see MarkPastEnd).
  bool PastEnd() const { return pastEnd_; }
  // Notes that a read ran out of file (a notes block without its end mark).
  void MarkPastEnd() { pastEnd_ = true; }
  // The number of the file's last line.
  std::int64_t LineCount() const { return totalLines_; }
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
  // Of the last token read: the first of the lines holding nothing above
  // character 32 that were passed over before it (0: none), counted from
  // the line it should have stood on (the next line, or the rest of the
  // line a token before it shared); and what stood after it on its line
  // and was skipped, without the blanks around it (empty: nothing).
  std::int64_t FirstBlankLineSkipped() const { return firstBlankLine_; }
  const std::string& RestOfTokenLine() const { return restOfLine_; }

  // The item the values read next belong to, as warnings name it.
  void BeginItem(std::string item) { item_ = std::move(item); }
  const std::string& CurrentItem() const { return item_; }
  // A departure from the layout on Line, in the current item.
  void Warn(std::int64_t line, std::string reason) { warnings_.push_back({line, item_, std::move(reason)}); }
  TCarryForwardWarnings TakeWarnings() { return std::move(warnings_); }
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
  // SkipRestOfLine, keeping what stood there.
  std::string TakeRestOfLine();

  std::string bytes_;
  std::string path_;
  std::size_t pos_ = 0;
  std::int64_t lastLine_ = 0;
  std::int64_t totalLines_ = 0;
  std::int64_t linesRead_ = 0;
  TValueLines valueLines_;
  bool pastEnd_ = false;
  std::int64_t firstBlankLine_ = 0;
  std::string restOfLine_;
  std::string item_;
  TCarryForwardWarnings warnings_;
};
