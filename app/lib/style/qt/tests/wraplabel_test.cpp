#include "app/lib/style/qt/wraplabel.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "qtshared/testing/guardedwait.h"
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
  both([](QLabel& l) { l.setMinimumHeight(150); });
  expectSame("a least height");
  both([](QLabel& l) { l.setText(kPlain); });
  expectSame("plain text with a least size");
  both([](QLabel& l) { l.setMinimumSize(0, 0); });
  expectSame("no least size");
  both([](QLabel& l) { l.setText(kRich); });
  expectSame("rich text again");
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

// Rich texts of the kinds a label shows: inline styles and links, blocks
// with their own margins, a word longer than the narrower widths.
const QString kRichTexts[] = {
    kRich,
    QStringLiteral("<p>First paragraph of the help.</p><p>Second, with <i>emphasis</i> and a "
                   "<a href=\"x\">link</a>.</p>"),
    QStringLiteral("Before the list:<ul><li>one item</li><li>another, longer item that wraps</li></ul>"),
    QStringLiteral("<h3>A heading</h3>Then the words under it, enough of them to wrap twice."),
    QStringLiteral("<b>Supercalifragilisticexpialidociousness</b> beside short words"),
    QStringLiteral("<a href=\"only\">A link alone</a>"),
    QStringLiteral("<i>Short</i>"),
};

// A palette whose text colours differ in every state, so the colour a label
// paints its text in shows which it took.
QPalette OwnColours(const QLabel& label) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::Text, Qt::darkRed);
  palette.setColor(QPalette::WindowText, Qt::darkBlue);
  return palette;
}

