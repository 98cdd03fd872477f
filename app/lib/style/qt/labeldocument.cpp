/*
 * Lays out one text document for both measuring and painting. SizeAt goes through LaidOutAt only
 * for a width it has not kept, and AdjustedSize measures once. All three can change the document's
 * width, so LaidOutAt compares it on each call.
 */
#include "app/lib/style/qt/labeldocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QString>
#include <QTextFrame>
#include <QTextOption>

TLabelDocument::TLabelDocument(QObject* label, const QString& html, const QFont& font, Qt::Alignment labelAlignment,
                               int cursorWidth)
    : document_(new QTextDocument(label)) {
  // A document with no page size lays nothing out as it is changed.
  document_->setPageSize(QSizeF(0, 0));
  document_->setUndoRedoEnabled(false);
  document_->setDefaultFont(font);
  document_->documentLayout()->setProperty("cursorWidth", cursorWidth);
  QTextOption option = document_->defaultTextOption();
  option.setAlignment(labelAlignment);
  option.setWrapMode(labelAlignment & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  document_->setDefaultTextOption(option);
  document_->setHtml(html);
  // Setting the text makes a new root frame, with the default margin.
  QTextFrameFormat frame = document_->rootFrame()->frameFormat();
  frame.setMargin(0);
  document_->rootFrame()->setFrameFormat(frame);
}

// Must run before the label is destroyed, which as parent would delete the document too.
TLabelDocument::~TLabelDocument() { delete document_; }

QTextDocument& TLabelDocument::LaidOutAt(qreal width) {
  // The page size starts at 0 by 0, so a first request for width 0 would seem already laid out;
  // the null test makes it set the width.
  if (document_->pageSize().isNull() || document_->textWidth() != width) document_->setTextWidth(width);
  return *document_;
}

QSizeF TLabelDocument::SizeAt(qreal width) {
  for (const std::optional<TSizeAt>& kept : sizes_)
    if (kept && kept->Width == width) return kept->Size;
  const QSizeF size = LaidOutAt(width).size();
  sizes_[nextSize_] = TSizeAt{width, size};
  // After slot 5 comes (5 + 1) % 6 = 0: a seventh width replaces the oldest.
  nextSize_ = (nextSize_ + 1) % kKeptSizes;
  return size;
}

QSizeF TLabelDocument::AdjustedSize() {
  if (!adjusted_) {
    document_->adjustSize();
    adjusted_ = document_->size();
  }
  return *adjusted_;
}
