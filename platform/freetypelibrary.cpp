/*
 * Ties each FreeType name in this namespace to the symbol of that name in one shared library
 * object.
 */
#include "platform/freetypelibrary.h"

namespace libfreetype {

namespace {

// Constant-initialised, so static initialisers elsewhere cannot run before it is set up.
constinit platform::TLazyLibrary library("libfreetype.so.6");

}  // namespace

// The leading :: picks FreeType's own declaration, and decltype takes only its type, so these
// lines create no link-time reference to the function.
constinit const platform::TLazyFunction<decltype(::FT_Init_FreeType)> FT_Init_FreeType(library, "FT_Init_FreeType");
constinit const platform::TLazyFunction<decltype(::FT_Done_FreeType)> FT_Done_FreeType(library, "FT_Done_FreeType");
constinit const platform::TLazyFunction<decltype(::FT_New_Face)> FT_New_Face(library, "FT_New_Face");
constinit const platform::TLazyFunction<decltype(::FT_Done_Face)> FT_Done_Face(library, "FT_Done_Face");
constinit const platform::TLazyFunction<decltype(::FT_Request_Size)> FT_Request_Size(library, "FT_Request_Size");
constinit const platform::TLazyFunction<decltype(::FT_Get_Char_Index)> FT_Get_Char_Index(library, "FT_Get_Char_Index");
constinit const platform::TLazyFunction<decltype(::FT_Load_Glyph)> FT_Load_Glyph(library, "FT_Load_Glyph");

}  // namespace libfreetype
