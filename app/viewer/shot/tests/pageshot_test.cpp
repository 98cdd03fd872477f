// The screenshot tool run as a program on the built module: real form
// pages of a new return rendered to PDF and PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

#include "app/lib/printer/qt/testing/poppler.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"

namespace {

class PageShot : public ::testing::Test {
 protected:
  // Runs the tool; answers its exit status, its output in output.
  int Run(QStringList args, QString* output = nullptr) {
    QProcess process;
    process.start(QString::fromStdString((platform::testing::ProgramFolder() / "pageshot").string()), args);
    if (!process.waitForFinished(60000)) return -1;
    if (output) *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitCode();
  }
  int Shot(const QString& form, const QString& out, QStringList extra = {}) {
    return Run(QStringList{"--module", QString::fromStdString(ModuleLibraryPath()), "--form", form, "--out", out} +
               extra);
  }
  QString Path(const char* name) const { return QString::fromStdString((home.Home() / name).string()); }
  // The PDF's text line by line as laid out.
  std::string PdfText(const QString& pdf) { return Poppler("pdftotext", {"-layout", pdf, "-"}).toStdString(); }

  platform::testing::TempHome home;
};

bool HasLine(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern, std::regex::multiline));
}

TEST_F(PageShot, TheMainReturnPrintsBoxNumbersCaptionsAndASetAmount) {
  ASSERT_EQ(Shot("11", Path("sa100.pdf"), {"--pdf", "--set", "SA100.R[2]=1234.56"}), 0);
  const std::string text = PdfText(Path("sa100.pdf"));
  // Each box on its own line: number, caption, then the value where there is one.
  EXPECT_TRUE(HasLine(
      text, R"(^\s*10\.1 +Interest from UK banks and building societies paid without tax taken off +1,234\.56\s*$)"))
      << text;
  EXPECT_TRUE(HasLine(text, R"(^\s*10\.2 +Interest from UK banks and building societies after tax: net amount\s*$)"));
  EXPECT_LT(text.find("10.1 "), text.find("10.2 "));
  EXPECT_LT(text.find("10.2 "), text.find("10.3 "));
}

TEST_F(PageShot, TheEmploymentPagesPrintTheirBoxes) {
  ASSERT_EQ(Shot("28", Path("sa101.pdf"), {"--pdf"}), 0);
  const std::string text = PdfText(Path("sa101.pdf"));
  EXPECT_TRUE(HasLine(text, R"(^\s*1\.7 +The company is a close company +No\s*$)")) << text;
  EXPECT_TRUE(HasLine(text, R"(^\s*1\.18 +Vans\s*$)"));
  EXPECT_TRUE(HasLine(text, R"(^\s*1\.19 +Interest-free and low-interest loans\s*$)"));
  EXPECT_LT(text.find("1.18 "), text.find("1.19 "));
  // Box 1.8 whole, with its caption as the module holds it, after the
  // heading above it and before the box after it.
  EXPECT_TRUE(HasLine(text, R"(^\s*1\.8 +Pay from this employment: the figure on your P60 or P45\s*$)")) << text;
  EXPECT_LT(text.find("Money from the employment"), text.find("1.8 "));
  EXPECT_LT(text.find("1.8 "), text.find("1.9 "));
}

// The laid-out employment page: every field frame has a place of its own.
TEST_F(PageShot, NoTwoFieldFramesOfTheEmploymentPageOverlap) {
  QString output;
  ASSERT_EQ(Run({"--module", QString::fromStdString(ModuleLibraryPath()), "--form", "28", "--frames"}, &output), 0);
  struct Box {
    int index, left, top, right, bottom;
  };
  std::vector<Box> boxes;
  for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
    const QStringList v = line.split(' ');
    ASSERT_EQ(v.size(), 5) << line.toStdString();
    boxes.push_back({v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt()});
  }
  ASSERT_GT(boxes.size(), 40u) << "the page's boxes, 1.1 to 1.39A";
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_GE(a.top, 0) << a.index;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      EXPECT_FALSE(overlap) << "objects " << a.index << " and " << b.index;
    }
  }
}

