/*
 * Gives automation callers one field of a client by its reference and passes the work on to the
 * client. Group is the common gate: it finds the field's group and checks the field index, so a
 * method that calls it raises where the client's own functions would quietly do nothing or answer
 * 0. Set_Value and the getters of memo, carry-forward mark and review mark go to the client
 * without it.
 */
#include "module/client/caprisafield.h"

#include "framework/errors.h"
#include "framework/module/ikbclient.h"
#include "framework/moduledef/fielddictionary.h"
#include "module/client/comclient.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/singlegroup.h"
#include "platform/cp1252.h"

TSingleGroup& TCaprisaField::Group() {
  // Missing table rows are made up to the reference's row, but a missing copy gives null and so
  // raises.
  TSingleGroup* group = client_.Client().GetFieldGroup(field_, true);
  if (!group) throw EInvalidFormNo();
  // A reference of another kind counts 0 values, so its index fails the test below.
  const std::int32_t count = QRefValueKind(field_) == kQRefNumber   ? group->GetNumberCount()
                             : QRefValueKind(field_) == kQRefText   ? group->GetTextCount()
                             : QRefValueKind(field_) == kQRefChoice ? group->GetChoiceCount()
                                                                    : 0;
  if (field_.Field < 0 || field_.Field >= count) throw EInvalidIndex();
  return *group;
}

std::u16string TCaprisaField::Get_FieldCode() {
  return platform::cp1252::ToUtf16(client_.Client().Interface().GetFieldCode(field_, false));
}

Variant TCaprisaField::Get_Value() {
  TSingleGroup& group = Group();
  switch (QRefValueKind(field_)) {
    case kQRefNumber: {
      const Amount amount = group.GetNumber(field_.Field);
      // A date is kept as a day count times kAmountScale; dividing as double keeps a part of a
      // day. Without a definition the number goes out as currency.
      const TFieldDictionaryItem* def = client_.Client().Definitions().FindFieldInfo(field_);
      if (def && def->ValueKind == kArgDate) {
        return Variant::FromDate(static_cast<double>(amount) / kAmountScale);
      }
      return Variant::FromCurrency(amount);
    }
    case kQRefText: return Variant::FromWideString(platform::cp1252::ToUtf16(group.GetText(field_.Field)));
    case kQRefChoice: return Variant::FromInt32(group.GetChoice(field_.Field));
    default: throw EInvalidIndex();
  }
}

void TCaprisaField::Set_Value(const Variant& value) { client_.Client().SetFieldValue(field_, value); }

std::int32_t TCaprisaField::Get_Attribute() {
  // Called for its checks alone: GetFieldFlags answers 0 for a field that does not exist.
  Group();
  return client_.Client().GetFieldFlags(field_);
}

void TCaprisaField::Set_Attribute(std::int32_t value) {
  Group();
  client_.Client().SetFieldAttribute(field_, value);
}

std::u16string TCaprisaField::Get_Memo() { return platform::cp1252::ToUtf16(client_.Client().GetFieldMemo(field_)); }

void TCaprisaField::Set_Memo(const std::u16string& value) {
  Group();
  client_.Client().SetFieldMemo(field_, platform::cp1252::FromUtf16(value));
}

WordBool TCaprisaField::Get_CFMemo() {
  // A missing row or attachment reads as false, and nothing is made.
  TAttachment* attachment = client_.Client().FindAttachment(field_);
  return attachment && (attachment->Flags & kAttachmentCarryForward) ? kWordTrue : kWordFalse;
}

void TCaprisaField::Set_CFMemo(WordBool value) {
  Group();
  TKBClient& client = client_.Client();
  if (value) {
    if (TAttachment* attachment = client.CreateAttachment(field_, true)) {
      attachment->Flags |= kAttachmentCarryForward;
      client.SetModified();
    }
    return;
  }
  // Clearing makes no attachment. One without note and worksheet is removed, so the pointer must
  // not be used after the call.
  if (TAttachment* attachment = client.FindAttachment(field_)) {
    attachment->Flags &= static_cast<std::uint8_t>(~kAttachmentCarryForward);
    client.RemoveEmptyAttachment(field_, attachment);
  }
}

std::int32_t TCaprisaField::Get_ReviewMark() { return client_.Client().GetReviewMark(field_); }

void TCaprisaField::Set_ReviewMark(std::int32_t value) {
  Group();
  client_.Client().SetFieldReviewMarkBits(field_, value);
}
