#include "module/datamodel/fieldsync.h"

#include "framework/module/fieldflags.h"
#include "module/datamodel/singlegroup.h"

namespace {

// Marks that travel with a copied value.
constexpr std::int32_t kOriginBits = ffResetOnStore;
// The same with the format override, for texts.
constexpr std::int32_t kTextOriginBits = ffResetOnStore | ofaFormatOverride;

bool WrittenSinceStart(std::int32_t flags) { return (flags & ffSourceBits) != 0; }

// The operations of one kind of field.
template <class Value, class Argument>
struct FieldKind {
  Value (TSingleGroup::*get)(std::int32_t);
  void (TSingleGroup::*set)(std::int32_t, Argument);
  std::int32_t (TSingleGroup::*flags)(std::int32_t);
  void (TSingleGroup::*setBits)(std::int32_t, std::int32_t, std::int32_t);
};

constexpr FieldKind<Amount, Amount> kNumber{&TSingleGroup::GetNumber, &TSingleGroup::SetNumber,
                                            &TSingleGroup::GetNumberFlags, &TSingleGroup::SetNumberFlagBits};
constexpr FieldKind<std::uint8_t, std::uint8_t> kChoice{&TSingleGroup::GetChoice, &TSingleGroup::SetChoice,
                                                        &TSingleGroup::GetChoiceFlags,
                                                        &TSingleGroup::SetChoiceFlagBits};
constexpr FieldKind<std::string, const std::string&> kText{&TSingleGroup::GetText, &TSingleGroup::SetText,
                                                           &TSingleGroup::GetTextFlags, &TSingleGroup::SetTextFlagBits};

// Copies the value of (From, IS) to (To, IT), then the source's travelling
// bits: ORed in, or replacing the target's bits of ReplaceBits.
template <class Kind>
void CopyField(const Kind& kind, TSingleGroup& from, std::int32_t is, TSingleGroup& to, std::int32_t it,
               std::int32_t travelBits, std::int32_t replaceBits) {
  (to.*kind.set)(it, (from.*kind.get)(is));
  (to.*kind.setBits)(it, ~replaceBits, (from.*kind.flags)(is)&travelBits);
}

// The source is B when B's field was written since its source started,
// else A; the other side is the target.
template <class Kind>
void Sync(const Kind& kind, TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib, std::int32_t travelBits,
          std::int32_t replaceBits) {
  if (WrittenSinceStart((b.*kind.flags)(ib))) {
    CopyField(kind, b, ib, a, ia, travelBits, replaceBits);
  } else {
    CopyField(kind, a, ia, b, ib, travelBits, replaceBits);
  }
}

}  // namespace

void SyncNumberField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib) {
  Sync(kNumber, a, ia, b, ib, kOriginBits, 0);
}

void SyncChoiceField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib) {
  Sync(kChoice, a, ia, b, ib, kOriginBits, 0);
}

void SyncTextField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib) {
  Sync(kText, a, ia, b, ib, kTextOriginBits, kTextOriginBits);
}

void SyncTextFields(const std::vector<TGroupField>& fields) {
  if (fields.empty()) return;
  const TGroupField* source = &fields.front();
  for (const TGroupField& field : fields) {
    if (WrittenSinceStart(field.first->GetTextFlags(field.second))) {
      source = &field;
      break;
    }
  }
  for (const TGroupField& field : fields) {
    if (&field == source) continue;
    CopyField(kText, *source->first, source->second, *field.first, field.second, kOriginBits, 0);
  }
}
