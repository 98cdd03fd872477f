#include "module/datamodel/fieldsync.h"

#include "module/datamodel/flags.h"
#include "module/datamodel/singlegroup.h"

namespace {

// Marks that travel with a copied value.
constexpr std::int32_t kOriginBits = ffResetOnStore;
// The same with the format override, for texts.
constexpr std::int32_t kTextOriginBits = ffResetOnStore | ofaFormatOverride;

bool WrittenSinceStart(std::int32_t flags) { return (flags & ffSourceBits) != 0; }

struct NumberField {
  static std::int32_t Flags(TSingleGroup& g, std::int32_t i) { return g.GetNumberFlags(i); }
  static void Copy(TSingleGroup& from, std::int32_t is, TSingleGroup& to, std::int32_t it) {
    to.SetNumber(it, from.GetNumber(is));
  }
  static void SetBits(TSingleGroup& g, std::int32_t i, std::int32_t keep, std::int32_t bits) {
    g.SetNumberFlagBits(i, keep, bits);
  }
};

struct ChoiceField {
  static std::int32_t Flags(TSingleGroup& g, std::int32_t i) { return g.GetChoiceFlags(i); }
  static void Copy(TSingleGroup& from, std::int32_t is, TSingleGroup& to, std::int32_t it) {
    to.SetChoice(it, from.GetChoice(is));
  }
  static void SetBits(TSingleGroup& g, std::int32_t i, std::int32_t keep, std::int32_t bits) {
    g.SetChoiceFlagBits(i, keep, bits);
  }
};

struct TextField {
  static std::int32_t Flags(TSingleGroup& g, std::int32_t i) { return g.GetTextFlags(i); }
  static void Copy(TSingleGroup& from, std::int32_t is, TSingleGroup& to, std::int32_t it) {
    to.SetText(it, from.GetText(is));
  }
  static void SetBits(TSingleGroup& g, std::int32_t i, std::int32_t keep, std::int32_t bits) {
    g.SetTextFlagBits(i, keep, bits);
  }
};

// Copies the value from the side written since its source started (B
// first, else A) to the other side, then the source's travelling bits:
// ORed in, or replacing the target's bits of ReplaceBits.
template <class Field>
void Sync(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib, std::int32_t travelBits,
          std::int32_t replaceBits) {
  const bool fromB = WrittenSinceStart(Field::Flags(b, ib));
  TSingleGroup& source = fromB ? b : a;
  TSingleGroup& target = fromB ? a : b;
  const std::int32_t is = fromB ? ib : ia;
  const std::int32_t it = fromB ? ia : ib;
  Field::Copy(source, is, target, it);
  Field::SetBits(target, it, ~replaceBits, Field::Flags(source, is) & travelBits);
}

}  // namespace

void SyncNumberField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib) {
  Sync<NumberField>(a, ia, b, ib, kOriginBits, 0);
}

void SyncChoiceField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib) {
  Sync<ChoiceField>(a, ia, b, ib, kOriginBits, 0);
}

void SyncTextField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib) {
  Sync<TextField>(a, ia, b, ib, kTextOriginBits, kTextOriginBits);
}

void SyncTextFields(const std::vector<TGroupField>& fields) {
  if (fields.empty()) return;
  const TGroupField* source = &fields.front();
  for (const TGroupField& field : fields) {
    if (WrittenSinceStart(TextField::Flags(*field.first, field.second))) {
      source = &field;
      break;
    }
  }
  for (const TGroupField& field : fields) {
    if (&field == source) continue;
    TextField::Copy(*source->first, source->second, *field.first, field.second);
    TextField::SetBits(*field.first, field.second, ~0, TextField::Flags(*source->first, source->second) & kOriginBits);
  }
}
