// Whole runs of the real programs, each started afresh as a user starts it:
// the calculator on an empty return and on a couple's full return, and the
// main program from its start to its window answering. Each case reports the
// median wall time over its repetitions and the peak resident memory of the
// programs it started (peak_MB); read the median of the aggregates
// (--benchmark_report_aggregates_only=true).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/temphome.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A started program; its output goes to /dev/null.
pid_t Start(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
  return pid;
}

// Waits for the end of the started program which (-1: of whichever ends
// first) and gives its id; its exit code in exitCode (-1 when a signal ended
// it) and the larger of peakMb and its peak resident memory in megabytes in
// peakMb.
pid_t WaitFor(pid_t which, int& exitCode, double& peakMb) {
  int status = 0;
  rusage usage{};
  const pid_t pid = wait4(which, &status, 0, &usage);
  if (pid <= 0) throw std::runtime_error("lost a started program");
  peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return pid;
}

int Wait(pid_t pid, double& peakMb) {
  int exitCode = 0;
  WaitFor(pid, exitCode, peakMb);
  return exitCode;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The programs run with their own settings and socket folders, never meeting
// a user's running program, on Qt's offscreen platform.
struct OwnHome {
  OwnHome() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  platform::testing::TempHome home{"fiscora-startbench"};
};

void RunCalculator(benchmark::State& state, const std::string& input) {
  OwnHome home;
  double peakMb = 0;
  for (auto _ : state) {
    const Clock::time_point started = Clock::now();
    if (Wait(Start({START_BENCH_RETCALC, input}), peakMb) != 0) {
      state.SkipWithError("retcalc failed");
      break;
    }
    state.SetIterationTime(Seconds(started));
  }
  state.counters["peak_MB"] = benchmark::Counter(peakMb, benchmark::Counter::kAvgThreads);
}

void BM_RetcalcEmptyReturn(benchmark::State& state) { RunCalculator(state, "/dev/null"); }
void BM_RetcalcCoupleReturn(benchmark::State& state) { RunCalculator(state, START_BENCH_COUPLE); }

// The main program started twice on a saved return, as a user opening a
// return twice: whichever start takes the single-instance guard shows its
// window, and the other ends only once that window answers from its event
// loop (after it has been shown) and takes the return. The figure includes
// the handing start's own, short, run.
void BM_ProgramToWindow(benchmark::State& state) {
  OwnHome home;
  const std::string saved = (home.home.Temp() / "couple.S03").string();
  double calculatorMb = 0;
  if (Wait(Start({START_BENCH_RETCALC, "--save", saved, START_BENCH_COUPLE}), calculatorMb) != 0) {
    state.SkipWithError("the return to open cannot be saved");
    return;
  }
  double peakMb = 0;
  for (auto _ : state) {
    const Clock::time_point started = Clock::now();
    const pid_t starts[2] = {Start({START_BENCH_PROGRAM, saved}), Start({START_BENCH_PROGRAM, saved})};
    double handingMb = 0;
    int handed = 0;
    const pid_t handing = WaitFor(-1, handed, handingMb);
    state.SetIterationTime(Seconds(started));
    const pid_t program = handing == starts[0] ? starts[1] : starts[0];
    kill(program, SIGTERM);
    Wait(program, peakMb);
    if (handed != 0) {
      state.SkipWithError("the program's window did not take the return");
      break;
    }
  }
  state.counters["peak_MB"] = benchmark::Counter(peakMb, benchmark::Counter::kAvgThreads);
}

}  // namespace

// One start an iteration, many repetitions: the median is over single runs.
BENCHMARK(BM_RetcalcEmptyReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);
BENCHMARK(BM_RetcalcCoupleReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);
BENCHMARK(BM_ProgramToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
