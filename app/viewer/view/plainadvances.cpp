#include "app/viewer/view/plainadvances.h"

#include <QChar>
#include <QPaintDevice>
#include <QtEndian>
#include <cmath>
#include <optional>
#include <vector>

#include "app/lib/text/qt/screentext.h"
#include "platform/cp1252.h"

namespace {

// An OpenType layout table (GSUB, GPOS) starts with its version (two
// 16-bit numbers) and the offsets of its script, feature and lookup lists;
// the feature list is a 16-bit count and six bytes a feature: its tag and
// the offset of its table.
constexpr qsizetype kFeatureListOffsetAt = 6;
constexpr qsizetype kLayoutHeaderSize = 10;
constexpr qsizetype kFeatureRecordSize = 6;
constexpr int32_t kSubPixels = 64;
constexpr unsigned char kSoftHyphen = 0xAD;

uint16_t ReadU16(const QByteArray& table, qsizetype at) { return qFromBigEndian<quint16>(table.constData() + at); }

// The tags of a layout table's features; none when the header, the count
// or a feature record runs past the table's bytes.
std::optional<std::vector<QByteArray>> FeatureTags(const QByteArray& table) {
  if (table.size() < kLayoutHeaderSize) return std::nullopt;
  const qsizetype list = ReadU16(table, kFeatureListOffsetAt);
  if (list + 2 > table.size()) return std::nullopt;
  const qsizetype count = ReadU16(table, list);
  if (count > (table.size() - list - 2) / kFeatureRecordSize) return std::nullopt;
  std::vector<QByteArray> tags;
  for (qsizetype i = 0; i < count; ++i) tags.push_back(table.mid(list + 2 + i * kFeatureRecordSize, 4));
  return tags;
}

// Tables of the other layout model that a shaper applies where a face has them.
constexpr const char* kOtherLayoutTables[] = {"morx", "mort", "kerx", "trak"};

}  // namespace

bool LayoutTablesShapePlainly(const QByteArray& gsub, const QByteArray& gpos) {
  if (!gsub.isEmpty()) {
    const auto substitutions = FeatureTags(gsub);
    if (!substitutions || !substitutions->empty()) return false;
  }
  if (!gpos.isEmpty()) {
    const auto positionings = FeatureTags(gpos);
    if (!positionings) return false;
    for (const QByteArray& tag : *positionings)
      if (tag != "kern") return false;
  }
  return true;
}

TPlainAdvances::TPlainAdvances(const QFont& font, QPaintDevice* device)
    : metrics_(device ? QFontMetricsF(font, device) : QFontMetricsF(font)), face_(QRawFont::fromFont(font)) {
  advances_.fill(kUnknown);
  plain_ = !font.kerning() && face_.isValid() && ShapesPlainly(face_);
}

bool TPlainAdvances::ShapesPlainly(const QRawFont& face) {
  for (const char* table : kOtherLayoutTables)
    if (!face.fontTable(table).isEmpty()) return false;
  return LayoutTablesShapePlainly(face.fontTable("GSUB"), face.fontTable("GPOS"));
}

int32_t TPlainAdvances::Advance(unsigned char byte) {
  int32_t& advance = advances_[byte];
  if (advance != kUnknown) return advance;
  const char32_t code = platform::cp1252::ToCodePoint(byte);
  // Controls take the shaper's own handling; the soft hyphen shows only at a
  // line's end.
  const bool plainCharacter = code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && byte != kSoftHyphen;
  if (!plainCharacter || !face_.supportsCharacter(static_cast<uint>(code))) {
    advance = kShaped;
  } else {
    advance =
        static_cast<int32_t>(std::lround(metrics_.horizontalAdvance(QChar(static_cast<char16_t>(code))) * kSubPixels));
  }
  return advance;
}

std::optional<int32_t> TPlainAdvances::Width(std::string_view text) {
  if (!plain_) return std::nullopt;
  int64_t sum = 0;
  for (const char c : text) {
    const int32_t advance = Advance(static_cast<unsigned char>(c));
    if (advance == kShaped) return std::nullopt;
    sum += advance;
  }
  const qreal width = static_cast<qreal>(sum) / kSubPixels;
  if (compared_ < kTextsCompared) {
    ++compared_;
    if (metrics_.horizontalAdvance(ScreenText(text)) != width) {
      plain_ = false;
      return std::nullopt;
    }
  }
  return static_cast<int32_t>(std::lround(width));
}
