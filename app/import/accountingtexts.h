// The messages of the accounting import and its data link.
#pragma once

namespace accounting_text {

inline constexpr char kLibraryError[] = "Error loading Orvane DLL";
inline constexpr char kVersionError[] = "Import works for Tallyman version's 6 and higher";
inline constexpr char kApplicationError[] = "Error opening Orvane Application";
inline constexpr char kDataFileError[] = "Error loading data file";
inline constexpr char kConduitDataError[] = "Error loading Conduit data";
inline constexpr char kMappingError[] = "Error loading SCD file";
// The count of items whose sums reached the return.
inline constexpr char kItemsImported[] = "Items Imported: %d";
// Said when the return took none of the sums.
inline constexpr char kReturnNotChanged[] =
    "Items Imported: 0\r\rNo imported amount has a line in this return: the return was not changed.";
inline constexpr char kLinePrompt[] = "Line: %d";

}  // namespace accounting_text
