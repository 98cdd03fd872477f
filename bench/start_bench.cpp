// Whole runs of the real programs, each started afresh as a user starts it:
// the calculator on an empty return and on a couple's full return, and the
// main program from its start to its window painted with a return named on
// its command line, with its files in the page cache and dropped from it.
// Each case reports the median wall time over its repetitions and the peak
// resident memory of the programs it started (peak_MB); the window cases also
// the page faults of the start (minor_faults, major_faults, from /proc) and,
// in BM_ProgramToFirstPaintInstructions, the instructions run (valgrind's
// callgrind). Read the median of the aggregates
// (--benchmark_report_aggregates_only=true); the window cases add the
// smallest and largest of the repetitions (min, max). The floors run in the
// same repetition beside the program they bound (a program that only loads
// the module; a minimal Qt main window), so the ratio counters compare runs
// that met the same machine. The windowed programs run on a virtual X server
// of the bench's own, and both stop at their first paint with content: the
// minimal window's first paint after its map, the main program's first paint
// after its window has mapped and its return has opened. Every program
// started is ended, the update program the main program starts included.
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/tests/journeys/virtualdisplay.h"
#include "bench/windowmap.h"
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
pid_t WaitFor(pid_t which, int& exitCode, double& peakMb, rusage* used = nullptr) {
  int status = 0;
  rusage usage{};
  const pid_t pid = wait4(which, &status, 0, &usage);
  if (used != nullptr) *used = usage;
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
// a user's running program, on the bench's own virtual X server. The folders are kept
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
    // The signalled programs end on their own clock: look again after a pause.
    usleep(200000);
  }
}

struct OwnHome {
  OwnHome() { setenv(kRunMarkName, std::to_string(getpid()).c_str(), 1); }
  ~OwnHome() { EndMarkedProcesses(); }
  platform::testing::TempHome home{"fiscora-startbench"};
  // Points DISPLAY and QT_QPA_PLATFORM of the programs started at it.
  journeys::TVirtualDisplay display;
  TWindowWatch window;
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
  state.counters["vs_floor"] =
      benchmark::Counter(floorSeconds > 0 ? seconds / floorSeconds : 0, benchmark::Counter::kAvgThreads);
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
      usleep(50000);  // the update program ends on its own clock: look again after a pause
  }
  EndMarkedProcesses();
  if (request > 0) waitpid(request, nullptr, 0);  // reaps it, if the loop did not
}

// Under callgrind a start runs some fifty times slower.
constexpr int kPaintWaitMs = 60000;
constexpr int kPaintWaitUnderCallgrindMs = 600000;
constexpr char kReturnOpenedLine[] = "file opened: ";

// One start of a windowed program up to its first paint with content, and
// on to its settled window when asked.
struct TWindowRun {
  double MapSeconds = -1;    // to the map of its window
  double PaintSeconds = -1;  // to its first paint with content; -1: none came
  long MinorFaults = 0;      // the program's page faults at that paint
  long MajorFaults = 0;
  bool ReturnOpenAtMap = false;  // the program had opened its return when its window mapped
  // To the last paint before the quiet time (-1: it did not settle), the
  // paints between the first and that one, and the share of the window they
  // covered (percent of its area, their bounding box).
  double SettledSeconds = -1;
  int PaintsAfterFirst = 0;
  double RepaintedPercent = 0;
  long SettledMinorFaults = 0;
  // Its private memory where the run stopped: proportional set size (its
  // own pages, and its share of the pages it shares) and private dirty pages.
  double PssMb = 0;
  double PrivateDirtyMb = 0;
  pid_t Pid = 0;
};

// A quiet time after a paint that no paint of the window follows: its
// window has settled. Under callgrind a start runs some fifty times slower,
// and one second of quiet there is some twenty milliseconds of the program's
// own time: its settling waits longer.
constexpr int kSettleQuietMs = 1000;
constexpr int kSettleQuietUnderCallgrindMs = 3000;

