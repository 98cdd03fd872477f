// Walks a text run of a laid-out line piece by piece, as painting and hit
// testing both see it: each text or variable-text object's text from the
// run's start to its end (TAB characters at a piece's start skipped), cut
// at the page's highlight ranges when asked, with the font selected.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class IFrameViewer;
class THTMLObject;
struct TLineRun;

struct TRunPiece {
  const THTMLObject* Object = nullptr;
  int32_t ObjectIndex = 0;
  std::string Text;
  int32_t X = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Highlighted = false;
  bool Glyph = false;
};

// Calls visit for every piece in x order; visit answers false to stop.
void WalkRunPieces(IFrameViewer& viewer, const TLineRun& run, bool cutAtHighlights,
                   const std::function<bool(const TRunPiece&)>& visit);