// Boxes 1.32 to 1.38 filled: printed, each group stands under its own heading,
// and the printed frames, like the screen's, come down the page in the
// order of the page's objects.
TEST_F(PageShot, TheEmploymentExpensesStandUnderTheirOwnHeadingsInPrint) {
  const QStringList filled{"--set", "SA101.R[25]=100", "--set", "SA101.R[26]=200",
                           "--set", "SA101.R[29]=300", "--set", "SA101.R[30]=400"};
  ASSERT_EQ(Shot("28", Path("sa101.pdf"), QStringList{"--pdf"} + filled), 0);
  const std::string text = PdfText(Path("sa101.pdf"));
  EXPECT_TRUE(HasLine(text, R"(Expenses you incurred in doing your job\s*\n+\s*1\.32 )")) << text;
  EXPECT_TRUE(HasLine(text, R"(Foreign earnings deduction and foreign tax\s*\n+\s*1\.37 )")) << text;
  EXPECT_LT(text.find("1.38 "), text.find("Student Loan repayments"));
  EXPECT_TRUE(HasLine(text, R"(^\s*1\.32 +Travel and subsistence costs +100\.00\s*$)")) << "the values set show";
  EXPECT_TRUE(HasLine(text, R"(^\s*1\.38 +Foreign tax for which you do not claim tax credit relief +400\.00\s*$)"));

  QString output;
  ASSERT_EQ(
      Run(QStringList{"--module", QString::fromStdString(ModuleLibraryPath()), "--form", "28", "--pdf", "--frames"} +
              filled,
          &output),
      0);
  int lastObject = -1, lastTop = -1;
  for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
    const QStringList v = line.split(' ');
    ASSERT_EQ(v.size(), 5) << line.toStdString();
    EXPECT_GT(v[0].toInt(), lastObject) << line.toStdString();
    EXPECT_GE(v[2].toInt(), lastTop) << line.toStdString();
    lastObject = v[0].toInt();
    lastTop = v[2].toInt();
  }
  EXPECT_GT(lastObject, 0) << "the page's frames";
}

// The car page's table of unavailable periods and the expenses page's table
// are groups of the car and expenses families: a copy added for the page
// brings its table's copy with it, so both pages lay out with their boxes.
TEST_F(PageShot, APageWithATableOfItsFamilyRenders) {
  QString output;
  EXPECT_EQ(Run({"--module", QString::fromStdString(ModuleLibraryPath()), "--form", "101", "--frames"}, &output), 0);
  EXPECT_FALSE(output.trimmed().isEmpty());
}

TEST_F(PageShot, ADisposalsWorkingSheetWithoutItsCopyStillLaysOut) {
  // The recalculation after adding the copy deletes a working sheet no
  // disposal uses; the page over the missing copy counts no rows in its
  // tables and lays out with its boxes rather than failing.
  QString output;
  EXPECT_EQ(Run({"--module", QString::fromStdString(ModuleLibraryPath()), "--form", "431", "--frames"}, &output), 0);
  EXPECT_FALSE(output.trimmed().isEmpty());
}

TEST_F(PageShot, TwoRendersAreIdenticalAndAChangedValueIsFound) {
  ASSERT_EQ(Shot("11", Path("a.png"), {"--set", "SA100.R[2]=1234.56"}), 0);
  ASSERT_EQ(Shot("11", Path("b.png"), {"--set", "SA100.R[2]=1234.56"}), 0);
  ASSERT_EQ(Shot("11", Path("c.png"), {"--set", "SA100.R[2]=99"}), 0);
  EXPECT_FALSE(QImage(Path("a.png")).isNull());
  QString output;
  EXPECT_EQ(Run({"--compare", Path("a.png"), Path("b.png")}, &output), 0);
  EXPECT_EQ(output.trimmed(), "same");
  EXPECT_EQ(Run({"--compare", Path("a.png"), Path("c.png")}, &output), 1);
  EXPECT_TRUE(output.startsWith("differ: ")) << output.toStdString();
}

