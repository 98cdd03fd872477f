// The one conversion between the return's Windows-1252 texts and the
// screen, over every byte both ways, and the handlers' exception guard.
#include "app/lib/text/qt/screentext.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/lib/events/qt/handlerguard.h"
#include "framework/errors.h"
#include "platform/exception.h"

namespace {

// The characters of 0x80 to 0x9F as Windows-1252 defines them; the five
// bytes it leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) hold the control
// character of the same number.
constexpr std::u16string_view kHighBlock = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";

static_assert(kHighBlock.size() == 32);

char16_t Expected(int byte) { return byte >= 0x80 && byte <= 0x9F ? kHighBlock[byte - 0x80] : char16_t(byte); }

TEST(ScreenText, EveryByteDecodesToItsCharacterAndEncodesBackToItself) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const QString shown = ScreenText(one);
    ASSERT_EQ(shown.size(), 1) << "byte " << byte;
    EXPECT_EQ(shown.at(0).unicode(), Expected(byte)) << "byte " << byte;
    EXPECT_EQ(Cp1252Text(shown), one) << "byte " << byte;
  }
}

TEST(ScreenText, TheUndefinedBytesSurviveARoundTripAsControlCharacters) {
  const std::string undefined = "\x81\x8D\x8F\x90\x9D";
  EXPECT_EQ(ScreenText(undefined), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
  EXPECT_EQ(Cp1252Text(ScreenText(undefined)), undefined);
}

TEST(ScreenText, AWholeTextKeepsItsOrderAndItsZeroBytes) {
  const std::string text(
      "\xA3"
      "5 \x80"
      "3\0x",
      7);
  EXPECT_EQ(ScreenText(text), QString::fromUtf16(u"£5 €3") + QChar(0) + u'x');
  EXPECT_EQ(Cp1252Text(ScreenText(text)), text);
  EXPECT_TRUE(ScreenText("").isEmpty());
  EXPECT_TRUE(Cp1252Text(QString()).empty());
}

// Every character Windows-1252 lacks becomes one "?": a letter of another
// alphabet, a character beyond U+FFFF (two UTF-16 units) and an unpaired
// surrogate alike.
TEST(ScreenText, ACharacterWindows1252LacksBecomesAQuestionMark) {
  struct Case {
    const char16_t* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {u"\u0100", "?"},                 // A with macron
      {u"\u4E2D", "?"},                 // a CJK ideograph
      {u"a\U0001F600b", "a?b"},         // beyond the basic plane: one character
      {u"\xD800x", "?x"},               // an unpaired high surrogate
      {u"\u20AC\u00A3?", "\x80\xA3?"},  // what it has stays, "?" included
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1252Text(QString::fromUtf16(c.text)), c.expected) << c.expected;
}

TEST(ScreenText, AnExceptionsMessageIsReadAsWindows1252) {
  EXPECT_EQ(ExceptionText(Exception("Owed \xA3"
                                    "5 and \x80"
                                    "3")),
            QString::fromUtf16(u"Owed £5 and €3"));
}

TEST(HandlerGuard, AFailureIsShownOnceAndGoesNoFurther) {
  std::vector<QString> shown;
  const TShowError show = [&](const QString& message) { shown.push_back(message); };
  EXPECT_TRUE(RunGuarded([] {}, show));
  EXPECT_FALSE(RunGuarded(
      [] {
        throw Exception(
            "Cost \xA3"
            "1");
      },
      show));
  EXPECT_EQ(shown, std::vector<QString>{QString::fromUtf16(u"Cost £1")});
  EXPECT_FALSE(RunGuarded([] { throw Exception("no one to tell"); }, TShowError()));
}

// A work the user ended (a cancelled question) fails without a word.
TEST(HandlerGuard, AnAbortIsNotShown) {
  std::vector<QString> shown;
  EXPECT_FALSE(RunGuarded([] { throw EAbort(); }, [&](const QString& message) { shown.push_back(message); }));
  EXPECT_TRUE(shown.empty());
}

// A system text (a file name, a printer's name) is UTF-8 both ways, where a
// return's text is Windows-1252: the same bytes of "Zoë" read differently.
TEST(Utf8Text, IsUtf8BothWays) {
  const QString zoe = QString::fromUtf16(u"Zoë £");
  EXPECT_EQ(Utf8Bytes(zoe), "Zo\xC3\xAB \xC2\xA3");
  EXPECT_EQ(Utf8Text(Utf8Bytes(zoe)), zoe);
  EXPECT_EQ(ScreenText("Zo\xEB \xA3"), zoe);
  EXPECT_NE(Utf8Text("Zo\xEB"), zoe.left(3));
}

// A message box runs its own event loop: a handler failing under it is not
// shown on top of the first message; after it, failures show again.
TEST(HandlerGuard, AFailureWhileAMessageIsShownIsNotShownAgain) {
  std::vector<QString> shown;
  TShowError show;
  show = [&](const QString& message) {
    shown.push_back(message);
    if (shown.size() == 1) RunGuarded([] { throw Exception("second"); }, show);
  };
  RunGuarded([] { throw Exception("first"); }, show);
  RunGuarded([] { throw Exception("third"); }, show);
  EXPECT_EQ(shown, (std::vector<QString>{"first", "third"}));
}

TEST(HandlerGuard, AFailingShowStillLetsTheNextFailureShow) {
  std::vector<QString> shown;
  EXPECT_THROW(RunGuarded([] { throw Exception("first"); }, [](const QString&) { throw Exception("box"); }), Exception);
  RunGuarded([] { throw Exception("next"); }, [&](const QString& message) { shown.push_back(message); });
  EXPECT_EQ(shown, std::vector<QString>{"next"});
}

// Each stored line break (CR LF, CR or LF) is one break in each of Qt's
// forms, and a widget's LF is stored as CR LF.
TEST(ScreenLines, EachStoredBreakIsOneBreak) {
  const QString separator(QChar::LineSeparator);
  struct Case {
    std::string stored;
    QString lines, layout, oneLine;
  };
  const Case cases[] = {
      {"a\r\nb", "a\nb", "a" + separator + "b", "a b"},
      {"a\rb\nc", "a\nb\nc", "a" + separator + "b" + separator + "c", "a b c"},
      {"a\r\n\r\nb", "a\n\nb", "a" + separator + separator + "b", "a  b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenLines(c.stored), c.lines) << c.stored;
    EXPECT_EQ(NewlineBreaks(ScreenText(c.stored)), c.lines) << c.stored;
    EXPECT_EQ(LayoutLines(c.stored), c.layout) << c.stored;
    EXPECT_EQ(OneLine(c.stored), c.oneLine) << c.stored;
  }
  EXPECT_EQ(StoredLines(QString::fromUtf8("\u00A3 1\n2")), "\xA3 1\r\n2");
}

}  // namespace
