/*
 * Checks how clicks on links and on link texts are turned into actions without carrying them out.
 * ResolveHyperLink splits a numeric target into help file and context and asks HelpFileOf for the
 * path, while ClassifyHyperText decides from the text alone. The expected values fix which inputs
 * fall back to NoHelp, NotHandled or ShowText.
 */
#include "app/help/helplinks.h"

#include <gtest/gtest.h>

#include "framework/pageformat/pagetypes.h"

namespace help {
namespace {

using LinkKind = THyperLinkAction::Kind;
using TextKind = THyperTextAction::Kind;

TXRefAndFlags Link(std::uint8_t kind, std::int32_t target) {
  TXRefAndFlags link;
  link.Kind = kind;
  link.Target = target;
  return link;
}

// Help file 1 is the module's, 2 another one; 3 is not in the list.
std::string HelpFileOf(std::int32_t number) {
  if (number == 1) return "/opt/fiscora/Ret2003.CHM";
  if (number == 2) return "/opt/fiscora/Other.chm";
  return {};
}

TEST(HyperLinkTest, HelpLinkNamesHelpFileAndContext) {
  // The target packs two numbers: 2 * 65536 + 5 = 131077 has file 2 in its high part and context 5
  // in its low 16 bits.
  const THyperLinkAction action = ResolveHyperLink(Link(kLinkHelpContext, 2 * 65536 + 5), HelpFileOf);
  EXPECT_EQ(action.What, LinkKind::ShowHelp);
  EXPECT_EQ(action.HelpFile, "/opt/fiscora/Other.chm");
  EXPECT_EQ(action.Context, 5);
}

TEST(HyperLinkTest, HelpLinkWithoutTargetOrFileHasNoHelp) {
  EXPECT_EQ(ResolveHyperLink(Link(kLinkHelpContext, 0), HelpFileOf).What, LinkKind::NoHelp);
  EXPECT_EQ(ResolveHyperLink(Link(kLinkHelpContext, -3), HelpFileOf).What, LinkKind::NoHelp);
  // File 3 makes HelpFileOf return an empty path, which counts as no help, just as a zero or
  // negative target does.
  EXPECT_EQ(ResolveHyperLink(Link(kLinkHelpContext, 3 * 65536 + 1), HelpFileOf).What, LinkKind::NoHelp);
}

TEST(HyperLinkTest, OtherLinksAreNotHelpLinks) {
  for (const std::uint8_t kind : {kLinkForm, kLinkInterviewPage, kLinkHyperText})
    EXPECT_EQ(ResolveHyperLink(Link(kind, 2 * 65536 + 5), HelpFileOf).What, LinkKind::NotHandled) << int(kind);
}

TEST(HyperTextTest, EachTextFindsItsAction) {
  // Schemes and Dlg commands match in any case. A web address needs "//" and a host, and a blank
  // or a user part before "@" turns it into plain text. The web test wins over the .wav ending,
  // and a sound keeps just its file name, so "../../tmp/x.wav" gives "x.wav". A command may carry
  // one "?" part, not two.
  const struct {
    const char* text;
    TextKind kind;
    const char* carried;
  } cases[] = {
      {"HTTP://www.example.org/help", TextKind::OpenWebAddress, "HTTP://www.example.org/help"},
      {"https://example.org", TextKind::OpenWebAddress, "https://example.org"},
      {"http:example.org", TextKind::ShowText, "http:example.org"},
      {"https://", TextKind::ShowText, "https://"},
      {"https://exa mple.org", TextKind::ShowText, "https://exa mple.org"},
      {"http://user@evil.example", TextKind::ShowText, "http://user@evil.example"},
      {"javascript:alert(1)", TextKind::ShowText, "javascript:alert(1)"},
      {"file:///etc/passwd", TextKind::ShowText, "file:///etc/passwd"},
      {"CASHREGISTER.WAV", TextKind::PlaySound, "CASHREGISTER.WAV"},
      {"../../tmp/x.wav", TextKind::PlaySound, "x.wav"},
      {"https://example.org/tune.wav", TextKind::OpenWebAddress, "https://example.org/tune.wav"},
      {"dlg:checkforupdate?x", TextKind::CheckForUpdate, nullptr},
      {"Dlg:CheckForUpdate", TextKind::CheckForUpdate, nullptr},
      {"Dlg:CheckForUpdate?a?b", TextKind::ShowText, "Dlg:CheckForUpdate?a?b"},
      {"DLG:ADDITIONALINFORMATION?box", TextKind::AdditionalInformation, nullptr},
      {"See note 12", TextKind::ShowText, "See note 12"},
  };
  for (const auto& c : cases) {
    const THyperTextAction action = ClassifyHyperText(c.text);
    EXPECT_EQ(action.What, c.kind) << c.text;
    // A null entry means that the action's text is not compared.
    if (c.carried) {
      EXPECT_EQ(action.Text, c.carried) << c.text;
    }
  }
}

}  // namespace
}  // namespace help
