// Operations on the framework's shared collection, array and filer classes
// that only the main program uses.
#pragma once

#include <cstdint>

class TKBCollection;
class TKBFiler;
class TObject;
class T1DArray;

// Moves the entry at curIndex to newIndex without freeing it; the entries
// between shift by one. Nothing happens when the two are equal (even on an
// empty collection); otherwise an index outside 0..Count-1 raises the list
// index error with that index (newIndex is checked first).
void MoveCollectionItem(TKBCollection& collection, int32_t curIndex, int32_t newIndex);

// Stores value at index. Past the end, a tolerant array first grows to
// index + 1 values (new values 0); an array that is not tolerant raises the
// list index error with index. A negative index always raises.
void PutArrayValue(T1DArray& array, int32_t index, int32_t value);

// Writes a resolved reference (any value but -1) as an Int32. A reference
// of -1 is not resolved yet: nothing is written, the filer's resolve hook is
// asked to create a reference record for (owner, kind), and ref takes that
// record's identifier. The hook owns what happens to the stream for such a
// reference; a hook that fills nothing leaves ref at -1.
void WriteReference(TKBFiler& filer, TObject* owner, int32_t kind, int32_t& ref);
