#include "app/lib/style/qt/wraplabel.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "qtshared/testing/widgetapp.h"

namespace {

const QString kPlain = QStringLiteral(
    "Enter the total of your pensions and benefits here, before any tax taken off, and the tax taken off in the "
    "box beside it.");
const QString kRich = QStringLiteral(
    "Your <b>pension</b> payments.<br>See <a href=\"SA100\">the notes</a> for what counts as a pension and which "
    "payments are left out of this box.");

// A column of a word-wrapped label over a button, as a pane lays them out.
struct TColumn {
  std::unique_ptr<QWidget> Widget = std::make_unique<QWidget>();
  QLabel* Label = nullptr;

  TColumn(QLabel* label, const QString& text, bool fixed) : Label(label) {
    auto* layout = new QVBoxLayout(Widget.get());
    label->setParent(Widget.get());
    label->setWordWrap(true);
    label->setText(text);
    if (fixed) label->setFixedSize(180, 70);
    layout->addWidget(label);
    layout->addWidget(new QPushButton(QStringLiteral("Next"), Widget.get()));
  }
  // Everything the layout answers and decides, at a few widths.
  std::vector<int> Answers() {
    std::vector<int> answers{Widget->sizeHint().width(), Widget->sizeHint().height(), Widget->minimumSizeHint().width(),
                             Widget->minimumSizeHint().height()};
    for (int width : {120, 260, 400, 260, 120}) {
      answers.push_back(Widget->layout()->heightForWidth(width));
      Widget->resize(width, 300);
      Widget->layout()->activate();
      answers.push_back(Label->geometry().width());
      answers.push_back(Label->geometry().height());
    }
    return answers;
  }
};

class WrapLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { TestWidgetApplication(); }
};

// The kept measurements change nothing a layout decides: a column with the
// label lays out as one with a plain QLabel, for plain and rich text, with
// and without a fixed size.
TEST_F(WrapLabelTest, LaysOutAsAPlainLabel) {
  struct Case {
    const QString& text;
    bool fixed;
  };
  for (const Case& c : {Case{kPlain, false}, Case{kRich, false}, Case{kPlain, true}, Case{kRich, true}}) {
    TColumn plain(new QLabel, c.text, c.fixed);
    TColumn kept(new TWrapLabel, c.text, c.fixed);
    EXPECT_EQ(kept.Answers(), plain.Answers()) << c.text.toStdString() << (c.fixed ? " fixed" : "");
  }
}

// Each answer follows what it depends on: the text, the font, the margins,
// the indent; a measurement kept from before any change would be wrong.
TEST_F(WrapLabelTest, AnswersFollowEveryChangeThatMovesTheText) {
  TWrapLabel kept;
  QLabel plain;
  plain.setWordWrap(true);
  const auto both = [&](const auto& change) {
    change(kept);
    change(static_cast<QLabel&>(plain));
  };
  const auto expectSame = [&](const char* after) {
    for (int width : {90, 150, 300, 150, 90}) {
      EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << after << " at " << width;
    }
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint()) << after;
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint()) << after;
  };
  both([](QLabel& l) { l.setText(kPlain); });
  expectSame("plain text");
  both([](QLabel& l) { l.setText(kRich); });
  expectSame("rich text");
  both([](QLabel& l) {
    QFont font = l.font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    l.setFont(font);
  });
  expectSame("a larger font");
  both([](QLabel& l) { l.setContentsMargins(20, 4, 20, 4); });
  expectSame("contents margins");
  both([](QLabel& l) { l.setMargin(6); });
  expectSame("a margin");
  both([](QLabel& l) { l.setIndent(30); });
  expectSame("an indent");
  both([](QLabel& l) { l.setMinimumWidth(240); });
  expectSame("a least width");
  both([](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); });
  expectSame("a frame");
  both([](QLabel& l) { l.setText(QString()); });
  expectSame("no text");
}

// A text shown again is answered from what was kept for it, and the
// answers are those of the text shown now, not of the one before.
TEST_F(WrapLabelTest, TextsShownInTurnEachKeepTheirOwnAnswers) {
  TWrapLabel kept;
  QLabel plain;
  plain.setWordWrap(true);
  const QString texts[] = {kPlain, kRich, kPlain, kRich, QStringLiteral("Short."), kRich};
  for (const QString& text : texts) {
    kept.setText(text);
    plain.setText(text);
    for (int width : {90, 300, 90}) EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << width;
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint()) << text.toStdString();
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint()) << text.toStdString();
  }
}

}  // namespace
