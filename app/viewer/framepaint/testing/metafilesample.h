// A small placeable Windows metafile for tests: a frame of Width x Height
// units at 96 units per inch filled white, with one rectangle filled in a
// colour. A test program that draws it loads the metafile library from the
// program folder.
#pragma once

#include <cstdint>
#include <vector>

#include "app/lib/libraries/qt/testing/programlibraries.h"

namespace metafilesample {

inline void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x & 0xFF));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, static_cast<uint16_t>(x & 0xFFFF));
  Put16(v, static_cast<uint16_t>(x >> 16));
}

// colorRef is a Windows colour: 0x00BBGGRR.
inline std::vector<uint8_t> FilledRectangle(uint16_t width, uint16_t height, uint16_t left, uint16_t top,
                                            uint16_t right, uint16_t bottom, uint32_t colorRef) {
  std::vector<uint8_t> d;
  // Placeable header: key, handle, bounds, units per inch, reserved, checksum.
  Put32(d, 0x9AC6CDD7);
  for (uint16_t v : {uint16_t{0}, uint16_t{0}, uint16_t{0}, width, height, uint16_t{96}}) Put16(d, v);
  Put32(d, 0);
  uint16_t checksum = 0;
  for (std::size_t i = 0; i < d.size(); i += 2) checksum ^= static_cast<uint16_t>(d[i] | d[i + 1] << 8);
  Put16(d, checksum);
  const std::size_t header = d.size();
  // Metafile header: type, header words, version, size (words, set below),
  // objects, largest record, no parameters.
  Put16(d, 1), Put16(d, 9), Put16(d, 0x0300), Put32(d, 0), Put16(d, 2), Put32(d, 7), Put16(d, 0);
  // Per rectangle: CreateBrushIndirect (solid), SelectObject, Rectangle
  // (bottom, right, top, left); then the end of the file.
  const auto rectangle = [&d](uint16_t brush, uint32_t color, uint16_t l, uint16_t t, uint16_t r, uint16_t b) {
    Put32(d, 7), Put16(d, 0x02FC), Put16(d, 0), Put32(d, color), Put16(d, 0);
    Put32(d, 4), Put16(d, 0x012D), Put16(d, brush);
    Put32(d, 7), Put16(d, 0x041B), Put16(d, b), Put16(d, r), Put16(d, t), Put16(d, l);
  };
  rectangle(0, 0x00FFFFFF, 0, 0, width, height);
  rectangle(1, colorRef, left, top, right, bottom);
  Put32(d, 3), Put16(d, 0);
  const auto words = static_cast<uint32_t>((d.size() - header) / 2);
  for (int i = 0; i < 4; ++i) d[header + 6 + i] = static_cast<uint8_t>(words >> (8 * i));
  return d;
}

}  // namespace metafilesample
