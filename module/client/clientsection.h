// The client section of a return file: everything of one client that is
// not its client information, written by TKBClient::SaveClient and read by
// TKBClient::LoadClient (clientsection.cpp). Every position stored in a
// section is an absolute file position, so both take Base, the file
// position at which the filer's stream starts.
//
// Section, in file order (v: the file-format version):
//   Int32      DirectoryPosition   absolute position of the directory
//   Int16      GroupCount          number of directory entries
//   string     (obsolete)          v <= 277
//   UInt8      HasPrintJobs        v >= 260 (ignored when v <= 277)
//   UInt8      (obsolete)          263 <= v <= 277
//   Int32 x 2  (obsolete)          271 <= v <= 277
//   Int32      (obsolete)          275 <= v <= 277
//   UInt8      (obsolete)          271 <= v <= 277
//   collection PrintJobs           when HasPrintJobs
//   UInt16     ClientFlags         v >= 287
//   collection FormSelection
//   string, Int32, collection      v >= 282: SnapShotSource, CurrentSnapShot, snapshots
//   UInt8, string, 2 snapshots     272 <= v <= 281: CurrentSnapShot + 1, SnapShotSource
//   collection TopicStack          v >= 300
//   collection UserData            v >= 286
//   group blocks                   Int32 PackedSize, the zero-run packed group
//                                  record; v < 293: Int32 count and (Int16 row,
//                                  attachment record) per attachment
//   directory                      GroupCount x (string Name, UInt8 Kind,
//                                  Int32 Position); the end of the section
//
// A multi-copy group has one entry and one block per copy, in copy order.
// The blocks follow the lists one after another in directory order and end
// at the directory; each unpacked record is read to its last byte. Every
// entry names a group of the module, of the kind its Kind byte gives (that
// of the group written: 0 a page or a copy of one, 1 a table or a copy of
// one), in the order of the groups (by name, without regard to case; the
// copies of a multi-copy group one after another). In a file without a
// check over the whole file, the form records read must each name a form
// of the module and a copy its form has, one record per form and copy.
// The reader refuses a section that does not keep to this.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/header/fileversions.h"
#include "platform/exception.h"

// Smallest directory entry: empty name, kind, position.
inline constexpr std::int64_t kSectionEntryMinBytes = 2 + 1 + 4;
// Largest unpacked group record accepted; a table of many rows stays far
// below it, and a damaged block cannot make the reader allocate more.
inline constexpr std::size_t kSectionMaxGroupRecord = 16 * 1024 * 1024;

// Raised by SaveClient for a group whose record would be larger than
// kSectionMaxGroupRecord, which the reader refuses: Place names the group in
// the user's words (groupplace.h), Size is the record's, in bytes.
class FISCORA_EXPORT EGroupTooLargeToSave : public Exception {
 public:
  EGroupTooLargeToSave(std::string place, std::int64_t size)
      : Exception(place + " is too large to save"), Place(std::move(place)), Size(size) {}

  std::string Place;
  std::int64_t Size;
};
