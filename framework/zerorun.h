// The zero-run block codec: packs a block by cutting out its runs of more
// than four zero bytes, and unpacks it again. The field groups' value blocks
// are mostly zeros, so this is how they are kept small in a return file.
//
// Packed form: records of a UInt16 LiteralCount, a UInt16 ZeroCount (both
// little-endian) and LiteralCount literal bytes; unpacking a record appends
// ZeroCount zero bytes and then the literal bytes. The packed form always
// ends with one record (an empty block packs to 00 00 00 00). Runs and
// literal stretches longer than 65,535 bytes are split over several records.
// There is no header: the caller stores the packed size beside the block.
#pragma once

#include <cstddef>
#include <limits>

class TMemoryStream;

// Packs all the bytes of Source into Dest. Dest is replaced by the packed
// form and left positioned at its end.
void ZeroRunPack(const TMemoryStream& source, TMemoryStream& dest);

// Unpacks all the bytes of Source into Dest. Dest is replaced by the
// unpacked bytes and left positioned at their end. A record whose literal
// bytes, or whose header, run past the end of Source raises ECorruptData
// "Corrupt data."; Dest then holds what was unpacked before that record.
// A caller that knows the largest sensible size passes it as MaxSize: a
// packed form that would unpack to more raises ECorruptData the same way,
// before anything is allocated for the record that would pass it.
void ZeroRunUnpack(const TMemoryStream& source, TMemoryStream& dest,
                   std::size_t maxSize = std::numeric_limits<std::size_t>::max());
