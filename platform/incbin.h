// Places the bytes of a file in the read-only data of the library or
// program being built, between two hidden symbols:
//
//   FISCORA_INCBIN(ret2003_resource_blob, RET2003_BLOB_PATH_ASM);
//
// declares extern "C" const std::uint8_t ret2003_resource_blob_begin[] and
// ret2003_resource_blob_end[]. The path is a string literal holding the text
// of an assembler string; cmake/FiscoraPaths.cmake writes one for any path.
// The build must recompile the including file when the embedded file changes
// (OBJECT_DEPENDS).
#pragma once

#include <cstdint>

#define FISCORA_INCBIN(name, asmPath)           \
  __asm__(                                      \
      ".pushsection .rodata\n"                  \
      ".balign 16\n"                            \
      ".hidden " #name                          \
      "_begin\n"                                \
      ".hidden " #name "_end\n" #name           \
      "_begin:\n"                               \
      ".incbin \"" asmPath "\"\n" #name         \
      "_end:\n"                                 \
      ".popsection\n");                         \
  extern "C" const std::uint8_t name##_begin[]; \
  extern "C" const std::uint8_t name##_end[]
