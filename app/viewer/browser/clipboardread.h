// TClipboardRead: while one lives, the browsers' command states follow what
// the clipboard holds (Paste: text; Paste form: a copied form). Reading the
// clipboard asks the display for its formats, and the first reading loads
// every image reader library installed to learn the image formats it could
// hold: a menu about to offer Paste, or the paste itself, reads it. The idle
// update of the commands does not: it offers Paste on any box that takes
// typing, and the paste reads the clipboard when it runs.
#pragma once

class TClipboardRead {
 public:
  TClipboardRead() { ++depth_; }
  ~TClipboardRead() { --depth_; }
  TClipboardRead(const TClipboardRead&) = delete;
  TClipboardRead& operator=(const TClipboardRead&) = delete;

  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// Whether the clipboard holds text (it is read).
bool ClipboardHoldsText();
