// Start-up to the login frame, wall time, in a new process each time: the
// process is created, loads its libraries, runs its static set-up, then goes
// the client's way on the demo installation (the real SDL host with SDL's
// dummy drivers, the unit start-up with its logs, the main form's creation,
// the intro frame, a key press, the first frame of the login stage). The
// parent times from just before it starts the process to the moment the
// child presents that frame; the child ends there without its shut-down.
//
// Beside it, for scale: a new process of the same program that ends as soon
// as its main begins (process creation, libraries, static set-up).
//
// Goal: the login frame within 600 ms of wall time on an idle core. The
// logs' files are made at least 100 ms apart while the start-up goes on. The child notes when
// each step ends and the report splits the time: libraries (process and
// static set-up until main), logs (the unit's start-up: the first log's file),
// tables (the main form's creation until the display opens), display (the
// display, surfaces, caches and stage controller until the creation ends)
// and frames (the intro frame, the key, the first frame of the login stage).
//
// To profile the child alone: bench_startup --write-demo ROOT, then
// bench_startup --startup-child ROOT/zudiz/ under the profiler.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/game_message_sink.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/sdl_host.h"
#include "screen_memcpy.h"
#include "support/demo_data.h"
#include "support/login_replies.h"
#include "support/temp_dir.h"
#include "tools/form3.h"
#include "tools/form4.h"

extern char** environ;

namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The steps of the start-up in the order they end, as the child reports them.
constexpr const char* kStartUpSteps[] = {"libraries", "logs", "tables", "display", "frames"};
constexpr int kStartUpStepCount = 5;
constexpr double kStartUpGoalMs = 600;

// The child's mark of a step's end (steady clock, shared with the parent).
void MarkStep(const char* step) {
  std::printf("step %s %lld\n", step, static_cast<long long>(NowNs()));
}

// The SDL host, with one key pressed once the intro is shown and the first
// frame of the login stage noted.
class StartUpHost : public platform::Host {
 public:
  explicit StartUpHost(platform::Host& inner) : inner_(inner) {}
  uint64_t MonotonicMs() override { return inner_.MonotonicMs(); }
  platform::LocalTime Now() override { return inner_.Now(); }
  void SleepUntil(uint64_t ms) override { inner_.SleepUntil(ms); }
  bool OpenDisplay(bool fullScreen) override {
    if (!displayOpened_) MarkStep("tables");
    displayOpened_ = true;
    return inner_.OpenDisplay(fullScreen);
  }
  void CloseDisplay() override { inner_.CloseDisplay(); }
  void SetCaption(const std::string& gbk) override { inner_.SetCaption(gbk); }
  void Present(const uint16_t* pixels, int pitch) override {
    inner_.Present(pixels, pitch);
    ++presented_;
    if (vr_StageCtrl && vr_StageCtrl->Stage == 1 && loginAt_ == 0) loginAt_ = NowNs();
  }
  int DisplayBitsPerPixel() override { return inner_.DisplayBitsPerPixel(); }
  uint32_t DisplayRedMask() override { return inner_.DisplayRedMask(); }
  bool PollInput(platform::InputEvent& ev) override {
    if (presented_ > 0 && !keyed_) {
      keyed_ = true;
      ev = platform::InputEvent{};
      ev.kind = platform::InputKind::KeyDown;
      ev.key = 13;
      return true;
    }
    return inner_.PollInput(ev);
  }
  platform::MsgResult MessageBox(const std::string& text, const std::string& caption,
                                 platform::MsgButtons buttons) override {
    std::fprintf(stderr, "start-up: message box: %s\n", text.c_str());
    return inner_.MessageBox(text, caption, buttons);
  }
  std::string ClipboardText() override { return inner_.ClipboardText(); }
  void SetClipboardText(const std::string& gbk) override { inner_.SetClipboardText(gbk); }
  void SetSystemCursorVisible(bool visible) override { inner_.SetSystemCursorVisible(visible); }
  bool SystemCursorVisible() override { return inner_.SystemCursorVisible(); }

  int64_t LoginFrameAt() const { return loginAt_; }

 private:
  platform::Host& inner_;
  int presented_ = 0;
  bool keyed_ = false;
  bool displayOpened_ = false;
  int64_t loginAt_ = 0;
};

