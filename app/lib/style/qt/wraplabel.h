// TWrapLabel: a word-wrapped label that measures its text once for each
// width. QLabel lays its text out afresh for every size question (twice for
// each height-for-width answer, three times for its size hints), and a
// layout settling asks the same width several times; with rich text every
// answer is a whole document layout. The answers are kept for the last few
// texts shown (a help text that follows the focused box goes back and forth
// between a few), each until the font, the margins, the alignment, the
// largest size, the least width, the frame, the size policy or the style
// change. A label of fixed size answers with its size and measures nothing:
// a layout bounds every answer to that size. For text only: a picture or a
// movie shown in it is not watched.
#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSizePolicy>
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
    int MinimumWidth = 0;
    int Frame = 0;
    QSizePolicy Policy;
    bool operator==(const TMeasured&) const = default;
  };
  struct THeight {
    bool Kept = false;
    int Width = 0;
    int Height = 0;
  };
  static constexpr std::size_t kKeptHeights = 4;
  static constexpr std::size_t kKeptTexts = 4;
  // What was measured for one text as shown.
  struct TKept {
    bool Used = false;
    TMeasured Measured;
    bool HintsKept = false;
    QSize SizeHint;
    QSize MinimumSizeHint;
    std::array<THeight, kKeptHeights> Heights;
    std::size_t NextHeight = 0;
  };

  bool FixedSize() const;
  TMeasured Measured() const;
  // The answers kept for the label as it is now, made room for when new.
  TKept& KeptNow() const;
  void KeepHints(TKept& kept) const;
  void Forget() const;

  mutable std::array<TKept, kKeptTexts> kept_;
  mutable std::size_t nextKept_ = 0;
};
