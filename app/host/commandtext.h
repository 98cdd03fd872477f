// What a command shows wherever it is offered (a menu, a pop-up, a
// dialog's own actions): its name in the window's command table, its
// caption with its accelerator letter, and its status-bar hint.
#pragma once

struct TCommandText {
  const char* Name;
  const char* Caption;
  const char* Hint;
};
