// TWrapLabel: a word-wrapped label that measures its text once for each
// width. QLabel lays its text out afresh for every size question (twice for
// each height-for-width answer), and a layout settling asks the same width
// several times; with rich text every answer is a whole document layout.
// The answers are kept until the text, the font, the margins, the alignment,
// the largest size or the style change. A label of fixed size answers with
// its size and measures nothing: a layout bounds every answer to that size.
// For text only: a picture or a movie shown in it is not watched.
#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <array>

class TWrapLabel : public QLabel {
 public:
  explicit TWrapLabel(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // What QLabel's measuring reads besides the style.
  struct TMeasured {
    QString Text;
    QFont Font;
    QMargins Contents;
    int Margin = 0;
    int Indent = 0;
    Qt::Alignment Alignment;
    Qt::TextFormat Format = Qt::AutoText;
    bool WordWrap = true;
    QSize Maximum;
    bool operator==(const TMeasured&) const = default;
  };
  struct THeight {
    bool Kept = false;
    int Width = 0;
    int Height = 0;
  };
  static constexpr std::size_t kKeptHeights = 4;

  bool FixedSize() const;
  TMeasured Measured() const;
  void Forget() const;

  mutable TMeasured measured_;
  mutable std::array<THeight, kKeptHeights> heights_;
  mutable std::size_t nextHeight_ = 0;
};
