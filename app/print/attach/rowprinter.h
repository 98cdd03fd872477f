// TRowPrinter: a list printout of rows of word-wrapped texts, one below the
// other. A row that does not fit in what is left of a page starts the next
// page; a row taller than a whole page's room is cut between two of its
// lines and goes on at the next page's first row, so nothing is ever drawn
// below the footer line.
#pragma once

#include <cstdint>
#include <vector>

#include "app/print/attach/commonprinter.h"
#include "app/print/attach/wrappedtext.h"

struct TPrintRow {
  struct TPlacedText {
    std::int32_t X = 0, Y = 0;  // Y from the row's top
    TWrappedText Text;
  };
  std::vector<TPlacedText> Texts;
  std::int32_t Height = 0;
  std::int32_t Gap = 0;  // after the row
};

class TRowPrinter : public TCommonPrinter {
 public:
  using TCommonPrinter::TCommonPrinter;

  // The part From to To (from the row's top) of a row, drawn at Top.
  struct TRowPiece {
    std::size_t Row;
    std::int32_t From, To, Top;
  };
  const std::vector<TRowPiece>& PageRows(std::int32_t pageIndex) const { return pages_.at(pageIndex); }

 protected:
  virtual std::vector<TPrintRow> BuildRows(QPaintDevice& device) = 0;

 private:
  void LayoutContents(QPaintDevice& device) override;
  void PaintContents(QPainter& canvas, std::int32_t pageIndex) override;
  // The lowest point in (From, Limit] at which no line of the row is cut;
  // From when there is none.
  static std::int32_t LineBoundaryBefore(const TPrintRow& row, std::int32_t from, std::int32_t limit);

  std::vector<TPrintRow> rows_;
  std::vector<std::vector<TRowPiece>> pages_;
};
