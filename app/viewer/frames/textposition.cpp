#include "app/viewer/frames/textposition.h"

#include "app/viewer/frames/frameviewer.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"

namespace {

// A jump that would not move forward (damaged page data) steps to the next
// object instead, so every walk of the flow ends.
int32_t Forward(int32_t index, int32_t target) { return target > index ? target : index + 1; }

}  // namespace

int32_t NextObjectIndex(const IFrameViewer& viewer, int32_t index) {
  const THTMLData& data = viewer.Data();
  if (index < 0 || index >= data.Count()) return index + 1;
  const THTMLObject* object = data.Object(index);
  switch (object->ClassByte()) {
    case kClassIf: {
      if (viewer.ConditionBit(index)) break;
      const int32_t target = static_cast<const THTMLIfCondition*>(object)->ElseIndex;
      if (target >= 0 && target < data.Count() && data.Object(target)->ClassByte() == kClassElse)
        return Forward(index, target + 1);
      return Forward(index, target);
    }
    case kClassElse: return Forward(index, static_cast<const THTMLElseCondition*>(object)->EndIndex);
    case kClassTextFrame:
    case kClassTable: return Forward(index, static_cast<const THTMLTextFrame*>(object)->EndIndex);
    default: break;
  }
  return index + 1;
}
