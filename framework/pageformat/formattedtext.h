// Formatted text of frame captions: a sequence of runs, each a 6-byte
// header (a zero byte, then a TTextAttr) followed by its text up to the next
// zero byte or the end. Inside a run's text a byte 1 switches between
// literal text and an expression whose value is shown.
#pragma once

#include <string>
#include <vector>

#include "framework/pageformat/pagetypes.h"

struct TFormattedSegment {
  TTextAttr Attr;
  std::string Text;
  bool Expression = false;

  bool operator==(const TFormattedSegment&) const = default;
};

// Whether the text has the run structure: empty, or a header at the start
// and every zero byte followed by a whole header.
bool IsFormattedText(const std::string& text);
// The non-empty segments in order; raises ECorruptData when the text does
// not have the run structure.
std::vector<TFormattedSegment> ParseFormattedText(const std::string& text);
// Appends a run with its header. The run's text may hold bytes 1 (to mark
// expressions) but no zero byte: that would start a new header.
void AppendFormattedRun(std::string& text, const TTextAttr& attr, const std::string& runText);
