#include "app/print/attach/memoprinter.h"

#include <algorithm>

#include "framework/datamodel.h"

namespace {

// Without leading and trailing blanks and control characters.
std::string Trimmed(const std::string& text) {
  const auto kept = [](char c) { return static_cast<unsigned char>(c) > ' '; };
  const auto first = std::find_if(text.begin(), text.end(), kept);
  const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
  return first < last ? std::string(first, last) : std::string();
}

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
    TWrappedText noteText(Trimmed(note), font, device, ContentRight() - noteX);
    row.Height = noteY + noteText.Height();
    row.Texts.push_back({ContentLeft(), 0, std::move(description)});
    row.Texts.push_back({noteX, noteY, std::move(noteText)});
    row.Gap = Metrics().LogPixelsY / 8;
    rows.push_back(std::move(row));
  }
  return rows;
}
