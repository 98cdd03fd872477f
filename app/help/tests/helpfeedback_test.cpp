/*
 * Takes a rating, a comment and a source through the steps of sending help feedback.
 * FeedbackToSend turns them into an optional record, empty when there is nothing to send, and
 * FeedbackEnvelope turns a record into XML text. The send tests start from the source that
 * WithReturn fills and change it where needed.
 */
#include "app/help/helpfeedback.h"

#include <gtest/gtest.h>

namespace help {
namespace {

// Module and program get different names and versions, so a test can tell which pair reached the
// record.
TFeedbackSource WithReturn() {
  TFeedbackSource source;
  source.ModuleVersion = "1.0.3.7";
  source.ModuleName = "Tax return 2003";
  source.ProgramVersion = "2.0.0.1";
  source.ProgramName = "Fiscora2003";
  source.LanguageID = 2057;
  source.FieldCode = "SA100[2]";
  source.PageAddress = "file:///opt/f/help/Ret2003/form11.html";
  return source;
}

TEST(HelpFeedbackTest, WhatIsSent) {
  // A rating or a comment is enough to send. Unrated with " \n " is blank after trimming, so no
  // record comes back.
  const struct {
    THelpRating rating;
    const char* comment;
    bool sent;
    THelpRating sentRating;
  } cases[] = {
      {THelpRating::hrVeryUseful, "", true, THelpRating::hrVeryUseful},
      {THelpRating::hrNotRated, "  Unclear  ", true, THelpRating::hrNotRated},
      {THelpRating::hrNotRated, " \n ", false, THelpRating::hrNotRated},
  };
  for (const auto& c : cases) {
    const std::optional<THelpFeedBackRecord> record = FeedbackToSend(c.rating, c.comment, WithReturn());
    ASSERT_EQ(record.has_value(), c.sent) << c.comment;
    if (!record) continue;
    EXPECT_EQ(record->Rating, c.sentRating);
    EXPECT_EQ(record->Comment, std::string(c.comment).find("Unclear") != std::string::npos ? "Unclear" : "");
    EXPECT_EQ(record->Version, "1.0.3.7");
    EXPECT_EQ(record->Module, "Tax return 2003");
    // The identifier is the last part of PageAddress.
    EXPECT_EQ(record->Identifier, "form11.html");
    EXPECT_EQ(record->FieldCode, "SA100[2]");
    EXPECT_EQ(record->LanguageID, 2057);
  }
}

TEST(HelpFeedbackTest, WithoutReturnTheProgramDescribesItself) {
  TFeedbackSource source = WithReturn();
  source.ModuleName.clear();
  source.ModuleVersion.clear();
  const std::optional<THelpFeedBackRecord> record = FeedbackToSend(THelpRating::hrNotUseful, "", source);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Version, "2.0.0.1");
  EXPECT_EQ(record->Module, "Fiscora2003");
}

TEST(HelpFeedbackTest, VersionAndTopicParts) {
  EXPECT_EQ(VersionOfVersionText("Tax return\t2003\t1.2.3.4"), "1.2.3.4");
  // Without a tab the whole text is the version.
  EXPECT_EQ(VersionOfVersionText("1.2"), "1.2");
  EXPECT_EQ(TopicOfAddress("C:\\help\\a.htm"), "a.htm");
  EXPECT_EQ(TopicOfAddress(""), "");
}

TEST(HelpFeedbackTest, EnvelopeEscapesTexts) {
  THelpFeedBackRecord record;
  // The control character \x01 is dropped, since XML 1.0 does not allow it. Quotes stay as they
  // are in element text.
  record.Comment = "a<b & \"c\"\x01";
  const std::string envelope = FeedbackEnvelope(record);
  EXPECT_NE(envelope.find("<Comment xsi:type=\"xsd:string\">a&lt;b &amp; \"c\"</Comment>"), std::string::npos)
      << envelope;
}

}  // namespace
}  // namespace help
