// Field references, field keys and form references: the small records by
// which the data model names one value of a return, one entry of the
// module's field dictionary and one open form.
//
// The records keep their stored byte layouts (packed, little-endian hosts):
// audit entries, links, attachments and history store them as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Value kinds in the low two bits of TQReference::Kind.
constexpr std::uint8_t kQRefNumber = 0;  // an Amount
constexpr std::uint8_t kQRefText = 1;
constexpr std::uint8_t kQRefChoice = 2;
constexpr std::uint8_t kQRefUnresolved = 3;  // the resolver's error form
constexpr std::uint8_t kQRefKindMask = 0x03;
// Set in TQReference::Kind for a field of the spouse's client.
constexpr std::uint8_t kQRefSpouse = 0x40;
// A multi-copy form holds at most this many copies: their numbers, 0 to
// 255, are stored in one byte of a field reference.
constexpr std::int32_t kMostFormCopies = 256;

#pragma pack(push, 1)

// One value of a return: 8 bytes in this order.
struct TQReference {
  std::int16_t Form = 0;   // form (group) number
  std::uint8_t Copy = 0;   // copy of a multi-copy form; 0 for a single form
  std::int16_t Row = 0;    // table row; 0 outside tables
  std::int16_t Field = 0;  // index of the field within its kind on the form
  std::uint8_t Kind = 0;   // value kind (low two bits) and kQRefSpouse

  bool operator==(const TQReference&) const = default;
};

// Key of the module's field dictionary: the form and the field's code,
// right-aligned in six characters padded with "0", without terminator.
// An all-zero code means no key.
struct TFieldKey {
  std::int16_t Form = 0;
  char Code[6] = {0, 0, 0, 0, 0, 0};

  bool operator==(const TFieldKey&) const = default;
};

// A form of a window or link list: 18 bytes.
struct TFormRef {
  std::int32_t FormNo = 0;
  std::int16_t SlipNo = 0;
  std::int16_t Row = 0;
  std::uint8_t Kind = 0;
  std::uint8_t Extra[9] = {};  // zero unless a user of the record sets them

  bool operator==(const TFormRef&) const = default;
};

#pragma pack(pop)

static_assert(sizeof(TQReference) == 8);
static_assert(sizeof(TFieldKey) == 8);
static_assert(sizeof(TFormRef) == 18);

using TQReferenceArray = std::vector<TQReference>;

class TKBFiler;

// The stored 8 bytes of a field reference: Form, Copy, Row, Field, Kind.
void ReadQReference(TKBFiler& filer, TQReference& ref);
void WriteQReference(TKBFiler& filer, const TQReference& ref);
using TFormQRefs = std::vector<std::int32_t>;  // packed references; -1 an empty place
using TGroupIDList = std::vector<std::int16_t>;
using TFormReferenceList = std::vector<std::int32_t>;
using TFieldRefs = std::vector<TFormRef>;

// --- field references -------------------------------------------------------

TQReference MakeQReference(std::int16_t form, std::uint8_t copy, std::int16_t row, std::int16_t field,
                           std::uint8_t kind);

// The reference that means "no field": all zero but Form -1.
TQReference NoQReference();

inline std::uint8_t QRefValueKind(const TQReference& ref) { return ref.Kind & kQRefKindMask; }
inline bool IsSpouseQRef(const TQReference& ref) { return (ref.Kind & kQRefSpouse) != 0; }

// The packed 32-bit form: bits 31-30 the value kind, bits 29-16 the form
// (14 bits), bits 15-0 the field. Copy, row and the spouse bit are not part
// of it; a form outside 0..16383 keeps only its low 14 bits.
std::uint32_t PackQReference(const TQReference& ref);
// Copy and Row come back 0; Form is 0..16383.
TQReference UnpackQReference(std::uint32_t packed);

// Order of group references: by Form * 65536 + Copy * 256 + Kind (Form
// signed), then by Field * 65536 + Row (Row unsigned). Returns -1, 0 or 1.
int CompareGroupRefs(const TQReference& a, const TQReference& b);

// --- field keys -------------------------------------------------------------

// Code = number written with "%6.6d". A number whose text does not fit in
// six characters (negative, or above 999,999) gives an all-zero code.
TFieldKey MakeFieldKey(std::int16_t form, std::int32_t number);
// A code of 1 to 6 characters right-aligned over "000000"; any other length
// gives an all-zero code.
TFieldKey MakeFieldKeyFromCode(std::int16_t form, const std::string& code);
// The code without its leading "0" characters (empty for an unassigned key).
std::string FieldKeyCode(const TFieldKey& key);
// "%d:%s" of Form and the code when Form is 1 or more, else the code alone.
std::string FieldKeyText(const TFieldKey& key);
bool FieldKeyAssigned(const TFieldKey& key);
// By Form (signed), then the codes case-insensitively over at most six
// characters (stopping at a zero byte). Returns -1, 0 or 1.
int CompareFieldKeys(const TFieldKey& a, const TFieldKey& b);
// The key as one number in that order: CompareFieldKeys(a, b) is the order
// of FieldKeyOrder(a) and FieldKeyOrder(b). A sort of many keys takes each
// key's number once.
std::uint64_t FieldKeyOrder(const TFieldKey& key);

// --- form references --------------------------------------------------------

TFormRef MakeFormRef(std::int32_t formNo, std::int16_t slipNo, std::int16_t row);
void AddFormRef(TFieldRefs& refs, const TFormRef& formRef);
