/*
 * Splits a file held in memory into lines and tokens while counting lines, so that errors and
 * warnings can say where a value stood. ReadLine takes the rest of the current line, ReadToken the
 * next word, which may lie several lines further on. Both move the same position and line count,
 * so calls of the two can be mixed.
 */
#include "module/prevyear/taxfilereader.h"

#include <algorithm>
#include <utility>

#include "platform/fileaccess.h"

namespace {

constexpr char kEndOfFile = 26;  // Ctrl+Z
constexpr unsigned char kLastSeparator = 32;

// The cast matters where char is signed: bytes from 128 up would be negative and pass as
// separators.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= kLastSeparator; }

}  // namespace

TTaxFileReader::TTaxFileReader(std::string bytes, std::string path) : bytes_(std::move(bytes)), path_(std::move(path)) {
  const std::size_t end = bytes_.find(kEndOfFile);
  if (end != std::string::npos) bytes_.resize(end);
  totalLines_ = std::count(bytes_.begin(), bytes_.end(), '\n');
  if (!bytes_.empty() && bytes_.back() != '\n') ++totalLines_;
}

TTaxFileReader TTaxFileReader::OpenFile(const std::filesystem::path& fileName) {
  return TTaxFileReader(platform::ReadWholeFile(fileName).value_or(std::string()), fileName.string());
}

void TTaxFileReader::Advance() {
  if (bytes_[pos_] == '\n') ++linesRead_;
  ++pos_;
}

std::string TTaxFileReader::ReadLine() {
  if (Eof()) pastEnd_ = true;
  lastLine_ = linesRead_ + 1;
  std::string line;
  while (!Eof() && bytes_[pos_] != '\n') {
    if (bytes_[pos_] != '\r') line += bytes_[pos_];
    ++pos_;
  }
  EndLine();
  return line;
}

void TTaxFileReader::EndLine() {
  if (!Eof()) Advance();
  else linesRead_ = totalLines_;  // a last line without a line feed
}

void TTaxFileReader::SkipRestOfLine() {
  while (!Eof() && bytes_[pos_] != '\n') ++pos_;
  EndLine();
}

std::string TTaxFileReader::TakeRestOfLine() {
  std::string rest;
  while (!Eof() && bytes_[pos_] != '\n') {
    if (!IsSeparator(bytes_[pos_]) || !rest.empty()) rest += bytes_[pos_];
    ++pos_;
  }
  EndLine();
  while (!rest.empty() && IsSeparator(rest.back())) rest.pop_back();
  return rest;
}

std::string TTaxFileReader::ReadToken(bool skipRestOfLine) {
  // A token after another on its line may stand on that line or the next.
  const bool lineStart = pos_ == 0 || bytes_[pos_ - 1] == '\n';
  const std::int64_t ownLine = linesRead_ + (lineStart ? 1 : 2);
  while (!Eof() && IsSeparator(bytes_[pos_])) Advance();
  lastLine_ = linesRead_ + 1;
  firstBlankLine_ = lastLine_ > ownLine ? ownLine : 0;
  std::string token;
  while (!Eof() && !IsSeparator(bytes_[pos_])) token += bytes_[pos_++];
  if (token.empty()) pastEnd_ = true;
  restOfLine_.clear();
  if (skipRestOfLine) restOfLine_ = TakeRestOfLine();
  return token;
}
