// Which message goes to which handler of the main window: each message's
// parameters are read back as its typed record, and the handler reads the
// record.
#include <cstdint>
#include <optional>

#include "app/shell/commands/windowmessages.h"
#include "app/shell/returns/filenotices.h"
#include "framework/module/messagerecords.h"
#include "framework/module/windowmessages.h"

namespace {

using Handler = std::int64_t (*)(TWindowMessages&, std::intptr_t, std::intptr_t);

// Handle is a plain function pointer, which lets the whole table be a compile-time constant.
struct Entry {
  std::uint32_t Msg;
  Handler Handle;
};

// The entry of a message whose record Handle reads.
template <class Record, auto Handle>
constexpr Entry On() {
  // Record supplies both the message number and the reading of the two parameters, so an entry
  // cannot pair one message's number with another's layout. Handle is a template argument, not a
  // capture; a lambda with captures would not convert to the Handler pointer.
  return {Record::kNumber, [](TWindowMessages& w, std::intptr_t p, std::intptr_t l) {
            return static_cast<std::int64_t>(Handle(w, Record::From({p, l})));
          }};
}

// Two events of one message part ways here, which is why this entry needs a function of its own
// instead of a single forwarding call.
std::int64_t FileState(TWindowMessages& w, const msg::TFileState& m) {
  if (m.Event == kFileStateShown) return w.FileShown(m.File);
  if (m.Event == kFileStateDestroying) return w.FileClosed(m.File);
  return 0;  // the other events change nothing here
}

// A new message needs its record type, a handler in TWindowMessages and an entry here. The order
// matters only if a number is listed twice: the first entry would then take every such message.
constexpr Entry kHandlers[] = {
    On<msg::TDisplayNameChanged,
       [](TWindowMessages& w, const msg::TDisplayNameChanged& m) { return w.DisplayNameChanged(m.Client); }>(),
    On<msg::TFileChanged,
       [](TWindowMessages& w, const msg::TFileChanged& m) { return w.FileChanged(m.File, m.ValuesChanged); }>(),
    On<msg::TClearMarks, [](TWindowMessages& w, const msg::TClearMarks& m) { return w.ClearMarks(m.Client); }>(),
    On<msg::TMovementCommand,
       [](TWindowMessages& w, const msg::TMovementCommand& m) { return w.MovementCommand(m.Command); }>(),
    On<msg::TOpenForm, [](TWindowMessages& w, const msg::TOpenForm& m) { return w.OpenStepForm(m.Flags, m.Info); }>(),
    On<msg::TInstantUpdateMessage,
       [](TWindowMessages& w, const msg::TInstantUpdateMessage& m) { return w.InstantUpdate(m.Client, m.Update); }>(),
    On<msg::TCopyDeleting, [](TWindowMessages& w, const msg::TCopyDeleting& m) { return w.FormCopyDeleted(m.Info); }>(),
    On<msg::TFocusPlace, [](TWindowMessages& w, const msg::TFocusPlace& m) { return w.PlaceReached(m.Place); }>(),
    On<msg::TPrintForm, [](TWindowMessages& w, const msg::TPrintForm& m) { return w.PrintForm(m.Mode, m.Info); }>(),
    On<msg::TRecalculateFile,
       [](TWindowMessages& w, const msg::TRecalculateFile& m) { return w.RecalculateFile(m.File); }>(),
    On<msg::TAskPassword,
       [](TWindowMessages& w, const msg::TAskPassword& m) { return w.AskPassword(m.Header, m.Buffer); }>(),
    On<msg::TFileState, FileState>(),
    On<msg::TMayInstall, [](TWindowMessages& w, const msg::TMayInstall& m) { return w.MayInstall(m.Ask); }>(),
};

}  // namespace

// A handler's 0 is a real answer and ends the search. Only a number absent from the table gives
// nullopt, which lets the caller tell an unhandled message from one answered with 0.
std::optional<std::int64_t> TWindowMessages::Perform(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
  for (const Entry& entry : kHandlers) {
    if (entry.Msg == msg) return entry.Handle(*this, wParam, lParam);
  }
  return std::nullopt;
}
