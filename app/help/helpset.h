// A help set: the HTML pages of one help file, kept in a folder of their
// own below the program folder's "help" folder and named after the help
// file ("Ret2003.CHM" is help/Ret2003/). Beside the pages:
//   contexts.map   one line a context: "NUMBER PAGE" or "NUMBER PAGE#ANCHOR" (PAGE a
//                  file name of the folder, ANCHOR the id of a place on it)
//   popups.txt     one line a pop-up text: "NUMBER TEXT" (line ends and "\\" escaped)
//   contents.html  the contents; index.html the keyword index
//   NAME.qhp       the set as a Qt help project (contents, keywords, files)
// The build compiles each project into help/NAME.qch and all of them into
// the help collection help/Fiscora2003.qhc, which the help window opens.
// The build writes the sets with the writers below and the help window
// reads them with the readers; a line the reader cannot take is skipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace help {

inline constexpr char kHelpFolder[] = "help";
inline constexpr char kContextMapFile[] = "contexts.map";
inline constexpr char kPopupFile[] = "popups.txt";
inline constexpr char kContentsPage[] = "contents.html";
inline constexpr char kIndexPage[] = "index.html";
inline constexpr char kPageExtension[] = ".html";
inline constexpr char kAnchorSeparator = '#';
inline constexpr char kHelpProjectExtension[] = ".qhp";
inline constexpr char kCompiledHelpExtension[] = ".qch";
// The collection of every help set, as the build writes it below help/.
inline constexpr char kHelpCollectionProject[] = "Fiscora2003.qhcp";
inline constexpr char kHelpCollectionFile[] = "Fiscora2003.qhc";
// The largest map or pop-up file read.
inline constexpr std::uintmax_t kMaxHelpIndexBytes = 4u << 20;

// The program's own help file, named as the application names it.
inline constexpr char kProgramHelpFile[] = "FiscoraP.chm";

using TContextPages = std::map<std::int32_t, std::string>;
using TPopupTexts = std::map<std::int32_t, std::string>;

// The folder of a help file's set: the file name (any folder part dropped)
// without its extension, below programFolder/help.
std::filesystem::path HelpSetFolder(const std::filesystem::path& programFolder, std::string_view helpFileName);

// A page name the sets may hold: a plain file name ending ".html".
bool IsHelpPageName(std::string_view name);
// An anchor a page may hold: letters, digits, ".", "-" and "_".
bool IsHelpAnchor(std::string_view anchor);

// A place a context shows: a page and, when given, an anchor on it.
struct THelpTopic {
  std::string Page;
  std::string Anchor;
  std::string Text() const { return Anchor.empty() ? Page : Page + kAnchorSeparator + Anchor; }
};
// "PAGE" or "PAGE#ANCHOR"; nothing when either part is not one a set holds.
std::optional<THelpTopic> ParseHelpTopic(std::string_view text);

// The Qt help namespace of a help set (its folder's name), and the folder
// its pages stand in inside the compiled set.
std::string HelpNamespace(std::string_view setName);

std::string WriteContextPages(const TContextPages& pages);
TContextPages ReadContextPages(std::string_view text);
std::string WritePopupTexts(const TPopupTexts& texts);
TPopupTexts ReadPopupTexts(std::string_view text);

// One help set as read from its folder.
class THelpSet {
 public:
  // Nothing when the folder holds no context map.
  static std::optional<THelpSet> Open(const std::filesystem::path& folder);

  const std::filesystem::path& Folder() const { return folder_; }
  // The page of a context; empty when the set has none.
  std::filesystem::path PageOf(std::int32_t context) const;
  // The page and anchor of a context; nothing when the set has none.
  std::optional<THelpTopic> TopicOf(std::int32_t context) const;
  std::filesystem::path Contents() const { return folder_ / kContentsPage; }
  // The pop-up text of a context; empty when none.
  std::string PopupText(std::int32_t context) const;

 private:
  std::filesystem::path folder_;
  TContextPages pages_;
  TPopupTexts popups_;
};

}  // namespace help