// A word of the printed page as pdftotext -bbox places it, in points.
struct PlacedWord {
  QString text;
  QRectF box;
};
std::vector<PlacedWord> PdfWords(const QString& pdf) {
  std::vector<PlacedWord> words;
  const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (const QRegularExpressionMatch& m : word.globalMatch(Poppler("pdftotext", {"-bbox", "-l", "1", pdf, "-"}))) {
    const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
    words.push_back({m.captured(5), QRectF(from, to)});
  }
  return words;
}

// The capital gains page on paper: a description longer than its column is
// printed whole in its column, smaller and on two lines where it needs them.
// The cell beside it, the kind of disposal "L", looks the same as beside a
// description that fits.
TEST_F(PageShot, APrintedTableCellsTextIsPrintedWholeInItsColumn) {
  const auto print = [this](const QString& description, const QString& name) {
    const QStringList disposal{"--set", "SA108MasterTable.S[0,0]=" + description, "--set", "SA108MasterTable.B[0,6]=2",
                               "--set", "SA108MasterTable.R[0,0]=33000",  // 1990
                               "--set", "SA108MasterTable.R[0,1]=37500",  // September 2002
                               "--set", "SA108MasterTable.R[0,2]=250000"};
    EXPECT_EQ(Shot("50", Path(qPrintable(name + ".pdf")), QStringList{"--pdf"} + disposal), 0);
    Poppler("pdftoppm", {"-r", "144", "-f", "1", "-l", "1", "-png", "-singlefile", Path(qPrintable(name + ".pdf")),
                         Path(qPrintable(name))});
    return QImage(Path(qPrintable(name + ".png")));
  };
  const struct {
    QString description, name;
  } longOnes[] = {{"Holiday cottage, West Wales", "long"},
                  {"2,000 shares in Global Widgets International plc", "longer"}};
  const QImage fits = print("Holiday cottage", "short");
  for (const auto& one : longOnes) {
    SCOPED_TRACE(one.description.toStdString());
    const QImage whole = print(one.description, one.name);
    ASSERT_FALSE(whole.isNull());
    ASSERT_EQ(whole.size(), fits.size());
    // The first row's "L" and the description's words on its row, left of it.
    const std::vector<PlacedWord> words = PdfWords(Path(qPrintable(one.name + ".pdf")));
    const auto letter = std::find_if(words.begin(), words.end(), [](const PlacedWord& w) { return w.text == "L"; });
    ASSERT_NE(letter, words.end());
    QStringList beside;
    for (const PlacedWord& word : words) {
      const double middle = word.box.center().y();
      if (word.box.right() <= letter->box.left() && middle > letter->box.top() - letter->box.height() &&
          middle < letter->box.bottom() + letter->box.height())
        beside << word.text;
    }
    EXPECT_EQ(beside.join(QChar(' ')).toStdString(), one.description.toStdString())
        << "the whole description in its cell";
    // From a point left of the letter to its right edge, pixel for pixel.
    const double scale = 144.0 / 72.0;
    const QRect cell(
        QPoint(static_cast<int>((letter->box.left() - 2) * scale), static_cast<int>(letter->box.top() * scale)),
        QPoint(static_cast<int>(letter->box.right() * scale), static_cast<int>(letter->box.bottom() * scale)));
    EXPECT_EQ(whole.copy(cell), fits.copy(cell)) << "the description's text reaches into the next column";
  }
}

TEST_F(PageShot, FaultsEndWithStatusTwo) {
  EXPECT_EQ(Shot("11", Path("x.png"), {"--page", "999"}), 2);  // no such printed page
  EXPECT_EQ(Shot("30000", Path("x.png")), 2);                  // no such form
  EXPECT_EQ(Shot("11", Path("x.png"), {"--set", "SA100.R[2]=lots"}), 2);
  EXPECT_EQ(Run({"--module", "/no/such/libRet2003.so", "--form", "11", "--out", Path("x.png")}), 2);
  EXPECT_EQ(Run({"--compare", Path("none.png"), Path("none.png")}), 2);
}

}  // namespace
