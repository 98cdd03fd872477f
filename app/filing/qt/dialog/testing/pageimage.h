// Tests: the page of the filing dialog's response display as the user reads
// it, laid out at the width it has on the screen, and the tables it holds.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <memory>
#include <vector>

namespace filing::testing {

// The tables of a page, in order.
inline std::vector<QTextTable*> Tables(QTextDocument& document) {
  std::vector<QTextTable*> tables;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextTable* table = QTextCursor(block).currentTable();
    if (table != nullptr && std::find(tables.begin(), tables.end(), table) == tables.end()) {
      tables.push_back(table);
    }
  }
  return tables;
}

// Display's page drawn whole from the top of its table First on (what comes
// before names the return's file, which differs from run to run); a null
// image when the page has no such table.
inline QImage PageFromTable(const QTextBrowser& display, std::size_t first) {
  const std::unique_ptr<QTextDocument> document(display.document()->clone());
  const int width = display.viewport()->width();
  document->setTextWidth(width);
  const std::vector<QTextTable*> tables = Tables(*document);
  if (tables.size() <= first) return {};
  const int top = static_cast<int>(document->documentLayout()->frameBoundingRect(tables[first]).top());
  QImage page(width, static_cast<int>(document->size().height()) - top, QImage::Format_RGB32);
  page.fill(display.palette().color(QPalette::Base));
  QPainter painter(&page);
  painter.translate(0, -top);
  document->drawContents(&painter);
  return page;
}

}  // namespace filing::testing
