/*
 * Checks the texts and codes carried by the data model and evaluator exceptions, in English and in
 * Canadian French. Exceptions are built after the locale is chosen, since the message depends on
 * the language in force. The evaluator tests also cover the fallback text for codes without an
 * entry and the placeholder formatting used for arguments.
 */
#include "framework/errors.h"

#include <gtest/gtest.h>

#include "base/language.h"
#include "base/testing/localescope.h"

namespace {

using base::testing::LocaleScope;

// Catches by reference to the base class, so one helper serves all the error types. The marker
// text makes a missing throw fail the comparison; an exception of an unrelated type escapes and
// fails the test.
std::string CaughtMessage(void (*raise)()) {
  try {
    raise();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "<nothing raised>";
}

TEST(DataModelErrors, CarryTheMessageOfTheCurrentLanguage) {
  struct Case {
    void (*raise)();
    const char* english;
    const char* french;
  } cases[] = {
      {[] { throw EInvalidIndex(); }, "Invalid index.", "Index non valide."},
      {[] { throw EInvalidLink(); }, "Invalid link.", "Lien non valide."},
      {[] { throw EInvalidFormNo(); }, "Invalid form no.", "Num\xE9ro de formulaire non valide."},
      {[] { throw EInvalidSlipNo(); }, "Invalid slip no.", "Num\xE9ro de feuillet non valide."},
  };
  for (const Case& c : cases) EXPECT_EQ(CaughtMessage(c.raise), c.english);
  // French applies until the end of the test, so the English loop has to run first. The same
  // function pointers are called again and build new exceptions.
  LocaleScope french(kLocaleFrenchCanada);
  for (const Case& c : cases) EXPECT_EQ(CaughtMessage(c.raise), c.french);
}

TEST(DataModelErrors, CorruptDataAndFileMessagesNameTheFile) {
  EXPECT_EQ(ECorruptData().Message(), "Corrupt data.");
  EXPECT_EQ(ECorruptData::ForFile("smith.S03").Message(), "File: smith.S03 contains corrupt data.");
  EXPECT_EQ(EKBFileException::ForFile(21, "smith.S03").Message(), "Incorrect password for file: smith.S03");
  // The text for code 26 has no place for a file name, so the name passed in is left out.
  EXPECT_EQ(EKBFileException::ForFile(26, "smith.S03").Message(), "File was opened as read-only.");
  LocaleScope french(kLocaleFrenchCanada);
  EXPECT_EQ(EKBFileException::ForFile(36, "a.S03").Message(), "Fichier invalide : a.S03");
}

TEST(EvaluatorError, CodesGiveTheirTextsFormattedWithArguments) {
  const EEvaluatorError error(18, {"SA100"}, 7);
  EXPECT_EQ(error.Message(), "Group identifier expected (SA100)");
  EXPECT_EQ(error.Code(), 18);
  EXPECT_EQ(error.Position(), 7);
  EXPECT_EQ(EEvaluatorError(23, {}, 1).Message(), "Colon equal expected ':='");
  EXPECT_EQ(EEvaluatorError(31, {}, 1).Message(), "Invalid line number");
  // Code 31 has its own text above, while 32 already falls back. Negative codes and the gap at 7
  // must fall back too.
  for (int code : {-1, 0, 1, 7, 32, 1000}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(EvaluatorErrorText(code), "Cannot evaluate");
  }
}

TEST(EvaluatorError, MessageFormHasCodeZero) {
  const EEvaluatorError error("Division by zero", 12);
  EXPECT_EQ(error.Code(), 0);
  EXPECT_EQ(error.Position(), 12);
  EXPECT_EQ(error.Message(), "Division by zero");
}

TEST(FormatPlaceholders, InsertsArgumentsLiterallyInOrder) {
  EXPECT_EQ(FormatPlaceholders("Page %d of %d", {"1", "3"}), "Page 1 of 3");
  // Inserted text is not scanned again, so placeholders inside an argument stay as they are.
  EXPECT_EQ(FormatPlaceholders("(%s)", {"%s%d"}), "(%s%d)");
  // With too few arguments, the remaining placeholders stay in the text.
  EXPECT_EQ(FormatPlaceholders("%s and %s", {"one"}), "one and %s");
  // A lone percent sign is ordinary text, and the surplus argument is dropped.
  EXPECT_EQ(FormatPlaceholders("100%", {"x"}), "100%");
}

}  // namespace
