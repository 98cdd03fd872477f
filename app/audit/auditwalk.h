// The audit walk without its widgets: one message of the return at a time,
// Previous and Next wrapping round, Sign-off marking the message's field as
// correct, and the caption and button states that follow from it.
//
// The walk keeps a filtered copy of the client's audit list and a copy of
// the current entry (category 21 when there is none); after a
// recalculation the current entry is searched again in the new list, so
// Next goes on from where a corrected message stood.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/audit/auditentries.h"

class IKBClient;

inline constexpr char kWalkComplete[] = "Complete!";
inline constexpr char kWalkCorrected[] = " (Corrected)";
inline constexpr char kWalkSignedOff[] = " (Signed-off)";
inline constexpr char kWalkReturnCorrect[] = "Based on the information entered, this return is correct";

// What the pane shows.
struct TAuditWalkView {
  std::string Caption;
  std::string Form;
  std::string Description;
  bool NextEnabled = false;
  bool PreviousEnabled = false;
  bool SignOffEnabled = false;
  bool FinishEnabled = false;
};

class TAuditWalk {
 public:
  // A message was shown: the main window opens its field.
  std::function<void(const TAuditRef& entry)> OnShowAuditMessage;
  // The fields' highlights of the client are to be cleared (message 0x240C).
  std::function<void(IKBClient* client)> OnClearMarks;

  void SetClient(IKBClient* client) { client_ = client; }
  IKBClient* Client() const { return client_; }
  // The "Hide signed off messages" box; taken at each load.
  void SetHideSignedOff(bool hide) { hideSignedOff_ = hide; }
  bool HideSignedOff() const { return hideSignedOff_; }

  // Rebuilds the list with the client's division mask; the box, not the
  // caller, decides whether signed-off messages are hidden.
  void LoadAuditMessages(std::int32_t signOffSet, std::int32_t kinds, std::int32_t redKinds);
  // Reloads with the values of the last load (the box was clicked), then
  // shows the current message.
  void HideSignedOffClicked(bool hide);
  // Shows the current entry, or the one that took its place, or the first.
  void ShowCurrentMessage();
  void UpdateAuditButtons();
  void Next();
  void Previous();
  // Sets review mark 1 on the current message's field and recalculates.
  void SignOff();

  const TAuditWalkView& View() const { return view_; }
  const TAuditRef& Current() const { return current_; }
  const TAuditEntries& Entries() const { return entries_; }

 private:
  // The entry at index becomes current; none on an empty list.
  void MakeCurrent(std::int32_t index);
  // The current entry's place in the list: the one it was taken from while
  // that still holds the same message, else where the audit order puts it
  // (found, or the insertion point). Entries equal in the audit order, such
  // as a note given twice, are thus walked one by one.
  bool FindCurrent(std::int32_t& index);
  void ClearMarks();

  IKBClient* client_ = nullptr;
  TAuditFilter filter_;
  bool hideSignedOff_ = true;
  TAuditEntries entries_;
  TAuditRef current_ = NoAuditMessage();
  std::int32_t currentIndex_ = -1;
  TAuditWalkView view_;
};