// The child: the steps of the client's entry (RunGame) on the demo
// installation at ProgramDir; prints the time of the login frame.
int StartUpChild(const std::string& programDir) {
  MarkStep("libraries");
  std::vector<std::string> args = {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "1"};
  InstallGameMessageSink();
  platform::SetCurrentDirectory(programDir);
  InitDataRoots(programDir);
  MoveOldDataFolders();
  platform::SdlHost sdl;
  StartUpHost host(sdl);
  platform::SetHost(&host);
  DetectGBLocale();
  InitSettings();
  UnitStartUp();
  MarkStep("logs");
  TForm1 form(programDir);
  if (!form.FormCreate(args)) return 1;
  MarkStep("display");
  Form3 = new TForm3();
  Form4 = new TForm4();
  platform::FrameTimer timer(20);
  timer.Start();
  for (int frame = 0; frame < 500 && !platform::QuitRequested(); ++frame) {
    form.RunOnce();
    CreateDueLogs();
    if (host.LoginFrameAt() != 0) {
      std::printf("step frames %lld\n", static_cast<long long>(host.LoginFrameAt()));
      std::printf("login %lld\n", static_cast<long long>(host.LoginFrameAt()));
      std::fflush(stdout);
      // The shut-down is not part of the start-up.
      std::_Exit(0);
    }
    timer.Wait();
  }
  return 2;
}

struct Demo {
  Demo() : dir(true) {
    demo = vdtest::WriteDemoInstallation(dir.Path());
    vdtest::WriteLoginStagePictures(demo.DataDir);
  }
  vdtest::TempDir dir;
  vdtest::DemoInstallation demo;
};

std::string SelfPath() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// Starts this program with Args and returns the wall time until the child's
// "login" line (or its end when Marked is false), in seconds; < 0 on failure.
// Steps (when given) receives the milliseconds of each step of the child.
double TimeChild(const std::vector<std::string>& Args, bool Marked, double* Steps = nullptr) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string self = SelfPath();
  std::vector<std::string> all = {self};
  all.insert(all.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int64_t start = NowNs();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const int64_t end = NowNs();
  if (!Marked) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? (end - start) / 1e9 : -1;
  long long at = -1;
  int64_t before = start;
  for (size_t pos = 0; pos < out.size();) {
    size_t eol = out.find('\n', pos);
    if (eol == std::string::npos) eol = out.size();
    const std::string line = out.substr(pos, eol - pos);
    pos = eol + 1;
    char step[32];
    long long t = 0;
    if (std::sscanf(line.c_str(), "login %lld", &t) == 1) at = t;
    if (Steps && std::sscanf(line.c_str(), "step %31s %lld", step, &t) == 2) {
      for (int i = 0; i < kStartUpStepCount; ++i)
        if (std::strcmp(step, kStartUpSteps[i]) == 0) Steps[i] = (t - before) / 1e6;
      before = t;
    }
  }
  if (at < 0) return -1;
  return (at - start) / 1e9;
}

void BM_StartToLoginFrame(benchmark::State& state) {
  static Demo demo;
  double best = 0, bestSteps[kStartUpStepCount] = {};
  for (auto _ : state) {
    double steps[kStartUpStepCount] = {};
    const double seconds = TimeChild({"--startup-child", demo.demo.ProgramDir}, true, steps);
    if (seconds < 0) {
      state.SkipWithError("the client did not reach the login frame");
      break;
    }
    state.SetIterationTime(seconds);
    if (best == 0 || seconds < best) {
      best = seconds;
      std::copy(steps, steps + kStartUpStepCount, bestSteps);
    }
  }
  // Where the time of the fastest start went, beside the goal.
  std::string split;
  for (int i = 0; i < kStartUpStepCount; ++i) {
    state.counters[std::string("ms_") + kStartUpSteps[i]] = bestSteps[i];
    split += std::string(i ? ", " : "") + kStartUpSteps[i] + " " + std::to_string(static_cast<int>(bestSteps[i] + 0.5));
  }
  std::fprintf(stderr, "start-up: login frame after %.0f ms (goal %.0f ms: %s); %s ms\n", best * 1e3, kStartUpGoalMs,
               best * 1e3 <= kStartUpGoalMs ? "met" : "NOT MET", split.c_str());
}
// The fastest repetition is the figure judged: the start on an idle core.
double FastestOf(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
BENCHMARK(BM_StartToLoginFrame)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", FastestOf);

void BM_StartEmptyProcess(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = TimeChild({"--empty-child"}, false);
    if (seconds < 0) {
      state.SkipWithError("the process did not end cleanly");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartEmptyProcess)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", FastestOf);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--empty-child") == 0) return 0;
  // For a profiler: --write-demo ROOT, then --startup-child ROOT/zudiz/ alone.
  if (argc >= 3 && std::strcmp(argv[1], "--write-demo") == 0) {
    vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(argv[2]);
    vdtest::WriteLoginStagePictures(demo.DataDir);
    std::printf("%s\n", demo.ProgramDir.c_str());
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--startup-child") == 0) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return StartUpChild(argv[2]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
