/*
 * Presents the client's audit entries to automation callers as a filtered list and as messages of
 * plain texts. Build makes the filtered copy on first use; counting, indexing and enumeration all
 * go through it, so they agree on the same entries until a filter change or Reset drops it.
 * TextsOf gathers the texts of one entry as narrow strings, which the message's getters convert to
 * UTF-16 when asked.
 */
#include "module/client/auditenum.h"

#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/auditrecord.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikblanguageset.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/sparsestrings.h"
#include "module/client/client.h"
#include "module/client/comclient.h"
#include "platform/cp1252.h"

namespace cp = platform::cp1252;

namespace {

constexpr std::uint16_t kAllDivisions = 0xFFFF;
constexpr std::uint8_t kCategoryBits = 0x1F;
constexpr std::int32_t kNoLengthLimit = -1;

// The caption the current language's audit definitions keep under a
// divisions value.
std::string SourceText(TKBClient& client, std::uint16_t divisions) {
  IKBLanguageSet* language = client.Interface().GetLanguageSet();
  TAuditCollection* audits = language ? language->GetAudits() : nullptr;
  return audits && audits->CategoryCaptions ? audits->CategoryCaptions->GetString(divisions) : std::string();
}

}  // namespace

// --- TAuditMessage ---------------------------------------------------------------

TAuditMessage::Texts TAuditMessage::TextsOf(TKBClient& client, const TAuditRef& entry) {
  Texts texts;
  // The mask keeps the shift within 0 to 31: category 3 gives 8.
  texts.Category = std::int32_t{1} << (entry.Category & kCategoryBits);
  const TQReference field = GetAuditFieldRef(&entry, 0);
  if (field.Form >= 0) texts.FieldCode = client.Interface().GetFieldCode(field, false);
  if (entry.Definition) texts.Name = entry.Definition->Label;
  texts.Source = SourceText(client, entry.Divisions);
  std::string location;
  // The cast turns 0xFFFF into -1, which still has all 16 bits set. The location is not kept.
  client.GetAuditDetails(entry, texts.Heading, static_cast<std::int16_t>(kAllDivisions), kNoLengthLimit,
                         texts.Description, location);
  texts.ReviewMark = entry.SignOff;
  return texts;
}

std::u16string TAuditMessage::Get_FieldCode() { return cp::ToUtf16(texts_.FieldCode); }
std::u16string TAuditMessage::Get_Name() { return cp::ToUtf16(texts_.Name); }
std::u16string TAuditMessage::Get_Heading() { return cp::ToUtf16(texts_.Heading); }
std::u16string TAuditMessage::Get_Description() { return cp::ToUtf16(texts_.Description); }
std::u16string TAuditMessage::Get_Source() { return cp::ToUtf16(texts_.Source); }

// --- TAuditEnum ------------------------------------------------------------------

TAuditEnum::TAuditEnum(TComClientLink client, std::int32_t include, std::int32_t signOff, std::int32_t language)
    : client_(std::move(client)), include_(include), signOff_(signOff), language_(language) {}

// Defined here, where TAuditList is a complete type, as the unique_ptr needs to delete it.
TAuditEnum::~TAuditEnum() = default;

TAuditList& TAuditEnum::Build() {
  if (list_) return *list_;
  TAuditList& source = client_.Client().AuditList();
  auto copy = std::make_unique<TAuditList>();
  for (std::int32_t i = 0; i < source.Count(); ++i) {
    const TAuditRef* entry = source.Entry(i);
    // Bit 0 of the state tells whether the filters show the entry.
    if (GetAuditRefState(entry, include_, kAllDivisions, signOff_) & 1) {
      // Appended as they stand: sorting again would reorder ties.
      copy->InsertAt(copy->Count(), NewRecord<TAuditRef>(*entry));
    }
  }
  // Stored only once filled, so an exception in the loop leaves no partial list. The position
  // restarts here, not in the setters or Reset.
  list_ = std::move(copy);
  position_ = 0;
  return *list_;
}

std::int32_t TAuditEnum::Get_Count() { return Build().Count(); }

com::ComPtr<ICaprisaAuditMessage> TAuditEnum::Get_Items(std::int32_t index) {
  TAuditList& list = Build();
  // An index outside the list gives an empty message, not an error: with 3 entries, 0 to 2 are
  // real and 3 is empty.
  if (index < 0 || index >= list.Count()) return com::ComPtr<ICaprisaAuditMessage>(new TAuditMessage());
  return com::ComPtr<ICaprisaAuditMessage>(
      new TAuditMessage(TAuditMessage::TextsOf(client_.Client(), *list.Entry(index))));
}

void TAuditEnum::Set_AuditInclude(std::int32_t value) {
  // Setting the same value keeps the copy and the place of a running enumeration.
  if (value == include_) return;
  include_ = value;
  list_.reset();
}

void TAuditEnum::Set_AuditSignOff(std::int32_t value) {
  if (value == signOff_) return;
  signOff_ = value;
  list_.reset();
}

HRESULT TAuditEnum::Reset() {
  list_.reset();
  return S_OK;
}

// The clone takes the filters but neither the copy nor the position; it builds its own list from
// the client's entries at first use.
com::ComPtr<IEnumCaprisaObjects> TAuditEnum::Clone() {
  return com::ComPtr<IEnumCaprisaObjects>(new TAuditEnum(client_, include_, signOff_, language_));
}

std::int32_t TAuditEnum::ElementCount() { return Build().Count(); }

com::ComPtr<IUnknown> TAuditEnum::ElementAt(std::int32_t index) { return AsUnknown(Get_Items(index)); }
