// The network library beside the program: the only part of the program that
// links Qt Network (the filing transport and the help feedback sender over
// the program's secure requests), loaded by absolute path from the program
// folder when the first return is filed or the first feedback sent, so a
// start that does neither never loads it. Each user of the library names its
// own entry point in its own folder, beside its loader.
#pragma once

namespace network {

inline constexpr char kNetworkLibraryFile[] = "libFiscoraNetwork.so";

}  // namespace network
