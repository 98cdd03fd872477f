// The metafile library beside the program: the only part of the program
// that links the Windows metafile player (libwmf), loaded by absolute path
// from the program folder when the first metafile picture is drawn, so a
// start that draws none never loads it. Both the library and its loader
// include this header.
#pragma once

#include <cstddef>

namespace metafiles {

inline constexpr char kMetafileLibraryFile[] = "libFiscoraMetafile.so";

// Receives the picture's PNG bytes in pieces; answers the bytes it took.
using TPngSink = int (*)(void* context, const char* bytes, int length);

// extern "C" int FiscoraPlayMetafile(const unsigned char* data, size_t size,
//                                    void* context, TPngSink sink):
// plays a placeable or plain Windows metafile onto a bitmap at 96 dots per
// inch and hands it to Sink as a PNG; 1 when it did, 0 when the metafile
// cannot be played (damaged, too large, or nothing drawn).
inline constexpr char kPlayMetafileEntry[] = "FiscoraPlayMetafile";
using TPlayMetafileEntry = int (*)(const unsigned char* data, std::size_t size, void* context, TPngSink sink);

}  // namespace metafiles
