#include "module/prevyear/taxfilereader.h"

#include <algorithm>
#include <utility>

#include "platform/fileaccess.h"

namespace {

constexpr char kEndOfFile = 26;  // Ctrl+Z
constexpr unsigned char kLastSeparator = 32;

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

std::string TTaxFileReader::ReadToken(bool skipRestOfLine) {
  while (!Eof() && IsSeparator(bytes_[pos_])) Advance();
  lastLine_ = linesRead_ + 1;
  std::string token;
  while (!Eof() && !IsSeparator(bytes_[pos_])) token += bytes_[pos_++];
  if (skipRestOfLine) SkipRestOfLine();
  return token;
}

bool TTaxFileReader::ReadEmptyLine() {
  if (Eof()) return false;
  std::size_t end = pos_;
  while (end < bytes_.size() && bytes_[end] != '\n' && IsSeparator(bytes_[end])) ++end;
  if (end < bytes_.size() && bytes_[end] != '\n') return false;
  const bool lineStart = pos_ == 0 || bytes_[pos_ - 1] == '\n';
  if (lineStart) {
    ReadLine();
    return true;
  }
  pos_ = end;  // the blank rest of a line a token was read from
  EndLine();
  return ReadEmptyLine();
}