// A process's proportional set size and private dirty memory, in megabytes,
// from /proc (smaps_rollup, in kilobytes).
std::pair<double, double> PrivateMemory(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  double pss = 0;
  double dirty = 0;
  for (std::string line; std::getline(rollup, line);) {
    std::istringstream fields(line);
    std::string name;
    double kb = 0;
    fields >> name >> kb;
    if (name == "Pss:") pss = kb / 1024;
    if (name == "Private_Dirty:") dirty = kb / 1024;
  }
  return {pss, dirty};
}

// A process's own page faults so far (minor, major), from /proc.
std::pair<long, long> PageFaults(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // After the command's name in parentheses: state, ppid, pgrp, session,
  // tty_nr, tpgid, flags, minflt, cminflt, majflt.
  const std::size_t after = text.rfind(')');
  if (after == std::string::npos) return {0, 0};
  std::istringstream fields(text.substr(after + 1));
  std::string skip;
  long minor = 0;
  long childMinor = 0;
  long major = 0;
  for (int field = 0; field < 7; ++field) fields >> skip;
  fields >> minor >> childMinor >> major;
  return {minor, major};
}

// A program run under a tool (callgrind) is ended where the watch stops by a
// signal it leaves to its default action: it ends at once, running none of
// its own code, and the tool writes its counts as it ends. Ended by SIGTERM,
// it would run its closing, and it goes on past its first paint (to the tip
// of the day) while the bench reads its figures: the count would take in
// however much of that it ran before the bench, slower on a loaded machine,
// came to end it.
constexpr int kEndCountedRun = SIGUSR1;

// Starts a windowed program (Prefix: a tool that runs it, as valgrind) and
// ends it at its first paint with content: the first paint of its top-level
// window after its map and, when ReturnLine is given, after it has said so
// on its standard output (the main program's "file opened: ", so that the
// paint is of the window with its return); with SettleMs, at its settled
// window instead: once its window has had no paint for that long after it.
// Under a tool, the page faults and memory are not read (they are the tool's).
TWindowRun RunToFirstPaint(const std::vector<std::string>& arguments, double& peakMb,
                           const std::vector<std::string>& prefix = {}, const std::string& returnLine = {},
                           int settleMs = 0) {
  const bool counted = !prefix.empty();
  std::vector<std::string> command = prefix;
  command.insert(command.end(), arguments.begin(), arguments.end());
  TWindowRun run;
  const Clock::time_point started = Clock::now();
  int output = -1;
  const pid_t program = Start(command, &output);
  run.Pid = program;
  TWindowWatch::TWait wait;
  wait.Pid = program;
  wait.TimeoutMs = prefix.empty() ? kPaintWaitMs : kPaintWaitUnderCallgrindMs;
  wait.Output = output;
  wait.Line = returnLine;
  wait.SettleMs = settleMs;
  wait.OnMapped = [&] { run.MapSeconds = Seconds(started); };
  wait.OnPainted = [&] {
    run.PaintSeconds = Seconds(started);
    if (counted) {
      if (settleMs == 0) kill(program, kEndCountedRun);
      return;
    }
    std::tie(run.MinorFaults, run.MajorFaults) = PageFaults(program);
    if (settleMs == 0) std::tie(run.PssMb, run.PrivateDirtyMb) = PrivateMemory(program);
  };
  wait.OnSettled = [&] {
    if (counted) {
      kill(program, kEndCountedRun);
      return;
    }
    run.SettledMinorFaults = PageFaults(program).first;
    std::tie(run.PssMb, run.PrivateDirtyMb) = PrivateMemory(program);
  };
  const TWindowWatch::TSeen seen = Home().window.WaitForPaint(wait);
  run.ReturnOpenAtMap = seen.LineBeforeMap;
  if (seen.Settled) {
    run.SettledSeconds = std::chrono::duration<double>(seen.LastPaint - started).count();
    run.PaintsAfterFirst = seen.PaintsAfterFirst;
    run.RepaintedPercent = seen.RepaintedPercent;
  }
  kill(program, counted ? kEndCountedRun : SIGTERM);
  close(output);
  Wait(program, peakMb);
  return run;
}

