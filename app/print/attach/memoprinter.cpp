#include "app/print/attach/memoprinter.h"

#include <algorithm>

#include "framework/datamodel.h"
#include "platform/trim.h"

namespace {

// Without leading and trailing blanks and control characters.

}  // namespace

std::vector<TPrintRow> TMemoPrinter::BuildRows(QPaintDevice& device) {
  const QFont font = RowFont();
  const std::int32_t noteX = ContentLeft() + Metrics().LogPixelsX / 4, space = Metrics().LogPixelsY / 16;
  std::vector<TPrintRow> rows;
  for (TAttachmentAbstract* attachment : attachments_.Items()) {
    // A note of blanks still counts: its description prints above an empty note.
    const std::string note = attachment->GetNoteText();
    if (note.empty()) continue;
    TPrintRow row;
    TWrappedText description(attachment->GetCaption(), font, device, ContentRight() - ContentLeft());
    const std::int32_t noteY = description.Height() + space;
    TWrappedText noteText(std::string(platform::Trim(note)), font, device, ContentRight() - noteX);
    row.Height = noteY + noteText.Height();
    row.Texts.push_back({ContentLeft(), 0, std::move(description)});
    row.Texts.push_back({noteX, noteY, std::move(noteText)});
    row.Gap = Metrics().LogPixelsY / 8;
    rows.push_back(std::move(row));
  }
  return rows;
}
