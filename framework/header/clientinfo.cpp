/*
 * Loads and saves the items and history of one client. Reading picks one of three item layouts by
 * the format version handed in: the saved item array, bare values, or fields in a fixed order. All
 * three fill the same item array, and the history follows in the file. Writing has just the
 * current layout. The caller must leave the filer exactly at the record's start, because the
 * record carries no length of its own here.
 */
#include "framework/header/clientinfo.h"

#include <vector>

#include "framework/filer.h"
#include "framework/header/fileheader.h"
#include "framework/header/fileversions.h"

namespace {

// Eight Int32 values of which the leading non-zero ones form the list.
std::vector<int32_t> ReadIntegerList(TKBFiler& filer) {
  // All eight values are consumed even after the list has ended, so the next field starts at the
  // right byte. Stored 5, 7, 0, 9, 0, 0, 0, 0 gives {5, 7}: the 9 comes after a zero and is
  // dropped.
  std::vector<int32_t> list;
  bool ended = false;
  for (int i = 0; i < 8; ++i) {
    const int32_t value = filer.ReadInt32();
    ended = ended || value == 0;
    if (!ended) list.push_back(value);
  }
  return list;
}

// An Int32 count and that many strings; a count the rest of the stream
// cannot hold is damage.
std::vector<std::string> ReadStringList(TKBFiler& filer) {
  const int32_t count = filer.ReadInt32();
  // The limit counts two bytes as the least a string takes: with 100 bytes left, a count of 51 is
  // refused before reserve asks for memory.
  if (count < 0 || count > filer.Remaining() / 2) throw EReadError();
  std::vector<std::string> list;
  list.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) list.push_back(filer.ReadString());
  return list;
}

}  // namespace

TClientInformation::TClientInformation(TKBFileHeader* header) {
  // Asking for the last index brings the whole fixed range into being. The callback is installed
  // last, so the starting status is not reported to a header that may still be under construction.
  items_.Items(kClientInfoItemCount - 1);
  Item(ciClientStatus).SetInteger(csWorkInProcess);
  items_.SetModified(false);
  SetHeader(header);
}

void TClientInformation::SetHeader(TKBFileHeader* header) {
  header_ = header;
  // The lambda holds the pointer itself, not this object. Assigning header_ alone would leave
  // changes going to the old header.
  items_.OnChange = [header](TKBVariantArray& sender, TKBVariant& item, bool& accept) {
    if (header != nullptr) header->ItemChanged(sender, item, accept);
  };
}

TClientInformation::~TClientInformation() = default;

void TClientInformation::ReadClientInformation(TKBFiler& filer, bool fresh, int32_t version) {
  history_.FreeAll();
  {
    TQuietItems quiet(items_);
    if (version >= kVersionItems) {
      items_.Load(filer);
    } else if (version == kVersionItemValues) {
      items_.LoadValues(filer);
    } else {
      ReadOldLayout(filer, fresh, version);
    }
    items_.Items(kClientInfoItemCount - 1);  // every item present, however many were stored
  }
  // Load takes nothing but the filer, so the version has to be set beforehand.
  history_.SetLoadVersion(version);
  history_.Load(filer);
  history_.SetDuplicates(kDuplicatesAllow);
  // The history is read even when it is then dropped: the second client's record, or the end of
  // the trailer, comes right after it.
  if (version < kVersionHistoryTags) history_.FreeAll();
  if (version == kVersionUnsortedHistory) history_.Sort();
  if (fresh) history_.FreeAll();
}

