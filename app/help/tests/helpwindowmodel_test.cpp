/*
 * Checks which buttons of the help window are visible, enabled and pressed, without creating a
 * window. The model gets its module lists through SetLists and its set-up through SetInfo, and
 * asks a callback whether a file exists. The tests change these inputs step by step and query the
 * same model again, so the order of the calls within a test matters.
 */
#include "app/help/helpwindowmodel.h"

#include <gtest/gtest.h>

#include <set>

namespace help {
namespace {

using B = THelpButton;

class HelpWindowModelTest : public ::testing::Test {
 protected:
  std::set<std::string> files_;
  // The callback reads files_ when it is called, so a test can add files later. files_ is declared
  // first and therefore outlives the model.
  THelpWindowModel model_{[this](const std::string& file) { return files_.count(file) > 0; }};
};

TEST_F(HelpWindowModelTest, PagesPressTheirButtons) {
  const B expected[] = {B::TaxHelp, B::ProgramHelp, B::WhatsNew, B::Contacts, B::WebSite, B::Guides, B::Publications};
  for (int page = 0; page < 7; ++page) EXPECT_EQ(THelpWindowModel::ButtonOfPage(page), expected[page]) << page;
  EXPECT_EQ(THelpWindowModel::ButtonOfPage(7), B::None);
  EXPECT_EQ(THelpWindowModel::ButtonOfPage(-1), B::None);
}

TEST_F(HelpWindowModelTest, WithoutModuleHelpTaxHelpIsDisabledAndPageZeroPressesWhatsNew) {
  EXPECT_FALSE(model_.Enabled(B::TaxHelp));
  EXPECT_TRUE(model_.Visible(B::TaxHelp));
  EXPECT_EQ(model_.ButtonForContext(0), B::WhatsNew);
  EXPECT_EQ(model_.ButtonForContext(5), B::WhatsNew);
  EXPECT_EQ(model_.ButtonForContext(1), B::ProgramHelp);
  // TaxHelp cannot stay pressed while it is disabled, so the choice moves to WhatsNew. Having no
  // button pressed ends there too.
  EXPECT_EQ(model_.ButtonAfterListsChanged(B::TaxHelp), B::WhatsNew);
  EXPECT_EQ(model_.ButtonAfterListsChanged(B::None), B::WhatsNew);

  model_.SetLists({{"Tax return 2003", "Ret2003.CHM"}}, {});
  EXPECT_TRUE(model_.Enabled(B::TaxHelp));
  EXPECT_EQ(model_.ButtonForContext(0), B::TaxHelp);
  EXPECT_EQ(model_.ButtonAfterListsChanged(B::TaxHelp), B::TaxHelp);
  // The guides list is still empty, so Guides gives way to WhatsNew even though TaxHelp is now
  // enabled.
  EXPECT_EQ(model_.ButtonAfterListsChanged(B::Guides), B::WhatsNew);
}

// Pages named by the set-up show only when they are set and their files exist.
TEST_F(HelpWindowModelTest, SourcesShowOnlyWhenSetAndPresent) {
  THelpDocInformation info;
  info.Folder = "/opt/f/";
  // The part before "::" is the file looked for, and a relative one is taken from Folder: this one
  // needs /opt/f/Ret2003.chm. files_ is still empty, so even the pages that are set stay hidden.
  info.Publications = "Ret2003.chm::Notes.htm";
  info.WhatsNew = "/opt/f/New.chm::a.htm";
  model_.SetInfo(info);
  for (const B button : {B::Guides, B::WhatsNew, B::WebSite, B::Publications, B::Contacts})
    EXPECT_FALSE(model_.Visible(button)) << static_cast<int>(button);
  EXPECT_TRUE(model_.Visible(B::ProgramHelp));

  files_ = {"/opt/f/Ret2003.chm", "/opt/f/New.chm"};
  // A web address has no file to look for, so setting it is enough. Contacts stays unset and
  // hidden.
  info.WebSite = "https://example.org";
  model_.SetInfo(info);
  EXPECT_TRUE(model_.Visible(B::Publications));
  EXPECT_TRUE(model_.Visible(B::WhatsNew));
  EXPECT_TRUE(model_.Visible(B::WebSite));
  EXPECT_FALSE(model_.Visible(B::Contacts));
}

TEST_F(HelpWindowModelTest, FeedbackPanelFollowsSetUpButNeverGuidesOrPublications) {
  EXPECT_FALSE(model_.FeedbackShown(B::TaxHelp));
  THelpDocInformation info;
  info.Feedback = true;
  model_.SetInfo(info);
  EXPECT_TRUE(model_.FeedbackShown(B::TaxHelp));
  EXPECT_TRUE(model_.FeedbackShown(B::WebSite));
  EXPECT_FALSE(model_.FeedbackShown(B::Guides));
  EXPECT_FALSE(model_.FeedbackShown(B::Publications));
}

TEST_F(HelpWindowModelTest, EachListReselectsItsLastModule) {
  model_.SetLists({{"A", "A.chm"}, {"B", "B.chm"}}, {{"A", "a.pdf"}, {"C", "c.pdf"}});
  EXPECT_EQ(model_.SelectionOf(B::TaxHelp), 0);
  // The choice is kept by name and for each list apart: "B" is entry 1 of the first list and "C"
  // is entry 1 of the second.
  model_.Remember(B::TaxHelp, "B");
  model_.Remember(B::Guides, "C");
  EXPECT_EQ(model_.SelectionOf(B::TaxHelp), 1);
  EXPECT_EQ(model_.SelectionOf(B::Guides), 1);
  // A module gone from the list falls back to the first.
  model_.SetLists({{"A", "A.chm"}}, {{"A", "a.pdf"}, {"C", "c.pdf"}});
  EXPECT_EQ(model_.SelectionOf(B::TaxHelp), 0);
  EXPECT_EQ(model_.SelectionOf(B::Guides), 1);
  // ProgramHelp has no module list, hence -1 and not entry 0.
  EXPECT_EQ(model_.SelectionOf(B::ProgramHelp), -1);
}

TEST_F(HelpWindowModelTest, HelpFileFindsItsEntryByNameIgnoringCase) {
  model_.SetLists({{"A", "/p/A.chm"}, {"B", "/p/Ret2003.CHM"}}, {});
  // Just the file names are compared, so another folder and other letter case still find entry 1.
  EXPECT_EQ(model_.EntryOfHelpFile("/elsewhere/ret2003.chm"), 1);
  EXPECT_EQ(model_.EntryOfHelpFile("Other.chm"), -1);
}

}  // namespace
}  // namespace help
