// The record of an entry control's caret notice to its parent form: where
// the caret now is and which control moved it, valid while the send lasts.
#pragma once

#include <cstdint>

#include "framework/module/messagerecords.h"

class QWidget;

struct TCaretMoved {
  static constexpr std::uint32_t kNumber = msg::kCaretMoved;
  const int* Position = nullptr;  // the caret's x and y in the control
  QWidget* Sender = nullptr;
  msg::TMessageParams Params() const { return {msg::param::Of(Position), msg::param::Of(Sender)}; }
  static TCaretMoved From(msg::TMessageParams p) {
    return {msg::param::To<const int>(p.W), msg::param::To<QWidget>(p.L)};
  }
};
