// The end of a short-lived tool's run. The tools (the calculator, the page
// shot) end right after their output, so freeing what they hold object by
// object buys nothing: the kernel takes back their memory, mapped files and
// descriptors at once. The module and the program still free everything
// they hold; only a tool's last step skips it.
#pragma once

// True when the build checks for leaks (AddressSanitizer): the tools then end
// the ordinary way, so every block they hold is freed and checked.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBuildChecksLeaks = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kBuildChecksLeaks = true;
#else
inline constexpr bool kBuildChecksLeaks = false;
#endif
#else
inline constexpr bool kBuildChecksLeaks = false;
#endif

// Flushes the standard streams and ends the process with ExitCode, without
// destructors or exit handlers. Only for a tool whose files are all closed.
// Where the build checks for leaks it returns ExitCode instead, for the
// caller to return it and unwind.
int EndToolRun(int exitCode);
