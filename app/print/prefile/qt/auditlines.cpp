/*
 * Fills a list widget with one row for each outstanding audit line of a client. Each load clears
 * the rows of the previous client first, so the box shows one client at a time.
 */
#include "app/print/prefile/qt/auditlines.h"

#include <QStringList>

#include "app/print/prefile/prefilecheck.h"
#include "platform/cp1252.h"

namespace {

// Heading, place and message on one line, the empty ones left out.
QString LineText(const TAuditLine& line) {
  QStringList parts;
  for (const std::string* text : {&line.Heading, &line.Location, &line.Message}) {
    if (!text->empty()) parts << QString::fromStdString(platform::cp1252::ToUtf8(*text));
  }
  return parts.join("  ");
}

}  // namespace

TAuditLinesBox::TAuditLinesBox(QWidget* parent) : QListWidget(parent) {
  setWordWrap(true);
  setTextElideMode(Qt::ElideNone);
  setResizeMode(QListView::Adjust);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TAuditLinesBox::LoadAuditList(IKBClient* client, std::int32_t categories, std::int32_t signOff) {
  client_ = client;
  clear();
  for (const TAuditLine& line : OutstandingAuditLines(client, categories, signOff)) {
    auto* item = new QListWidgetItem(LineText(line), this);
    // The category is the index into Images: with three icons, categories 0 to 2 get one and
    // category 5 is listed without, which also covers an empty Images.
    if (line.Category < Images.size()) item->setIcon(Images[line.Category]);
  }
}
