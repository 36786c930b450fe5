// Start-up of the real client to the login frame, wall time, in a new process
// each time, started as scripts/startup_time.sh starts it: the release client
// of this build is copied into a demo installation (written as the demo tool
// writes it) and run from there with the launcher's options, SDL's dummy
// video and audio drivers and VARDELIN_EXIT_AFTER_LOGIN_FRAME=1, which makes
// it press Enter on the intro as a player would and end right after showing
// the first frame of the login stage. Each run starts without the logs'
// folder, as the script's runs do. The time runs from just before the process
// is started to its end, and a run counts only when the client printed that
// it presented the login frame.
//
// Beside it, for scale: a new process of this benchmark program (which links
// the same libraries as the client) that ends as soon as its main begins:
// process creation, libraries and static set-up.
//
// Goal: the login frame within 600 ms of wall time on an idle core.
//
// To profile the client's start alone: bench_startup --write-demo ROOT, then
// run ROOT/zudiz/vardelin as above under the profiler.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "screen_memcpy.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

// The client's own report that it showed the login frame.
constexpr const char* kLoginFrameLine = "login frame presented\n";

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string SelfPath() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// The demo installation with its look (glyphs drawn from the machine's font
// when the build made them) and the release client copied into its program
// folder.
vdtest::DemoInstallation WriteDemoWithClient(const std::string& Root) {
  vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(Root);
#ifdef VARDELIN_DEMO_FONT_DIR
  vdtest::WriteDemoLook(demo, VARDELIN_DEMO_FONT_DIR);
#else
  vdtest::WriteDemoLook(demo, "");
#endif
  std::filesystem::copy_file(VARDELIN_CLIENT_PATH, demo.ProgramDir + "vardelin",
                             std::filesystem::copy_options::overwrite_existing);
  return demo;
}

struct Demo {
  Demo() : dir(false), demo(WriteDemoWithClient(dir.Path())) {}
  vdtest::TempDir dir;
  vdtest::DemoInstallation demo;
};

// Starts Program with Args and the extra environment entries, its standard
// output read back (standard error dropped); the wall time from just before
// the start to its end, in seconds, or < 0 when it could not start or did not
// end with status 0. Out receives what it printed.
double TimeProcess(const std::string& Program, const std::vector<std::string>& Args,
                   const std::vector<std::string>& Environment, std::string& Out) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all = {Program};
  all.insert(all.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The caller's environment with the given entries in front (they win).
  std::vector<std::string> env = Environment;
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  const int64_t start = NowNs();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, Program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  Out.clear();
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) Out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const int64_t end = NowNs();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? (end - start) / 1e9 : -1;
}

void BM_StartToLoginFrame(benchmark::State& state) {
  static Demo demo;
  const std::string program = demo.demo.ProgramDir + "vardelin";
  const std::vector<std::string> args = {"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "1"};
  const std::vector<std::string> env = {"VARDELIN_EXIT_AFTER_LOGIN_FRAME=1", "SDL_VIDEODRIVER=dummy",
                                        "SDL_AUDIODRIVER=dummy"};
  double best = 0;
  std::string out;
  for (auto _ : state) {
    std::error_code ignored;
    std::filesystem::remove_all(demo.demo.ProgramDir + "log", ignored);
    const double seconds = TimeProcess(program, args, env, out);
    if (seconds < 0 || out != kLoginFrameLine) {
      state.SkipWithError("the client did not reach the login frame");
      break;
    }
    state.SetIterationTime(seconds);
    if (best == 0 || seconds < best) best = seconds;
  }
  if (best > 0)
    std::fprintf(stderr, "start-up: the client showed the login frame and ended after %.0f ms (goal 600 ms: %s)\n",
                 best * 1e3, best <= 0.6 ? "met" : "NOT MET");
}
// The fastest repetition is the figure judged: the start on an idle core.
BENCHMARK(BM_StartToLoginFrame)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Apply(benchfastest::WithFastest);

void BM_StartEmptyProcess(benchmark::State& state) {
  const std::string self = SelfPath();
  std::string out;
  for (auto _ : state) {
    const double seconds = TimeProcess(self, {"--empty-child"}, {}, out);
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
    ->Apply(benchfastest::WithFastest);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--empty-child") == 0) return 0;
  // For a profiler: --write-demo ROOT, then ROOT/zudiz/vardelin alone.
  if (argc >= 3 && std::strcmp(argv[1], "--write-demo") == 0) {
    const vdtest::DemoInstallation demo = WriteDemoWithClient(std::filesystem::absolute(argv[2]).string());
    std::printf("%svardelin\n", demo.ProgramDir.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
