// The FreeType functions the calculation's text measurer uses, loaded from
// libfreetype on their first call: only a return with a text to fit into a
// box needs them. Each is called as the FreeType function of the same name.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/lazylibrary.h"

namespace libfreetype {

// Internal to each file that calls them: nothing of these is exported, so a
// program and a module it loads never hold two definitions of one name.
namespace {

constinit platform::TLazyLibrary library("libfreetype.so.6");

constinit const platform::TLazyFunction<decltype(::FT_Init_FreeType)> FT_Init_FreeType(library, "FT_Init_FreeType");
constinit const platform::TLazyFunction<decltype(::FT_Done_FreeType)> FT_Done_FreeType(library, "FT_Done_FreeType");
constinit const platform::TLazyFunction<decltype(::FT_New_Face)> FT_New_Face(library, "FT_New_Face");
constinit const platform::TLazyFunction<decltype(::FT_Done_Face)> FT_Done_Face(library, "FT_Done_Face");
constinit const platform::TLazyFunction<decltype(::FT_Request_Size)> FT_Request_Size(library, "FT_Request_Size");
constinit const platform::TLazyFunction<decltype(::FT_Get_Char_Index)> FT_Get_Char_Index(library, "FT_Get_Char_Index");
constinit const platform::TLazyFunction<decltype(::FT_Load_Glyph)> FT_Load_Glyph(library, "FT_Load_Glyph");

}  // namespace

}  // namespace libfreetype
