// A help set: the HTML pages of one help file, kept in a folder of their
// own below the program folder's "help" folder and named after the help
// file ("Ret2003.CHM" is help/Ret2003/). Beside the pages:
//   contexts.map   one line a context: "NUMBER PAGE" (PAGE a file name of the folder)
//   popups.txt     one line a pop-up text: "NUMBER TEXT" (line ends and "\\" escaped)
//   contents.html  the contents; index.html the keyword index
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
  std::filesystem::path Contents() const { return folder_ / kContentsPage; }
  // The pop-up text of a context; empty when none.
  std::string PopupText(std::int32_t context) const;

 private:
  std::filesystem::path folder_;
  TContextPages pages_;
  TPopupTexts popups_;
};

}  // namespace help
