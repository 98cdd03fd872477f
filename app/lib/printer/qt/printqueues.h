// The print system's queues, listed through the print system library
// (printsystemlibrary.h): a start that reads the printer settings needs the
// queues' names and the default, and no printer object for them.
#pragma once

#include <string>
#include <vector>

struct TPrintQueues {
  std::vector<std::string> Names;  // "queue", or "queue/instance" for an instance of one
  std::string Default;             // empty when the print system names none
};

// The queues; none when the print system cannot be reached or its library
// is missing.
TPrintQueues ReadPrintQueues();
