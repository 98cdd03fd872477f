// Whole runs of the real programs, each started afresh as a user starts it:
// the calculator on an empty return and on a couple's full return, and the
// main program from its start to its window shown with the return open, with
// its files in the page cache and dropped from it. Each case reports the
// median wall time over its repetitions and the peak resident memory of the
// programs it started (peak_MB); read the median of the aggregates
// (--benchmark_report_aggregates_only=true). The floors run in the same
// repetition just before the program they bound (a program that only loads
// the module; a minimal Qt main window), so the ratio counters compare runs
// that met the same machine. Every program started is ended, the update
// program the main program starts included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/temphome.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A started program; its error output goes to /dev/null, and its standard
// output too unless OutputPipe is given, which then reads it.
pid_t Start(const std::vector<std::string>& arguments, int* outputPipe = nullptr) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (outputPipe && pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputPipe) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (outputPipe) {
    close(pipeEnds[1]);
    *outputPipe = pipeEnds[0];
  }
  if (error != 0) {
    if (outputPipe) close(pipeEnds[0]);
    throw std::runtime_error("cannot start " + arguments[0]);
  }
  return pid;
}

// Reads the pipe until a line starting with Prefix has come; false when the
// pipe ends first.
bool ReadUntilLine(int pipe, const std::string& prefix) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t line = 0; line < text.size();) {
      if (text.compare(line, prefix.size(), prefix) == 0) return true;
      const std::size_t end = text.find('\n', line);
      if (end == std::string::npos) break;
      line = end + 1;
    }
  }
}

// Drops a file's pages from the page cache, so that the next start reads it
// from the disk again.
void DropFromPageCache(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fdatasync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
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
// a user's running program, on Qt's offscreen platform. The folders are kept
// for the whole run (each repetition is a call of its own), so every start
// after the first finds the settings the one before left, as a user's does.
// The mark every program this run starts inherits in its environment, so
// that the ones started detached can be found and ended too.
constexpr char kRunMarkName[] = "FISCORA_START_BENCH_RUN";

std::string RunMark() { return std::string(kRunMarkName) + "=" + std::to_string(getpid()); }

// Whether the process's environment holds this run's mark.
bool IsMarked(const std::filesystem::path& process) {
  std::ifstream environment(process / "environ", std::ios::binary);
  const std::string mark = RunMark();
  for (std::string entry; std::getline(environment, entry, '\0');)
    if (entry == mark) return true;
  return false;
}

// Ends every process of this run but the benchmark itself: asked first,
// then killed if still there a moment later.
void EndMarkedProcesses() {
  for (const int signal : {SIGTERM, SIGKILL}) {
    bool any = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(name));
      if (pid == getpid() || !IsMarked(entry.path())) continue;
      kill(pid, signal);
      any = true;
    }
    if (!any) return;
    usleep(200000);
  }
}

struct OwnHome {
  OwnHome() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv(kRunMarkName, std::to_string(getpid()).c_str(), 1);
  }
  ~OwnHome() { EndMarkedProcesses(); }
  platform::testing::TempHome home{"fiscora-startbench"};
};

OwnHome& Home() {
  static OwnHome home;
  return home;
}

// The couple's return saved once for the program to open; empty when it
// cannot be saved.
const std::string& SavedCouple() {
  static const std::string saved = [] {
    const std::string path = (Home().home.Temp() / "couple.S03").string();
    double calculatorMb = 0;
    return Wait(Start({START_BENCH_RETCALC, "--save", path, START_BENCH_COUPLE}), calculatorMb) == 0 ? path
                                                                                                   : std::string();
  }();
  return saved;
}

// The wall time of a program run to its end; -1 when it fails.
double TimedRun(const std::vector<std::string>& arguments, double& peakMb) {
  const Clock::time_point started = Clock::now();
  return Wait(Start(arguments), peakMb) == 0 ? Seconds(started) : -1;
}

// The calculator on Input, after the module-load floor in the same
// repetition: floor_ms and the ratio of the calculator's time to the floor's.
void RunCalculator(benchmark::State& state, const std::string& input) {
  Home();
  double peakMb = 0;
  double floorMb = 0;
  double floorSeconds = 0;
  double seconds = 0;
  for (auto _ : state) {
    floorSeconds = TimedRun({START_BENCH_LOAD_FLOOR, START_BENCH_MODULE}, floorMb);
    seconds = TimedRun({START_BENCH_RETCALC, input}, peakMb);
    if (floorSeconds < 0 || seconds < 0) {
      state.SkipWithError("retcalc or the module-load floor failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MB"] = benchmark::Counter(peakMb, benchmark::Counter::kAvgThreads);
  state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000, benchmark::Counter::kAvgThreads);
  state.counters["vs_floor"] = benchmark::Counter(floorSeconds > 0 ? seconds / floorSeconds : 0,
                                                  benchmark::Counter::kAvgThreads);
  state.counters["floor_peak_MB"] = benchmark::Counter(floorMb, benchmark::Counter::kAvgThreads);
}

void BM_RetcalcEmptyReturn(benchmark::State& state) { RunCalculator(state, "/dev/null"); }
void BM_RetcalcCoupleReturn(benchmark::State& state) { RunCalculator(state, START_BENCH_COUPLE); }

// Whether an update program of this run is there.
bool UpdaterRuns() {
  const std::string updater = std::filesystem::path(START_BENCH_UPDATER).filename().string();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::error_code linkError;
    const std::filesystem::path program = std::filesystem::read_symlink(entry.path() / "exe", linkError);
    if (!linkError && program.filename() == updater && IsMarked(entry.path())) return true;
  }
  return false;
}

