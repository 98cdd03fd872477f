// The forms shown in each open window of a return file, kept with the file.
//
// Window-list record, newest layout (295):
//   28 bytes  window data (TFormWindowData)
//   string    window text                         (from 295)
//   Int32     Current                             (from 294)
//   the forms as a collection (ownership byte, Int32 count), each: the
//   form's unique name (the low 16 bits of FormNo), Int16 upper half of
//   FormNo, Int16 SlipNo, Int16 Row, Int16 (first two bytes of Extra),
//   UInt8 Kind (from 276); below 294 a UInt8 follows that marks the
//   current form.
// Older layouts: only 23 bytes of window data below 268 (Flags become
// kWindowNotKept and Tail -1); without Current Flags get kWindowNotKept.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/header/fileversions.h"

class TClientListOwner;
class TKBFiler;

// A bit of TFormWindowData::Flags: the main program keeps no list of the
// window (a list of an older layout without Current counts so too).
inline constexpr std::uint8_t kWindowNotKept = 0x02;

// The main program's data of a window, 28 bytes as stored (little-endian):
//   0   Int16     Client  the client the window shows
//   2   21 bytes  Kept    the main program's own, kept as they are
//   23  UInt8     Flags   kWindowNotKept
//   24  Int32     Tail    the main program's own (-1 below version 268)
// and its text, stored after it.
struct TFormWindowData {
  static constexpr int kKeptBytes = 21;
  static constexpr int kOldBytes = 23;  // Client and Kept: the layouts before 268
  static constexpr int kBytes = 28;

  std::int16_t Client = 0;
  std::array<std::uint8_t, kKeptBytes> Kept{};
  std::uint8_t Flags = 0;
  std::int32_t Tail = 0;
  std::string Text;

  bool NotKept() const { return (Flags & kWindowNotKept) != 0; }
  bool operator==(const TFormWindowData&) const = default;
};
static_assert(static_cast<int>(sizeof(TFormWindowData::Client)) + TFormWindowData::kKeptBytes ==
              TFormWindowData::kOldBytes);
static_assert(TFormWindowData::kOldBytes + static_cast<int>(sizeof(TFormWindowData::Flags)) +
                  static_cast<int>(sizeof(TFormWindowData::Tail)) ==
              TFormWindowData::kBytes);

// The 28 bytes, or (Full false) the 23 of a layout before 268 with Flags
// kWindowNotKept and Tail -1. The text is not read.
void ReadWindowData(TKBFiler& filer, bool full, TFormWindowData& data);
// The 28 bytes; the text is not written.
void WriteWindowData(TKBFiler& filer, const TFormWindowData& data);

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
