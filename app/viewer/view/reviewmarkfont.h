// The symbol font the review marks are drawn in: its family, and the file
// the program brings it in (in the program folder). The marks 1 to 4 are
// the characters "1" to "4" of the font.
#pragma once

inline constexpr char kReviewMarkFace[] = "Kestrelbay";
inline constexpr char kReviewMarkFontFile[] = "Kestrlby.TTF";