// The main program: this build's, or the one START_BENCH_PROGRAM names (the
// program of another build, with its module beside it, measured by this
// bench: a before and after measured alike).
std::string Program() {
  const char* other = std::getenv("START_BENCH_PROGRAM");
  return other != nullptr && *other != 0 ? other : START_BENCH_PROGRAM;
}

// The main program started on a saved return, as a user opening it.
std::vector<std::string> ProgramWithReturn(const std::string& saved) { return {Program(), saved}; }

void SetCounter(benchmark::State& state, const char* name, double value) {
  state.counters[name] = benchmark::Counter(value, benchmark::Counter::kAvgThreads);
}

double Ratio(double value, double floor) { return floor > 0 ? value / floor : 0; }

// The main program started on a saved return, as a user opening it, and the
// minimal Qt window, each up to its first paint with content: the program's
// window painted after its return has opened, the minimal window's first
// paint after its map. Cold drops the program, the module and its language
// file from the page cache before each start; otherwise they are there from
// the run before. The minimal window runs beside the program in each
// repetition, before it in one and after it in the next, so that neither
// meets the machine warmed by the other more often. The time is the
// program's; floor_ms, vs_floor (time), peak_MB, floor_peak_MB,
// peak_vs_floor (peak resident memory up to that paint), minor_faults,
// major_faults, floor_minor_faults, floor_major_faults, faults_vs_floor
// (minor page faults at that paint) give both sides of the pair and their
// ratio. map_ms and floor_map_ms are their windows' maps (the program's
// window is blank, or half built, from its map to its paint);
// return_open_at_map is 1 when the program had opened its return by its map.
// Both go on to their settled windows (no paint for a second): settled_ms,
// floor_settled_ms and settled_vs_floor to the last paint before that quiet,
// paints_after_first and floor_paints_after_first the paints between the
// first and that one, repainted_pct the share of the program's window they
// covered, settled_minor_faults its page faults at the settled window; and
// their private memory there (pss_MB, floor_pss_MB, pss_vs_floor: the
// proportional set size; private_dirty_MB, floor_private_dirty_MB,
// private_dirty_vs_floor) beside their peak resident memory.
void RunProgramToFirstPaint(benchmark::State& state, bool cold) {
  const std::string& saved = SavedCouple();
  if (saved.empty()) {
    state.SkipWithError("the return to open cannot be saved");
    return;
  }
  setenv("FISCORA_TRACE_MODULES", "1", 1);
  const std::filesystem::path folder = std::filesystem::path(Program()).parent_path();
  double peakMb = 0;
  double floorMb = 0;
  TWindowRun floor;
  TWindowRun program;
  for (auto _ : state) {
    if (cold) {
      for (const char* file : {"Fiscora2003", "libRet2003.so", "Ret2003FRA.res"})
        DropFromPageCache((folder / file).string());
    }
    static int repetition = 0;
    const bool floorFirst = repetition++ % 2 == 0;
    if (floorFirst) floor = RunToFirstPaint({START_BENCH_WINDOW_FLOOR}, floorMb, {}, {}, kSettleQuietMs);
    program = RunToFirstPaint(ProgramWithReturn(saved), peakMb, {}, kReturnOpenedLine, kSettleQuietMs);
    EndUpdater();
    if (!floorFirst) floor = RunToFirstPaint({START_BENCH_WINDOW_FLOOR}, floorMb, {}, {}, kSettleQuietMs);
    if (floor.SettledSeconds < 0 || program.SettledSeconds < 0) {
      state.SkipWithError(
          "the program's window was not painted with its return, or the minimal window not at all, or one did not "
          "settle");
      break;
    }
    state.SetIterationTime(program.PaintSeconds);
  }
  SetCounter(state, "floor_ms", floor.PaintSeconds * 1000);
  SetCounter(state, "vs_floor", Ratio(program.PaintSeconds, floor.PaintSeconds));
  SetCounter(state, "peak_MB", peakMb);
  SetCounter(state, "floor_peak_MB", floorMb);
  SetCounter(state, "peak_vs_floor", Ratio(peakMb, floorMb));
  SetCounter(state, "minor_faults", static_cast<double>(program.MinorFaults));
  SetCounter(state, "major_faults", static_cast<double>(program.MajorFaults));
  SetCounter(state, "floor_minor_faults", static_cast<double>(floor.MinorFaults));
  SetCounter(state, "floor_major_faults", static_cast<double>(floor.MajorFaults));
  SetCounter(state, "faults_vs_floor",
             Ratio(static_cast<double>(program.MinorFaults), static_cast<double>(floor.MinorFaults)));
  SetCounter(state, "map_ms", program.MapSeconds * 1000);
  SetCounter(state, "floor_map_ms", floor.MapSeconds * 1000);
  SetCounter(state, "return_open_at_map", program.ReturnOpenAtMap ? 1 : 0);
  SetCounter(state, "settled_ms", program.SettledSeconds * 1000);
  SetCounter(state, "floor_settled_ms", floor.SettledSeconds * 1000);
  SetCounter(state, "settled_vs_floor", Ratio(program.SettledSeconds, floor.SettledSeconds));
  SetCounter(state, "paints_after_first", program.PaintsAfterFirst);
  SetCounter(state, "floor_paints_after_first", floor.PaintsAfterFirst);
  SetCounter(state, "repainted_pct", program.RepaintedPercent);
  SetCounter(state, "settled_minor_faults", static_cast<double>(program.SettledMinorFaults));
  SetCounter(state, "floor_settled_minor_faults", static_cast<double>(floor.SettledMinorFaults));
  SetCounter(state, "pss_MB", program.PssMb);
  SetCounter(state, "floor_pss_MB", floor.PssMb);
  SetCounter(state, "pss_vs_floor", Ratio(program.PssMb, floor.PssMb));
  SetCounter(state, "private_dirty_MB", program.PrivateDirtyMb);
  SetCounter(state, "floor_private_dirty_MB", floor.PrivateDirtyMb);
  SetCounter(state, "private_dirty_vs_floor", Ratio(program.PrivateDirtyMb, floor.PrivateDirtyMb));
  unsetenv("FISCORA_TRACE_MODULES");
}

