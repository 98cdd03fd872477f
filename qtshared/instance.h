// The single-instance check with its hand-over of a command line to the
// running instance, and the start-up guard of the main program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/namedsemaphore.h"

// How long a second start waits for the window of a first instance that is
// still starting up (it holds the semaphore but does not listen yet).
inline constexpr int kHandOverWaitMs = 5000;

// True when another live process holds the semaphore named semaphoreName;
// then, when commandLine is not empty, it has been sent whole to the oldest
// window of windowClass that takes it (answers non-zero) as a copy-data frame
// with copyDataId, and delivered tells whether a window took it (false when
// no window answered within waitMs, every window refused it, or nothing was
// to be sent). False when this process is the
// first: it now holds the semaphore in semaphore (which stays null when no
// semaphore could be made at all; the process then runs as the first).
bool CheckPreviousInstance(std::unique_ptr<ipc::NamedSemaphore>& semaphore, const std::string& semaphoreName,
                           const std::string& windowClass, const std::string& commandLine, std::uint32_t copyDataId,
                           bool* delivered = nullptr, int waitMs = kHandOverWaitMs);

enum class GuardOutcome {
  FirstInstance,  // run
  HandedOver,     // another instance runs and took the first parameter: end with 0
  NothingToHand,  // another instance runs, no parameter to give it: end with 0
  NotDelivered,   // another instance runs but no window of it took the parameter
};

// The guard of a program: CheckPreviousInstance with the first parameter
// (empty when there is none).
GuardOutcome RunSingleInstanceGuard(std::unique_ptr<ipc::NamedSemaphore>& semaphore, const std::string& semaphoreName,
                                    const std::string& windowClass, const std::vector<std::string>& arguments,
                                    std::uint32_t copyDataId, int waitMs = kHandOverWaitMs);

// The file a start of the main program hands over: its first file
// argument, named by its absolute path; empty when there is none.
std::string FileToHandOver(const std::vector<std::string>& arguments);

// The main program's start-up guard: unless the switch "multi" is given,
// the guard above with "QFUK.00", "TFrmFiscora2003Main" and 780330, handing
// over the first file argument (FirstFileArgument): switches are for this
// start, and with nothing but switches there is nothing to hand over. A file
// named by a relative path is handed over as its absolute path, since the
// running instance has another folder. NotDelivered: the running instance
// is closing (or has no window), so this start opens its file itself; it
// takes the semaphore when that instance has ended meanwhile.
GuardOutcome FiscoraJustOne(std::unique_ptr<ipc::NamedSemaphore>& semaphore, const std::vector<std::string>& arguments,
                            int waitMs = kHandOverWaitMs);
