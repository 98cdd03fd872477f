// The links between field groups: the sorted list of groups linked to a
// group, and the link records read from a file before the groups they name
// exist.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/moduledef/recordlist.h"
#include "platform/exception.h"

class TPrimativeGroup;

// A group's place among the groups of a file: the key of its links.
struct TLinkKey {
  std::int16_t ClientNo = 0;
  std::int16_t GroupIndex = -1;
  std::int16_t CopyNo = 0;
  std::int16_t RowNo = 0;

  bool operator==(const TLinkKey&) const = default;
};

// By ClientNo, GroupIndex, CopyNo, then RowNo, each signed ascending.
int CompareLinkKeys(const TLinkKey& a, const TLinkKey& b);

// The groups linked to a group, ordered by their link keys. It does not own
// them.
class TLinkCollection : public TSortedCollection {
 public:
  TLinkCollection();

  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;

  TPrimativeGroup* Group(std::int32_t index) const;
  // Inserts a group in its key's place; a group whose key is already there
  // is not added.
  void Add(TPrimativeGroup* group);
};

// A link read from a file, not yet resolved: the linked group's client
// number, the name of its data-structure item, its copy and its row.
struct TLinkFixUp {
  std::int16_t ClientNo = 0;
  std::string Name;
  std::int16_t CopyNo = 0;
  std::int16_t RowNo = 0;
};

using TLinkFixUpCollection = TRecordListOf<TKBCollection, TLinkFixUp>;

// A link read from a file that names a group, copy, row or client the file
// does not hold: FindGroupByName raises it while a file is read, and the
// link is dropped and told (TDroppedLink).
class FISCORA_EXPORT ELinkToMissingGroup : public Exception {
 public:
  explicit ELinkToMissingGroup(const std::string& name)
      : Exception("A link names the group " + name + ", which the file does not hold") {}
};

// Why a link read from a file was dropped.
enum class TLinkDrop : std::uint8_t {
  NotHeld,   // its record names a group, copy, row or client the file does not hold
  OneSided,  // the group it names holds no link back (that side's record was changed)
};

// A link of a file dropped as the file was read: the group whose record held
// it, the group it named (GroupIndex -1 when the name is of no group the
// client has; ToName the record's name then) and why. A file this module
// wrote holds none: each is damage, told to the user.
struct TDroppedLink {
  TLinkKey From;
  TLinkKey To;
  std::string ToName;
  TLinkDrop Why = TLinkDrop::NotHeld;
};

// Tells Group's client (TGroupClient::LinkDropped) of each link of Group, of
// its rows and of its copies that the linked group does not hold back: the
// links RemoveLinks(kRemoveOneSidedLinks) drops.
void TellOneSidedLinks(TPrimativeGroup& group);

// Position of Group in List, searched from the end by identity; -1 when
// absent.
std::int32_t IndexOfGroup(const TKBCollection& list, const TPrimativeGroup* group);
