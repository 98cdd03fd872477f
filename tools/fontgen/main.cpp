// fontgen OUTPUT: writes the review-mark font file and checks it with
// FreeType; ends with 1 (and says why) when the font does not load.
#include <fstream>
#include <iostream>

#include "tools/lib/fontgen/fontcheck.h"
#include "tools/lib/fontgen/reviewmarks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fontgen OUTPUT.TTF\n";
    return 2;
  }
  const TFontDesign design = ReviewMarkFontDesign();
  const std::string bytes = BuildTrueTypeFont(design);
  const std::string problem = CheckFontWithFreeType(bytes, design.Family, "1234");
  if (!problem.empty()) {
    std::cerr << "fontgen: " << problem << "\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::cerr << "fontgen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
