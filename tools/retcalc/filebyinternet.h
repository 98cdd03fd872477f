// retcalc's internet filing: one conversation of the open return with the
// gateway named by an endpoints file, over HTTPS, without widgets. The
// progress lines and the text of the last page shown are printed.
//   --file-by-internet ENDPOINTS.ini  the endpoints file (its [Server])
//   --ca CA.pem                       a CA to trust besides the system's
//   --sender-id ID                    the gateway user id
//   --sender-password-file FILE       the gateway password (first line);
//                                     without it, the first line of the
//                                     standard input
//   --channel ID                      the channel id of the vendor
//   --test-only                       the "Test only" box
//   --list                            list the submissions instead
//   --delete CORRELATION-ID           delete that submission instead
//   --timeout SECONDS                 the longest wait with nothing received
//                                     before a request is given up (55 by
//                                     default); the address that did not
//                                     answer is named
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

class IKBFile;

namespace retcalc {

struct FilingOptions {
  std::string Endpoints;
  std::string CaFile;
  std::string SenderId;
  std::string SenderPasswordFile;
  std::string SenderPassword;  // read by ReadFilingSecrets
  std::string Channel;
  std::string Delete;
  bool TestOnly = false;
  bool List = false;
  int TimeoutSeconds = 0;  // 0: the requests' default

  bool Requested() const { return !Endpoints.empty(); }
};

// True when Option is a filing option; Value takes its argument.
bool ParseFilingOption(const std::string& option, const std::function<std::string()>& value, FilingOptions& options);
// Checks the options together and reads the sender's password (before the
// return's lines are read from the standard input) from the stream Input
// answers, asked for only when the password is read from it. Throws on a
// misuse.
void ReadFilingSecrets(FilingOptions& options, const std::function<std::istream&()>& input);
// Runs the conversation; 0 when the gateway accepted the return (or the
// list or delete completed without errors), else 1.
int FileByInternet(IKBFile& file, const FilingOptions& options, std::ostream& output);

// The conversation runs on Qt's event loop and network, which the calculator
// does without until a filing is asked for: FileByInternet is served by
// kFilingLibrary, beside the running calculator, through kFilingEntry.
inline constexpr char kFilingLibrary[] = "libretcalcfiling.so";
inline constexpr char kFilingEntry[] = "RetcalcFileByInternet";
using FileByInternetEntry = int (*)(IKBFile* file, const FilingOptions* options, std::ostream* output);
// FileByInternet, from the filing library loaded by absolute path from the
// calculator's own folder. Throws when the library or its entry is missing.
int FileByInternetLoaded(IKBFile& file, const FilingOptions& options, std::ostream& output);

}  // namespace retcalc