constexpr int kExitRequestWaitMs = 5000;

// Ends the update program the main program started, as closing the main
// window would, and waits for the request to be delivered. The main program
// starts it only once its window has shown and opened the return, and a run
// usually ends the program before that: "/exit" goes only to one that is
// there (with none, it would start one itself).
// Then ends whatever of this run's programs is still there: the update
// program starts detached and may not yet listen for "/exit", so every
// process that carries this run's mark in its environment is ended too.
// The request gets a few seconds: when the running one ended just before it,
// the request starts an update program of its own that stays, and it is
// ended with the rest.
void EndUpdater() {
  pid_t request = 0;
  if (UpdaterRuns()) {
    request = Start({START_BENCH_UPDATER, "/exit"});
    for (int waited = 0; waited < kExitRequestWaitMs && waitpid(request, nullptr, WNOHANG) == 0; waited += 50)
      usleep(50000);
  }
  EndMarkedProcesses();
  if (request > 0) waitpid(request, nullptr, 0);  // reaps it, if the loop did not
}

// Starts a windowed program and gives the seconds until it says Ready on its
// standard output (-1 when it ends first); it is ended then.
double TimeToWindow(const std::vector<std::string>& arguments, const std::string& ready, double& peakMb) {
  const Clock::time_point started = Clock::now();
  int output = -1;
  const pid_t program = Start(arguments, &output);
  const bool shown = ReadUntilLine(output, ready);
  const double seconds = Seconds(started);
  kill(program, SIGTERM);
  close(output);
  Wait(program, peakMb);
  return shown ? seconds : -1;
}

// The main program started on a saved return, as a user opening it: the
// figure runs from the start to the moment the window, shown, has the return
// open (the program says so on its standard output when asked to trace).
// Cold drops the program, the module and its language file from the page
// cache before each start; otherwise they are there from the run before.
// The minimal Qt window runs beside it in each repetition, before it in one
// and after it in the next, so that neither meets the machine warmed by the
// other more often: window_floor_ms, vs_floor (time) and peak_vs_floor
// (memory) compare the two.
void RunProgramToWindow(benchmark::State& state, bool cold) {
  const std::string& saved = SavedCouple();
  if (saved.empty()) {
    state.SkipWithError("the return to open cannot be saved");
    return;
  }
  setenv("FISCORA_TRACE_MODULES", "1", 1);
  const std::filesystem::path folder = std::filesystem::path(START_BENCH_PROGRAM).parent_path();
  double peakMb = 0;
  double floorMb = 0;
  double floorSeconds = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (cold) {
      for (const char* file : {"Fiscora2003", "libRet2003.so", "Ret2003FRA.res"})
        DropFromPageCache((folder / file).string());
    }
    static int repetition = 0;
    const bool floorFirst = repetition++ % 2 == 0;
    if (floorFirst) floorSeconds = TimeToWindow({START_BENCH_WINDOW_FLOOR}, "window shown: ", floorMb);
    seconds = TimeToWindow({START_BENCH_PROGRAM, saved}, "file opened: ", peakMb);
    EndUpdater();
    if (!floorFirst) floorSeconds = TimeToWindow({START_BENCH_WINDOW_FLOOR}, "window shown: ", floorMb);
    if (floorSeconds < 0 || seconds < 0) {
      state.SkipWithError("the program's window did not open the return, or the minimal window did not show");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MB"] = benchmark::Counter(peakMb, benchmark::Counter::kAvgThreads);
  state.counters["window_floor_ms"] = benchmark::Counter(floorSeconds * 1000, benchmark::Counter::kAvgThreads);
  state.counters["vs_floor"] = benchmark::Counter(floorSeconds > 0 ? seconds / floorSeconds : 0,
                                                  benchmark::Counter::kAvgThreads);
  state.counters["peak_vs_floor"] = benchmark::Counter(floorMb > 0 ? peakMb / floorMb : 0,
                                                       benchmark::Counter::kAvgThreads);
  unsetenv("FISCORA_TRACE_MODULES");
}

void BM_ProgramToWindow(benchmark::State& state) { RunProgramToWindow(state, false); }
void BM_ProgramToWindowCold(benchmark::State& state) { RunProgramToWindow(state, true); }

}  // namespace

// One start an iteration, many repetitions: the median is over single runs.
BENCHMARK(BM_RetcalcEmptyReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);
BENCHMARK(BM_RetcalcCoupleReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);
// Forty-one: the machines this runs on are noisy, and a ratio a few percent
// from its aim needs the median of many pairs.
BENCHMARK(BM_ProgramToWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41);
BENCHMARK(BM_ProgramToWindowCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
