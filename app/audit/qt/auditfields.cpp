/*
 * Turns field references into the frame index and row pairs the highlighter takes, searching the
 * viewer's cursor matrix once per field, so the places keep the order of the fields.
 */
#include "app/audit/qt/auditfields.h"

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"

namespace {

bool SameField(const TQReference& shown, const TQReference& field) {
  return shown.Form == field.Form && shown.Field == field.Field && shown.Row == field.Row &&
         QRefValueKind(shown) == QRefValueKind(field);
}

}  // namespace

std::vector<TPagePosition> AuditFieldPositions(THTMLViewer& viewer, const std::vector<TQReference>& fields) {
  std::vector<TPagePosition> positions;
  for (const TQReference& field : fields) {
    for (TBasicFrame* frame : viewer.CursorMatrix) {
      const auto* shown = dynamic_cast<const TBasicFieldFrame*>(frame);
      // Frames that hold no field fail the cast and are passed over like fields that differ.
      if (shown == nullptr || !SameField(shown->FieldRef, field)) continue;
      TPagePosition position;
      position.Field = static_cast<std::int16_t>(shown->Index);
      position.Row = static_cast<std::uint16_t>(field.Row);
      positions.push_back(position);
      break;
    }
  }
  return positions;
}
