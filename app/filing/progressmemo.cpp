/*
 * Add opens a new line, while Append extends the last one, even the empty line that blankAfter
 * left.
 */
#include "app/filing/progressmemo.h"

void TProgressMemo::Add(const std::string& text, bool blankAfter) {
  lines_.push_back(text);
  if (blankAfter) lines_.emplace_back();
}

void TProgressMemo::Append(const std::string& text, bool blankAfter) {
  if (lines_.empty()) {
    lines_.push_back(text);
  } else {
    lines_.back() += " " + text;
  }
  if (blankAfter) lines_.emplace_back();
}
