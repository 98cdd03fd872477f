// The first byte of a uilists fuzz input, modulo kUiListKinds, picks the
// list its other bytes are read as; the seed tool writes it the same way.
#pragma once

#include <cstdint>

enum UiListKind : std::uint8_t {
  kUiPredictiveTyping,
  kUiKeywords,
  kUiPrintJobs,
  kUiPrinters,
  kUiMonitors,
  kUiShortCuts,
  kUiTutorialTitles,
  kUiHelpContexts,
  kUiToolBar,
  kUiPrices,
  kUiListKinds
};
