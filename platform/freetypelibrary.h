// The FreeType functions the calculation's text measurer uses, loaded from
// libfreetype on their first call: only a return with a text to fit into a
// box needs them. Each is called as the FreeType function of the same name.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/lazylibrary.h"

namespace libfreetype {

extern const platform::TLazyFunction<decltype(::FT_Init_FreeType)> FT_Init_FreeType;
extern const platform::TLazyFunction<decltype(::FT_Done_FreeType)> FT_Done_FreeType;
extern const platform::TLazyFunction<decltype(::FT_New_Face)> FT_New_Face;
extern const platform::TLazyFunction<decltype(::FT_Done_Face)> FT_Done_Face;
extern const platform::TLazyFunction<decltype(::FT_Request_Size)> FT_Request_Size;
extern const platform::TLazyFunction<decltype(::FT_Get_Char_Index)> FT_Get_Char_Index;
extern const platform::TLazyFunction<decltype(::FT_Load_Glyph)> FT_Load_Glyph;

}  // namespace libfreetype
