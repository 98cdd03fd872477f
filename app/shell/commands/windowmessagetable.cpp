// Which message goes to which handler of the main window, and how each
// handler reads its parameters.
#include <cstdint>
#include <optional>

#include "app/shell/commands/windowmessages.h"
#include "app/shell/returns/filenotices.h"
#include "framework/header/ikbfileheader.h"
#include "framework/module/ikbclient.h"
#include "framework/module/windowmessages.h"
#include "platform/identifiers.h"

namespace {

using Handler = std::int64_t (*)(TWindowMessages&, std::intptr_t, std::intptr_t);

struct Entry {
  std::uint32_t Msg;
  Handler Handle;
};

constexpr Entry kHandlers[] = {
    {msg::kDisplayNameChanged, [](TWindowMessages& w, std::intptr_t,
                                  std::intptr_t l) { return w.DisplayNameChanged(reinterpret_cast<IKBClient*>(l)); }},
    {msg::kFileChanged, [](TWindowMessages& w, std::intptr_t p, std::intptr_t l) { return w.FileChanged(p, l != 0); }},
    {msg::kClearMarks,
     [](TWindowMessages& w, std::intptr_t p, std::intptr_t) { return w.ClearMarks(reinterpret_cast<IKBClient*>(p)); }},
    {msg::kMovementCommand, [](TWindowMessages& w, std::intptr_t p, std::intptr_t) { return w.MovementCommand(p); }},
    {msg::kOpenForm,
     [](TWindowMessages& w, std::intptr_t p, std::intptr_t l) {
       return w.OpenStepForm(static_cast<std::int32_t>(p), reinterpret_cast<const TOpenFormInfo*>(l));
     }},
    {msg::kInstantUpdate, [](TWindowMessages& w, std::intptr_t p,
                             std::intptr_t l) { return w.InstantUpdate(reinterpret_cast<IKBClient*>(p), l); }},
    {msg::kCopyDeleting, [](TWindowMessages& w, std::intptr_t,
                            std::intptr_t l) { return w.FormCopyDeleted(reinterpret_cast<const TOpenFormInfo*>(l)); }},
    {msg::kFocusPlace, [](TWindowMessages& w, std::intptr_t,
                          std::intptr_t l) { return w.PlaceReached(reinterpret_cast<const TPageLocation*>(l)); }},
    {msg::kPrintForm, [](TWindowMessages& w, std::intptr_t p,
                         std::intptr_t l) { return w.PrintForm(p, reinterpret_cast<const TOpenFormInfo*>(l)); }},
    {msg::kRecalculateFile, [](TWindowMessages& w, std::intptr_t,
                               std::intptr_t l) { return w.RecalculateFile(reinterpret_cast<IKBFile*>(l)); }},
    {msg::kFreeBlock,
     [](TWindowMessages& w, std::intptr_t, std::intptr_t l) { return w.FreeBlock(reinterpret_cast<void*>(l)); }},
    {msg::kAskPassword,
     [](TWindowMessages& w, std::intptr_t p, std::intptr_t l) {
       return w.AskPassword(reinterpret_cast<IKBFileHeader*>(p), reinterpret_cast<char*>(l));
     }},
    {msg::kFileState,
     [](TWindowMessages& w, std::intptr_t p, std::intptr_t l) {
       IKBFile* file = reinterpret_cast<IKBFile*>(p);
       if (l == kFileStateShown) return w.FileShown(file);
       if (l == kFileStateDestroying) return w.FileClosed(file);
       return std::int64_t{0};  // the other events change nothing here
     }},
    {ids::kMsgMayInstall, [](TWindowMessages& w, std::intptr_t p, std::intptr_t) { return w.MayInstall(p); }},
};

}  // namespace

std::optional<std::int64_t> TWindowMessages::Perform(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
  for (const Entry& entry : kHandlers) {
    if (entry.Msg == msg) return entry.Handle(*this, wParam, lParam);
  }
  return std::nullopt;
}