// Instructions of one start, in millions, as valgrind's callgrind counts them:
// every thread's and the main thread's; the same on any machine that runs the
// same build with the same libraries. Zero when no first paint came.
struct TInstructions {
  double All = 0;
  double Main = 0;
  int PaintsAfterFirst = 0;  // to the settled window
};

// START_BENCH_PROFILES names a folder that keeps the profiles of every
// counted start (one callgrind file a thread), to be read with
// callgrind_annotate: where a start's instructions go.
const char* KeptProfiles() { return std::getenv("START_BENCH_PROFILES"); }

TInstructions CountedRun(const std::vector<std::string>& arguments, const std::string& returnLine, bool settle) {
  const std::filesystem::path folder = Home().home.Temp() / "callgrind";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  double valgrindMb = 0;  // valgrind's own memory, not the program's
  const TWindowRun run = RunToFirstPaint(arguments, valgrindMb,
                                         {START_BENCH_VALGRIND, "--tool=callgrind", "--separate-threads=yes",
                                          "--callgrind-out-file=" + (folder / "cg.%p").string()},
                                         returnLine, settle ? kSettleQuietUnderCallgrindMs : 0);
  TInstructions counted;
  if (run.PaintSeconds < 0 || (settle && run.SettledSeconds < 0)) return counted;
  counted.PaintsAfterFirst = run.PaintsAfterFirst;
  // One file a thread (cg.<pid>-<thread>), the main thread first (-01); each
  // names its count on its "summary:" line. A process the program forks (to
  // start another program) writes files of its own, which are not counted.
  const std::string own = "cg." + std::to_string(run.Pid) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.path().filename().string().starts_with(own)) continue;
    if (KeptProfiles())
      std::filesystem::copy_file(entry.path(), std::filesystem::path(KeptProfiles()) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      if (line.rfind("summary:", 0) != 0) continue;
      const double millions = std::stod(line.substr(std::strlen("summary:"))) / 1e6;
      counted.All += millions;
      if (entry.path().filename().string().ends_with("-01")) counted.Main = millions;
      break;
    }
  }
  return counted;
}