// The settings a label's measuring and painting read, one or two at a time.
struct TSetup {
  const char* name;
  std::function<void(QLabel&)> apply;
};
const TSetup kSetups[] = {
    {"as made", [](QLabel&) {}},
    {"a larger bold font",
     [](QLabel& l) {
       QFont font = l.font();
       font.setPointSizeF(font.pointSizeF() * 1.4);
       font.setBold(true);
       l.setFont(font);
     }},
    {"contents margins", [](QLabel& l) { l.setContentsMargins(20, 4, 11, 7); }},
    {"a margin", [](QLabel& l) { l.setMargin(6); }},
    {"an indent", [](QLabel& l) { l.setIndent(30); }},
    {"a frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
    {"a frame and a margin",
     [](QLabel& l) {
       l.setFrameStyle(QFrame::Panel | QFrame::Sunken);
       l.setMargin(3);
     }},
    {"centred", [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
    {"right and bottom with an indent",
     [](QLabel& l) {
       l.setAlignment(Qt::AlignRight | Qt::AlignBottom);
       l.setIndent(12);
     }},
    {"top with an indent",
     [](QLabel& l) {
       l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
       l.setIndent(9);
     }},
    {"a least size", [](QLabel& l) { l.setMinimumSize(240, 90); }},
    {"unwrapped", [](QLabel& l) { l.setWordWrap(false); }},
    {"rich by its format", [](QLabel& l) { l.setTextFormat(Qt::RichText); }},
    {"text and window text in their own colours", [](QLabel& l) { l.setPalette(OwnColours(l)); }},
    {"disabled, in its own colours",
     [](QLabel& l) {
       l.setPalette(OwnColours(l));
       l.setEnabled(false);
     }},
};

QImage Painted(QLabel& label, QSize size) {
  label.resize(size);
  return label.grab().toImage();
}

// Runs Check on a kept and a plain label set up alike, for every rich text
// and setting; Where names the text and the setting.
void ForEachRichTextAndSetup(
    const std::function<void(TWrapLabel& kept, QLabel& plain, const std::string& where)>& check) {
  for (const QString& text : kRichTexts) {
    for (const TSetup& setup : kSetups) {
      TWrapLabel kept;
      QLabel plain;
      plain.setWordWrap(true);
      setup.apply(kept);
      setup.apply(plain);
      kept.setText(text);
      plain.setText(text);
      check(kept, plain, std::string(setup.name) + ": " + text.toStdString());
    }
  }
}

// The measured rich text answers as QLabel answers and paints what QLabel
// paints, for every text and setting, at widths from none to wide.
TEST_F(WrapLabelTest, RichTextMeasuresAndPaintsAsAPlainLabel) {
  ForEachRichTextAndSetup([](TWrapLabel& kept, QLabel& plain, const std::string& where) {
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint()) << where;
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint()) << where;
    for (int width : {0, 1, 40, 97, 160, 333, 1000, 97})
      EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << where << " at " << width;
    for (QSize size : {plain.sizeHint(), QSize(160, plain.heightForWidth(160) + 25)})
      EXPECT_TRUE(Painted(kept, size) == Painted(plain, size)) << where << " painted at " << size.width();
  });
}

// A rich text's own height is QLabel's height for width without a least
// height, whatever least height the label was given (as one sized to a
// longer text before), for every text and setting.
TEST_F(WrapLabelTest, TheTextsOwnHeightLeavesTheLeastHeightOut) {
  ForEachRichTextAndSetup([](TWrapLabel& kept, QLabel& plain, const std::string& where) {
    kept.setMinimumHeight(600);
    plain.setMinimumHeight(0);
    for (int width : {0, 97, 160, 333, 1000})
      EXPECT_EQ(kept.TextHeightForWidth(width), plain.heightForWidth(width)) << where << " at " << width;
  });
}

// Counts the layouts of every document a label holds: each document layout
// reports its new layout with an update.
struct TLayoutCount {
  int Measuring = 0;
  int Shown = 0;
  explicit TLayoutCount(QLabel& label) {
    for (QTextDocument* document : label.findChildren<QTextDocument*>()) {
      int& count = document->parent() == &label ? Measuring : Shown;
      QObject::connect(document->documentLayout(), &QAbstractTextDocumentLayout::update, [&count] { ++count; });
    }
  }
};

// A rich text is laid out once at each width a layout asks, never again to
// put a width back, and the document shown is laid out only to be painted.
TEST_F(WrapLabelTest, RichTextIsLaidOutOnceForEachWidthAndShownOnlyToPaint) {
  TColumn column(new TWrapLabel, kRich, false);
  QLabel& label = *column.Label;
  label.heightForWidth(150);
  TLayoutCount layouts(label);
  for (int width : {150, 220, 150, 300, 220, 150}) label.heightForWidth(width);
  // A new least size changes the answers, not the text's layout.
  label.setMinimumHeight(40);
  for (int width : {300, 220}) label.heightForWidth(width);
  EXPECT_EQ(layouts.Measuring, 2) << "220 and 300 laid out once each";
  EXPECT_EQ(layouts.Shown, 0);
  column.Widget->resize(300, 200);
  column.Widget->layout()->activate();
  EXPECT_EQ(layouts.Shown, 0) << "measured while laid out";
  const QImage painted = label.grab().toImage();
  EXPECT_FALSE(painted.isNull());
}

// The links of a painted rich text are the label's: hovered, clicked and,
// when the keyboard reaches them, followed with the keys.
TEST_F(WrapLabelTest, LinksOfARichTextAnswerTheMouseAndTheKeys) {
  TWrapLabel label;
  label.setText(QStringLiteral("<a href=\"first\">First link</a> and <a href=\"second\">second link</a>"));
  label.setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  label.resize(label.sizeHint());
  label.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&label));
  QSignalSpy hovered(&label, &QLabel::linkHovered);
  QSignalSpy activated(&label, &QLabel::linkActivated);
  // The first link starts the text: the first line's first letters.
  const QPoint onFirst(label.contentsRect().left() + 8, label.fontMetrics().height() / 2);
  QTest::mouseMove(&label, onFirst);
  ASSERT_EQ(hovered.count(), 1);
  EXPECT_EQ(hovered.at(0).at(0).toString(), QStringLiteral("first"));
  QTest::mouseClick(&label, Qt::LeftButton, {}, onFirst);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.at(0).at(0).toString(), QStringLiteral("first"));

  label.setTextInteractionFlags(Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse);
  label.activateWindow();
  label.setFocus();
  QTest::keyClick(&label, Qt::Key_Tab);
  QTest::keyClick(&label, Qt::Key_Tab);
  // The focused link is painted marked, as QLabel marks it.
  QLabel plain(label.text());
  plain.setWordWrap(true);
  EXPECT_FALSE(label.grab().toImage() == Painted(plain, label.size()));
  QTest::keyClick(&label, Qt::Key_Return);
  ASSERT_EQ(activated.count(), 2);
  EXPECT_EQ(activated.at(1).at(0).toString(), QStringLiteral("second"));
}

}  // namespace
