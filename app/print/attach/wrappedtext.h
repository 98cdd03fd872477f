// A text broken into lines at word boundaries within a width, measured on
// one device and drawn from the same line breaks, so that a page break
// chosen between two lines at layout time falls between them in print.
#pragma once

#include <QFont>
#include <QTextLayout>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPaintDevice;
class QPainter;

class TWrappedText {
 public:
  struct TLineBand {
    std::int32_t Top, Bottom;  // from the text's top
  };

  TWrappedText() = default;
  // Text in Windows-1252; line feeds start new lines.
  TWrappedText(const std::string& text, const QFont& font, QPaintDevice& device, std::int32_t width);

  std::int32_t Height() const { return height_; }
  const std::vector<TLineBand>& Lines() const { return lines_; }
  // Draws the lines whose tops lie in [From, To) (from the text's top),
  // with the text's top at (X, Y).
  void Draw(QPainter& painter, std::int32_t x, std::int32_t y, std::int32_t from, std::int32_t to) const;

 private:
  std::shared_ptr<QTextLayout> layout_;  // shared: rows are copied into page lists
  std::vector<TLineBand> lines_;
  std::int32_t height_ = 0;
};

// The width of a text on one line, in the device's pixels.
std::int32_t TextWidth(const std::string& text, const QFont& font, QPaintDevice& device);
