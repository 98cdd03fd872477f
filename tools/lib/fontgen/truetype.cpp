/*
 * Writes a complete TrueType file into memory as big-endian bytes. BuildTrueTypeFont puts the
 * empty .notdef before the design's glyphs, then goes through them once to collect outlines,
 * offsets, metrics and the box around the whole font, which the head, hhea and maxp tables need
 * afterwards. The finished tables go into a map sorted by tag, from which the directory and then
 * the data are written in the same order. The checksum over the file comes last, because it covers
 * the bytes written before it.
 */
#include "tools/lib/fontgen/truetype.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

constexpr std::uint32_t kSfntVersion = 0x00010000;
constexpr std::uint32_t kFixedOne = 0x00010000;
constexpr std::uint32_t kPostVersion3 = 0x00030000;
constexpr std::uint32_t kHeadMagic = 0x5F0F3CF5;
constexpr std::uint32_t kChecksumTarget = 0xB1B0AFBA;
constexpr std::size_t kHeadChecksumAdjustmentOffset = 8;
constexpr std::uint16_t kHeadFlags = 0x000B;  // baseline at 0, lsb at x 0, integer scaling
constexpr std::uint16_t kLongLocaFormat = 1;
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint16_t kWindowsPlatform = 3, kUnicodeBmp = 1, kEnglishUs = 0x0409;
constexpr std::uint16_t kOs2Version = 4, kWeightRegular = 400, kWidthNormal = 5, kSelectionRegular = 0x40;
constexpr std::uint32_t kCodePageLatin1 = 1;
constexpr char kVendor[] = "FSCR";

// Big-endian bytes.
class TBytes {
 public:
  void U8(std::uint8_t v) { bytes_ += static_cast<char>(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v >> 8));
    U8(static_cast<std::uint8_t>(v));
  }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v >> 16));
    U16(static_cast<std::uint16_t>(v));
  }
  void Zeros(std::size_t count) { bytes_.append(count, '\0'); }
  void Text(const std::string& text) { bytes_ += text; }
  // The outer remainder matters when the size is already a multiple of 4: 5 bytes get 3 zeros, 8
  // bytes get none rather than 4.
  void Pad4() { Zeros((4 - bytes_.size() % 4) % 4); }
  std::size_t Size() const { return bytes_.size(); }
  std::string& Str() { return bytes_; }

 private:
  std::string bytes_;
};

