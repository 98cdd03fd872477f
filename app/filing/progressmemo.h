// The lines of the filing frame's progress memo.
#pragma once

#include <string>
#include <vector>

class TProgressMemo {
 public:
  void Clear() { lines_.clear(); }
  // Text as a new line, then an empty line when BlankAfter.
  void Add(const std::string& text, bool blankAfter = false);
  // The last line followed by a blank and Text (Text alone in an empty
  // memo), then an empty line when BlankAfter.
  void Append(const std::string& text, bool blankAfter = false);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};