// The main program on the couple's return and the minimal window, each up
// to its first paint with content (the program's window painted with its
// return open), or with Settle to its settled window (the last paint before
// a quiet time, here some seconds, as callgrind slows the program: the count
// takes in the little the program runs in that quiet, as its update program
// started a few seconds after its first paint), under callgrind:
// instructions (M_instructions, all threads), main_M_instructions (the main
// thread), the floor's and their ratios; to the settled window also the
// paints after the first (paints_after_first, floor_paints_after_first). A
// few repetitions suffice: the counts vary by a fraction of a percent from
// run to run.
void CountInstructions(benchmark::State& state, bool settle) {
  const std::string& saved = SavedCouple();
  if (saved.empty()) {
    state.SkipWithError("the return to open cannot be saved");
    return;
  }
  if (std::strlen(START_BENCH_VALGRIND) == 0) {
    state.SkipWithError("valgrind is not installed");
    return;
  }
  // The program says on its standard output that the return is open.
  setenv("FISCORA_TRACE_MODULES", "1", 1);
  TInstructions program;
  TInstructions floor;
  for (auto _ : state) {
    const Clock::time_point started = Clock::now();
    floor = CountedRun({START_BENCH_WINDOW_FLOOR}, {}, settle);
    program = CountedRun(ProgramWithReturn(saved), kReturnOpenedLine, settle);
    EndUpdater();
    if (floor.All <= 0 || program.All <= 0) {
      state.SkipWithError(
          "under callgrind, the program's window was not painted with its return, or the minimal window not at all, "
          "or one did not settle");
      break;
    }
    state.SetIterationTime(Seconds(started));
  }
  SetCounter(state, "M_instructions", program.All);
  SetCounter(state, "main_M_instructions", program.Main);
  SetCounter(state, "floor_M_instructions", floor.All);
  SetCounter(state, "floor_main_M_instructions", floor.Main);
  SetCounter(state, "instructions_vs_floor", Ratio(program.All, floor.All));
  SetCounter(state, "main_vs_floor", Ratio(program.Main, floor.Main));
  if (settle) {
    SetCounter(state, "paints_after_first", program.PaintsAfterFirst);
    SetCounter(state, "floor_paints_after_first", floor.PaintsAfterFirst);
  }
  unsetenv("FISCORA_TRACE_MODULES");
}

void BM_ProgramToFirstPaintInstructions(benchmark::State& state) { CountInstructions(state, false); }
void BM_ProgramToSettledInstructions(benchmark::State& state) { CountInstructions(state, true); }

void BM_ProgramToFirstPaint(benchmark::State& state) { RunProgramToFirstPaint(state, false); }
void BM_ProgramToFirstPaintCold(benchmark::State& state) { RunProgramToFirstPaint(state, true); }

// The spread beside the median, mean and deviation of the aggregates.
double Smallest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
double Largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }
void WithSpread(benchmark::internal::Benchmark* windowCase) {
  windowCase->ComputeStatistics("min", Smallest)->ComputeStatistics("max", Largest);
}

}  // namespace

// One start an iteration, many repetitions: the median is over single runs.
BENCHMARK(BM_RetcalcEmptyReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);
BENCHMARK(BM_RetcalcCoupleReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);
// Forty-one: the machines this runs on are noisy, and a ratio a few percent
// from its aim needs the median of many pairs.
BENCHMARK(BM_ProgramToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(41)
    ->Apply(WithSpread);
BENCHMARK(BM_ProgramToFirstPaintCold)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->Apply(WithSpread);
BENCHMARK(BM_ProgramToFirstPaintInstructions)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->Apply(WithSpread);
BENCHMARK(BM_ProgramToSettledInstructions)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->Apply(WithSpread);