// Adds the bytes as big-endian 32-bit words, wrapping on overflow. Missing bytes of the last word
// count as zero, so a table has the same sum with or without its padding.
std::uint32_t Checksum(const std::string& bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = word << 8 | (i + k < bytes.size() ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

// Twice the signed area: above zero for a counter-clockwise polygon.
long long SignedArea2(const std::vector<TFontPoint>& contour) {
  long long area = 0;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const TFontPoint& a = contour[i];
    const TFontPoint& b = contour[(i + 1) % contour.size()];
    area += static_cast<long long>(a.X) * b.Y - static_cast<long long>(b.X) * a.Y;
  }
  return area;
}

struct TBox {
  // The box starts inside out, so the first point added sets both ends, and a box without points
  // is recognised by XMin > XMax.
  std::int16_t XMin = std::numeric_limits<std::int16_t>::max(), YMin = XMin;
  std::int16_t XMax = std::numeric_limits<std::int16_t>::min(), YMax = XMax;
  void Add(TFontPoint p) {
    XMin = std::min(XMin, p.X), YMin = std::min(YMin, p.Y);
    XMax = std::max(XMax, p.X), YMax = std::max(YMax, p.Y);
  }
  void Add(const TBox& b) {
    // Without this, the starting extremes of an empty box would stretch the font's box over the
    // whole 16-bit range.
    if (b.XMin > b.XMax) return;
    Add(TFontPoint{b.XMin, b.YMin});
    Add(TFontPoint{b.XMax, b.YMax});
  }
  bool Empty() const { return XMin > XMax; }
};

TBox BoxOf(const TFontGlyph& glyph) {
  TBox box;
  for (const auto& contour : glyph.Contours)
    for (const TFontPoint p : contour) box.Add(p);
  return box;
}

std::string GlyphRecord(const TFontGlyph& glyph) {
  TBytes out;
  // No bytes at all is how a glyph without an outline is stored: its two loca offsets are then
  // equal.
  if (glyph.Contours.empty()) return {};
  const TBox box = BoxOf(glyph);
  out.I16(static_cast<std::int16_t>(glyph.Contours.size()));
  out.I16(box.XMin), out.I16(box.YMin), out.I16(box.XMax), out.I16(box.YMax);
  std::vector<TFontPoint> points;
  for (auto contour : glyph.Contours) {
    if (contour.size() < 3) throw std::invalid_argument("a contour needs three points");
    if (SignedArea2(contour) > 0) std::reverse(contour.begin(), contour.end());
    points.insert(points.end(), contour.begin(), contour.end());
    // The index of the contour's last point, counted through the whole glyph: two contours of four
    // points give 3 and 7.
    out.U16(static_cast<std::uint16_t>(points.size() - 1));
  }
  out.U16(0);  // no instructions
  // With only the on-curve bit set, the coordinates that follow are 16-bit differences, one per
  // point, the x values before the y values.
  for (std::size_t i = 0; i < points.size(); ++i) out.U8(kOnCurve);
  TFontPoint last;
  // The last point starts at (0, 0) and carries on from one contour to the next. The x values 430,
  // 430, 570, 570 are written as 430, 0, 140, 0.
  for (const TFontPoint p : points) out.I16(static_cast<std::int16_t>(p.X - last.X)), last.X = p.X;
  for (const TFontPoint p : points) out.I16(static_cast<std::int16_t>(p.Y - last.Y)), last.Y = p.Y;
  out.Pad4();
  return out.Str();
}

std::string CmapTable(char first, std::size_t count) {
  const auto start = static_cast<std::uint16_t>(static_cast<unsigned char>(first));
  const auto end = static_cast<std::uint16_t>(start + count - 1);
  TBytes out;
  out.U16(0), out.U16(1);  // version, one encoding
  out.U16(kWindowsPlatform), out.U16(kUnicodeBmp), out.U32(12);
  // Format 4 with two segments: the characters, then the closing 0xFFFF.
  constexpr std::uint16_t kSegments = 2;
  // The length is 32 bytes: 16 that do not depend on the segments and 8 for each of the two.
  out.U16(4), out.U16(16 + 8 * kSegments), out.U16(0);
  out.U16(2 * kSegments), out.U16(4), out.U16(1), out.U16(0);
  out.U16(end), out.U16(0xFFFF), out.U16(0);
  out.U16(start), out.U16(0xFFFF);
  // The delta is added to the character code modulo 65536. For '1', code 49, it is 65488, and the
  // sum is glyph 1, the first after .notdef. The closing segment's delta of 1 takes 0xFFFF to
  // glyph 0.
  out.U16(static_cast<std::uint16_t>(1 - start)), out.U16(1);
  out.U16(0), out.U16(0);
  return out.Str();
}

std::string NameTable(const TFontDesign& design) {
  const std::string subfamily = "Regular";
  const std::vector<std::pair<std::uint16_t, std::string>> names = {
      {1, design.Family}, {2, subfamily},      {3, design.Family + " " + subfamily},
      {4, design.Family}, {5, design.Version}, {6, design.Family}};
  TBytes strings;
  TBytes out;
  out.U16(0), out.U16(static_cast<std::uint16_t>(names.size()));
  out.U16(static_cast<std::uint16_t>(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    out.U16(kWindowsPlatform), out.U16(kUnicodeBmp), out.U16(kEnglishUs), out.U16(id);
    // Two bytes per character, as the strings are UTF-16. The offset is read before the text is
    // appended, so it is where this text starts.
    out.U16(static_cast<std::uint16_t>(2 * text.size())), out.U16(static_cast<std::uint16_t>(strings.Size()));
    for (const char c : text) strings.U16(static_cast<unsigned char>(c));
  }
  out.Text(strings.Str());
  return out.Str();
}

std::string Os2Table(const TFontDesign& design) {
  const auto first = static_cast<std::uint16_t>(static_cast<unsigned char>(design.FirstChar));
  TBytes out;
  out.U16(kOs2Version), out.I16(static_cast<std::int16_t>(design.AdvanceWidth));
  out.U16(kWeightRegular), out.U16(kWidthNormal), out.U16(0);
  out.Zeros(20);  // sub- and superscript sizes, strikeout
  out.I16(0);     // family class
  out.Zeros(10);  // panose
  out.Zeros(16);  // Unicode ranges
  out.Text(std::string(kVendor, 4));
  out.U16(kSelectionRegular), out.U16(first), out.U16(static_cast<std::uint16_t>(first + design.Glyphs.size() - 1));
  out.I16(design.Ascender), out.I16(design.Descender), out.I16(0);
  out.U16(static_cast<std::uint16_t>(design.Ascender)), out.U16(static_cast<std::uint16_t>(-design.Descender));
  out.U32(kCodePageLatin1), out.U32(0);
  out.I16(0), out.I16(design.Ascender), out.U16(0), out.U16(0), out.U16(0);
  return out.Str();
}

}  // namespace

std::string BuildTrueTypeFont(const TFontDesign& design) {
  if (design.Glyphs.empty()) throw std::invalid_argument("a font needs glyphs");
  std::vector<TFontGlyph> glyphs = {TFontGlyph{}};  // .notdef
  glyphs.insert(glyphs.end(), design.Glyphs.begin(), design.Glyphs.end());
  const auto glyphCount = static_cast<std::uint16_t>(glyphs.size());

  TBytes glyf, loca, hmtx;
  TBox fontBox;
  std::uint16_t maxPoints = 0, maxContours = 0;
  for (const TFontGlyph& glyph : glyphs) {
    loca.U32(static_cast<std::uint32_t>(glyf.Size()));
    glyf.Text(GlyphRecord(glyph));
    const TBox box = BoxOf(glyph);
    fontBox.Add(box);
    hmtx.U16(design.AdvanceWidth), hmtx.I16(box.Empty() ? 0 : box.XMin);
    std::size_t points = 0;
    for (const auto& contour : glyph.Contours) points += contour.size();
    maxPoints = std::max(maxPoints, static_cast<std::uint16_t>(points));
    maxContours = std::max(maxContours, static_cast<std::uint16_t>(glyph.Contours.size()));
  }
  // One offset more than there are glyphs, so that the last glyph's length can be taken as a
  // difference like the others.
  loca.U32(static_cast<std::uint32_t>(glyf.Size()));

  TBytes head;
  head.U32(kFixedOne), head.U32(kFixedOne), head.U32(0), head.U32(kHeadMagic);
  head.U16(kHeadFlags), head.U16(design.UnitsPerEm);
  head.Zeros(16);  // created, modified: none, so the file never changes
  head.I16(fontBox.XMin), head.I16(fontBox.YMin), head.I16(fontBox.XMax), head.I16(fontBox.YMax);
  head.U16(0), head.U16(8), head.I16(2), head.I16(kLongLocaFormat), head.I16(0);

  TBytes hhea;
  hhea.U32(kFixedOne), hhea.I16(design.Ascender), hhea.I16(design.Descender), hhea.I16(0);
  hhea.U16(design.AdvanceWidth), hhea.I16(fontBox.XMin);
  hhea.I16(static_cast<std::int16_t>(design.AdvanceWidth - fontBox.XMax)), hhea.I16(fontBox.XMax);
  hhea.I16(1), hhea.I16(0), hhea.I16(0), hhea.Zeros(8), hhea.I16(0), hhea.U16(glyphCount);

  TBytes maxp;
  maxp.U32(kFixedOne), maxp.U16(glyphCount), maxp.U16(maxPoints), maxp.U16(maxContours);
  maxp.U16(0), maxp.U16(0), maxp.U16(2), maxp.Zeros(16);

  TBytes post;
  post.U32(kPostVersion3), post.U32(0), post.I16(-100), post.I16(50), post.Zeros(20);

  const std::map<std::string, std::string> tables = {
      {"OS/2", Os2Table(design)},  {"cmap", CmapTable(design.FirstChar, design.Glyphs.size())},
      {"glyf", glyf.Str()},        {"head", head.Str()},
      {"hhea", hhea.Str()},        {"hmtx", hmtx.Str()},
      {"loca", loca.Str()},        {"maxp", maxp.Str()},
      {"name", NameTable(design)}, {"post", post.Str()}};

  // The offset table and the table records (sorted by tag, as the map keeps them).
  const auto count = static_cast<std::uint16_t>(tables.size());
  // The largest power of two not above the count, and its exponent: ten tables give 8 and 3, so
  // the fields are 128, 3 and 32.
  std::uint16_t power = 1, selector = 0;
  while (power * 2 <= count) power *= 2, ++selector;
  TBytes file;
  file.U32(kSfntVersion), file.U16(count), file.U16(static_cast<std::uint16_t>(power * 16));
  file.U16(selector), file.U16(static_cast<std::uint16_t>(count * 16 - power * 16));
  std::size_t offset = 12 + 16 * tables.size();
  std::size_t headOffset = 0;
  for (const auto& [tag, bytes] : tables) {
    if (tag == "head") headOffset = offset;
    file.Text(tag), file.U32(Checksum(bytes));
    file.U32(static_cast<std::uint32_t>(offset)), file.U32(static_cast<std::uint32_t>(bytes.size()));
    // The record holds the true length, while the next offset skips the padding that Pad4 adds
    // below; a 5-byte table takes 8 bytes. The data starts at a multiple of 4, so the two agree.
    offset += (bytes.size() + 3) / 4 * 4;
  }
  for (const auto& entry : tables) file.Text(entry.second), file.Pad4();

  // Taken while the field in head is still zero. Putting the difference into that field makes the
  // file's sum equal the target, and unsigned wrap-around makes this work when the sum is larger.
  const std::uint32_t adjustment = kChecksumTarget - Checksum(file.Str());
  std::string& bytes = file.Str();
  for (int k = 0; k < 4; ++k)
    bytes[headOffset + kHeadChecksumAdjustmentOffset + static_cast<std::size_t>(k)] =
        static_cast<char>(adjustment >> (24 - 8 * k));
  return bytes;
}
