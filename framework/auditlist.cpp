/*
 * Orders audit entries for listing. CompareAuditRefs compares the ranks of the two categories and,
 * on a tie, hands over to CompareWithinCategory, which picks the fields that matter to that
 * category; the first non-zero result decides. TAuditList plugs this order into the sorted
 * collection, whose search and insertion call Compare, so changing a compared field of a listed
 * entry can leave the list out of order.
 */
#include "framework/auditlist.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/asciichar.h"
#include "framework/auditrecord.h"
#include "framework/fieldref.h"
#include "framework/threeway.h"

namespace {

// Indexed by category number; a lower rank lists first. Category 14 has rank 12 and category 12
// has rank 20, so EDI errors come before tapes. The ranks below 99 are distinct, so two entries
// that tie on one have the same category.
constexpr std::array<int, 22> kCategoryRank = {0,  2,  4,  5,  6,  7,  8,  9,  10, 11, 17,
                                               18, 20, 21, 12, 13, 14, 15, 16, 19, 22, 99};

// Low 16 bits of the form (unsigned), copy (unsigned), row (signed), then
// the high 16 bits of the form (unsigned): the extended form numbers above
// 0xFFFF list beside their base form.
int CompareLocation(const TAuditRef& a, const TAuditRef& b) {
  const auto formA = static_cast<std::uint32_t>(a.FormNo);
  const auto formB = static_cast<std::uint32_t>(b.FormNo);
  // Form 0x10005 compares as 5 here, so it lists before form 6; against form 5 the high half
  // decides only when copy and row tie.
  if (int c = CompareValues(formA & 0xFFFF, formB & 0xFFFF)) return c;
  if (int c = CompareValues(a.Ref.Copy, b.Ref.Copy)) return c;
  if (int c = CompareValues<std::int16_t>(a.Ref.Row, b.Ref.Row)) return c;
  return CompareValues(formA >> 16, formB >> 16);
}

// The definition's text compared without regard to ASCII case; an entry
// without a definition counts as the single character 255 and so comes last.
int CompareDefinitionTexts(const TAuditRef& a, const TAuditRef& b) {
  static const std::string kNoDefinition(1, '\xFF');
  const std::string& textA = a.Definition ? a.Definition->Text : kNoDefinition;
  const std::string& textB = b.Definition ? b.Definition->Text : kNoDefinition;
  const size_t length = std::min(textA.size(), textB.size());
  for (size_t i = 0; i < length; ++i) {
    // Plain char may be signed, which would put 255 before the letters instead of last.
    const auto upperA = static_cast<unsigned char>(AsciiUpper(textA[i]));
    const auto upperB = static_cast<unsigned char>(AsciiUpper(textB[i]));
    if (int c = CompareValues(upperA, upperB)) return c;
  }
  return CompareValues(textA.size(), textB.size());
}

int CompareWithinCategory(const TAuditRef& a, const TAuditRef& b) {
  switch (a.Category) {
    case acWarning:
    case acNotice:
      if (int c = CompareLocation(a, b)) return c;
      return CompareValues(a.MessageNo, b.MessageNo);
    case acEFILEError:
    case acSENDError:
      if (int c = CompareValues(a.Divisions, b.Divisions)) return c;
      return CompareValues(a.MessageNo, b.MessageNo);
    case acEDIError:
    case acEDIWarning:
    case acCategory20:
      if (int c = CompareValues(a.Divisions, b.Divisions)) return c;
      if (int c = CompareDefinitionTexts(a, b)) return c;
      return CompareLocation(a, b);
    case acVariance:
      if (int c = CompareValues(a.Unkeyed, b.Unkeyed)) return c;
      // Both entries have the same Unkeyed by now, so testing one is enough.
      if (a.Unkeyed == 0) {
        const int c = CompareFieldKeys(a.FieldKey, b.FieldKey);
        return CompareValues(c, 0);
      }
      return CompareLocation(a, b);
    default:
      // Categories from 21 up share rank 99 and have no order among themselves.
      if (a.Category >= acRSIError) return 0;
      return CompareLocation(a, b);
  }
}

}  // namespace

int AuditCategoryRank(std::uint8_t category) {
  return category < kCategoryRank.size() ? kCategoryRank[category] : kCategoryRank.back();
}

int CompareAuditRefs(const TAuditRef& a, const TAuditRef& b) {
  if (int c = CompareValues(AuditCategoryRank(a.Category), AuditCategoryRank(b.Category))) return c;
  return CompareWithinCategory(a, b);
}

TAuditList::TAuditList() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesAllow);
}

int TAuditList::Compare(Key key1, Key key2) {
  return CompareAuditRefs(*static_cast<const TAuditRef*>(key1), *static_cast<const TAuditRef*>(key2));
}
