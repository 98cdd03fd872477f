/*
 * Decides what a link should do and returns that as a value, leaving the doing to the caller. A
 * numeric help link is split into a help file number and a context, and the file is looked up
 * through a callback. A text link is tried as a web address, a sound and a command in turn, and is
 * otherwise shown as text. No state is kept between calls.
 */
#include "app/help/helplinks.h"

#include "framework/pageformat/pagetypes.h"
#include "platform/cp1252.h"
#include "platform/filenamepart.h"

namespace help {
namespace {

constexpr char kSoundExtension[] = ".wav";

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::cp1252::SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsWithText(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && platform::cp1252::SameText(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

THyperLinkAction ResolveHyperLink(const TXRefAndFlags& link,
                                  const std::function<std::string(std::int32_t)>& helpFileOf) {
  using Kind = THyperLinkAction::Kind;
  if (link.Kind != kLinkHelpContext) return {};
  if (link.Target <= 0) return {Kind::NoHelp, {}, 0};
  // The quotient is the file number and the remainder the context: 131082 is 2 * 65536 + 10, so
  // file 2 at context 10.
  std::string file = helpFileOf(link.Target / kHelpFileFactor);
  if (file.empty()) return {Kind::NoHelp, {}, 0};
  return {Kind::ShowHelp, std::move(file), link.Target % kHelpFileFactor};
}

bool IsWebAddress(std::string_view text) {
  std::string_view rest;
  if (StartsWithText(text, "http://")) {
    rest = text.substr(7);
  } else if (StartsWithText(text, "https://")) {
    rest = text.substr(8);
  } else {
    return false;
  }
  // The whole text is checked, not just the host. The cast keeps bytes above 0x7F from counting as
  // negative and being refused as control characters.
  for (const char ch : text)
    if (static_cast<unsigned char>(ch) <= ' ' || ch == '\x7F') return false;
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != ':' && host.find('@') == std::string_view::npos;
}

THyperTextAction ClassifyHyperText(const std::string& text) {
  using Kind = THyperTextAction::Kind;
  if (IsWebAddress(text)) return {Kind::OpenWebAddress, text};
  // A sound is only ever taken from the program folder: its name alone counts.
  if (EndsWithText(text, kSoundExtension)) return {Kind::PlaySound, std::string(platform::FileNamePart(text))};
  // Without a "?" the whole text is compared. "Dlg:CheckForUpdate?x" matches by the part before
  // the "?", while the action's Text keeps "?x" for the window.
  const std::size_t question = text.rfind('?');
  const std::string_view command = std::string_view(text).substr(0, question);
  if (platform::cp1252::SameText(command, kCheckForUpdateCommand)) return {Kind::CheckForUpdate, text};
  if (platform::cp1252::SameText(command, kAdditionalInformationCommand)) return {Kind::AdditionalInformation, text};
  return {Kind::ShowText, text};
}

}  // namespace help
