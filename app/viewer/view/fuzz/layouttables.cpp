// A face's layout tables from outside: the check of its substitution and
// positioning tables never reads past their bytes, whatever counts and
// offsets they hold. The input is split in two: the substitution table, then
// the positioning table.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "app/viewer/view/plainadvances.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  const std::size_t half = size / 2;
  const QByteArray gsub(bytes, static_cast<qsizetype>(half));
  const QByteArray gpos(bytes + half, static_cast<qsizetype>(size - half));
  LayoutTablesShapePlainly(gsub, gpos);
  LayoutTablesShapePlainly(QByteArray(), gsub);
  LayoutTablesShapePlainly(gpos, QByteArray());
  return 0;
}