void TClientInformation::ReadOldLayout(TKBFiler& filer, bool fresh, int32_t version) {
  // In files older than this the header sets both items itself, after the trailer is read.
  if (version >= kVersionFileLinks && version < kVersionItemValues) {
    Item(ciPartner).SetString(filer.ReadString());
    Item(ciPreparer).SetString(filer.ReadString());
  }
  Item(ciClientStatus).SetInteger(filer.ReadUInt8());
  if (version >= kVersionFilingStates) {
    Item(ciDiscounted).SetBoolean(filer.ReadBoolean());
    Item(ciEFILEKeepErrors).SetBoolean(filer.ReadBoolean());
    Item(ciEFILEError).SetIntegerArray(ReadIntegerList(filer));
    Item(ciEFILEStatus).SetInteger(filer.ReadUInt8());
  }
  if (version >= kVersionInfoValues) Item(ciInfoValueK).SetInteger(filer.ReadInt32());
  if (version >= kVersionChequeReceived) Item(ciInfoFlagA).SetBoolean(filer.ReadBoolean());
  if (version >= kVersionInfoIntegers) {
    Item(ciInfoIntegerA).SetInteger(filer.ReadInt32());
    Item(ciInfoIntegerB).SetInteger(filer.ReadInt32());
  }
  if (version >= kVersionDataLocked) {
    Item(ciDataLocked).SetBoolean(filer.ReadBoolean());
  } else if (header_ != nullptr) {
    // Files without the stored flag get it from the two statuses, which is why those are set
    // first. No answer leaves the item as it is.
    const auto locked = header_->FormSetDataLocked(static_cast<int32_t>(Item(ciClientStatus).GetInteger()),
                                                   static_cast<int32_t>(Item(ciEFILEStatus).GetInteger()));
    if (locked) Item(ciDataLocked).SetBoolean(*locked);
  }
  if (version >= kVersionPrintJobs) Item(ciEditTime).SetInteger(filer.ReadInt32());
  if (version >= kVersionFilingStates) {
    Item(ciSENDResult).SetIntegerArray(ReadIntegerList(filer));
    Item(ciSENDStatus).SetInteger(filer.ReadUInt8());
    if (version >= kVersionInfoValues) Item(ciInfoValueM).SetInteger(filer.ReadInt32());
    if (version >= kVersionChequeIssued) Item(ciChequeIssued).SetCurrency(filer.ReadAmount());
    if (version >= kVersionChequeReceived) {
      Item(ciChequeReceived).SetCurrency(filer.ReadAmount());
      Item(ciInfoAmountG).SetCurrency(filer.ReadAmount());
    }
    if (version >= kVersionInfoArray) {
      Item(ciItem26).SetBoolean(filer.ReadBoolean());
      if (version == kVersionInfoArray) {
        // These bytes are skipped so that the fields after them stay aligned.
        char unused[32];
        filer.Read(unused, sizeof unused);
      } else {
        Item(ciInfoArrayF).SetStringArray(ReadStringList(filer));
      }
      Item(ciInfoValueE).SetInteger(filer.ReadUInt8());
      Item(ciItem29).SetInteger(filer.ReadInt32());
      if (version >= kVersionInfoIntegers) {
        Item(ciInfoIntegerC).SetInteger(filer.ReadInt32());
        Item(ciInfoIntegerD).SetInteger(filer.ReadInt32());
      }
    }
  }
  Item(ciItem32).SetString(filer.ReadString());
  Item(ciDocumentControlNumber).SetString(filer.ReadString());
  Item(ciTP1DocumentControlNumber)
      .SetString(version >= kVersionTP1ControlNumber ? filer.ReadString() : Item(ciDocumentControlNumber).GetString());
  // Read in either case to move past it.
  const std::string invoiceNumber = filer.ReadString();
  if (!fresh) Item(ciInvoiceNumber).SetString(invoiceNumber);
  Item(ciHistoryText).SetString(filer.ReadString());

  // Old files counted the statuses from other bases.
  if (version < kVersionStatusNumbering) {
    // 0 stays 0 and 1 becomes 2 (csWorkInProcess). A SEND status of 7 stays, while 8 becomes 10
    // (ssNoResult).
    if (const int64_t status = Item(ciClientStatus).GetInteger(); status > 0)
      Item(ciClientStatus).SetInteger(status + 1);
    if (const int64_t send = Item(ciSENDStatus).GetInteger(); send >= 8) Item(ciSENDStatus).SetInteger(send + 2);
  }
  if (fresh) Item(ciEditTime).SetInteger(0);
}

void TClientInformation::WriteClientInformation(TKBFiler& filer) {
  items_.Save(filer);
  history_.Save(filer);
}
