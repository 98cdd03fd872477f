// The forms shown in each open window of a return file, kept with the file.
//
// Window-list record, newest layout (295):
//   28 bytes  window data (the main program's)
//   string    window text                         (from 295)
//   Int32     Current                             (from 294)
//   the forms as a collection (ownership byte, Int32 count), each: the
//   form's unique name (the low 16 bits of FormNo), Int16 upper half of
//   FormNo, Int16 SlipNo, Int16 Row, Int16 (first two bytes of Extra),
//   UInt8 Kind (from 276); below 294 a UInt8 follows that marks the
//   current form.
// Older layouts: only 23 bytes of window data below 268 (byte 23 becomes 2
// and bytes 24-27 the Int32 -1); without Current byte 23 gets bit 0x2.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/header/fileversions.h"

class TClientListOwner;

struct TFormWindowData {
  static constexpr int kBytes = 28;
  std::array<std::uint8_t, kBytes> Bytes{};
  std::string Text;
};

class TWindowFormList : public TWindowFormListAbstract {
 public:
  explicit TWindowFormList(TClientListOwner* owner);

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  TFormWindowData WindowData;

 private:
  TClientListOwner* owner_;
  // While reading a layout before 294: the position of the item being read,
  // and whether it was marked current.
  std::int32_t reading_ = 0;
};

// Every window list of a file, owned, in order.
class TFileWindowList : public TKBCollection {
 public:
  explicit TFileWindowList(TClientListOwner* owner);

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  TWindowFormList* List(std::int32_t index) const { return ItemObject<TWindowFormList>(At(index)); }

 private:
  TClientListOwner* owner_;
};
