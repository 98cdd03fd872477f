// The Finish page's model: what its controls show for the current client,
// read without changing the client, and the two changes the page makes.
#pragma once

#include <cstdint>
#include <string>

class IKBClient;

// The filing methods of client-information item 112.
enum class TFilingMethod : std::int64_t { Paper = 0, Internet = 1 };

// What the Finish page shows.
struct TFinishPageState {
  bool PaperEnabled = false;
  bool PaperChecked = false;
  bool InternetChecked = false;
  bool Locked = false;
  std::string StatusText;
};

// The reminder to check for updates first, naming the Help menu's item.
std::string UpdateReminder();

// The readiness sentence: the errors text whenever the return has audit
// messages, else the internet or paper wording.
std::string ReadinessSentence(bool hasAuditMessages, bool internet);

// The client's filing method (item 112) as a number.
std::int64_t FilingMethodOf(IKBClient& client);

// The page for Client (null: no return), with the update reminder first
// when it is due. PaperAllowed is the client's paper-filing capability.
TFinishPageState ReadFinishPage(IKBClient* client, bool reminderDue, bool paperAllowed);

// Item 112 := Method, then the client's file recalculates (which refreshes
// the windows). Nothing without a client.
void ChooseFilingMethod(IKBClient* client, TFilingMethod method);
// The client's lock := Locked, then its file recalculates.
void LockClient(IKBClient* client, bool locked);
