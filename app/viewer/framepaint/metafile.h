// Windows metafile pictures drawn to an image through the metafile library
// (metafilelibrary.h), loaded on the first picture: a placeable
// or plain Windows metafile is played onto a bitmap at 96 dots per inch.
// Enhanced metafiles have no player on this system and give a null image, as
// every metafile does when the library is missing.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

QImage RenderWindowsMetafile(const std::vector<uint8_t>& data);

// An enhanced metafile starts with its header record (type 1) carrying
// the signature " EMF" at byte 40.
bool IsEnhancedMetafile(const std::vector<uint8_t>& data);
