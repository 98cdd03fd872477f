// What the main window does with a link a page viewer hands on: a help
// link opens a help file at a context, and a hypertext link opens a web
// address, plays a sound or runs one of the program's own commands. (Form
// links are the form tabs' own.) The rules are decided here; the window acts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/datamodel.h"

namespace help {

inline constexpr char kNoOnlineHelp[] = "No online help available for this topic.";
inline constexpr char kNoWebBrowser[] =
    "Unable to start web browser. Make sure you have it properly set-up on your system.";

// A help link's target: the help file's number times this, plus the context.
inline constexpr std::int32_t kHelpFileFactor = 65536;

struct THyperLinkAction {
  enum class Kind {
    NotHandled,  // not a help link
    NoHelp,      // show kNoOnlineHelp
    ShowHelp,    // the help window shows HelpFile at Context
  };
  Kind What = Kind::NotHandled;
  std::string HelpFile;
  std::int32_t Context = 0;
};

// helpFileOf: the located help file of a number of the form set's list;
// empty when the list has no such entry.
THyperLinkAction ResolveHyperLink(const TXRefAndFlags& link,
                                  const std::function<std::string(std::int32_t)>& helpFileOf);

// The program's own commands a hypertext link may name (before any "?").
inline constexpr char kCheckForUpdateCommand[] = "Dlg:CheckForUpdate";
inline constexpr char kAdditionalInformationCommand[] = "Dlg:AdditionalInformation";

struct THyperTextAction {
  enum class Kind {
    OpenWebAddress,  // Text is a valid http or https address
    PlaySound,       // Text: the sound file's name, played from the program folder
    CheckForUpdate,
    AdditionalInformation,
    ShowText,  // Text shown as it stands in an information box
  };
  Kind What = Kind::ShowText;
  std::string Text;
};

THyperTextAction ClassifyHyperText(const std::string& text);

// An http or https address with a host and no blanks or control
// characters: the only texts handed to the desktop to open.
bool IsWebAddress(std::string_view text);

}  // namespace help
