// The demo behind ./run.sh without options: writes a small installation,
// serves the loopback gateway on 127.0.0.1 and runs the client against both.
//
//   vardelin_demo CLIENT ROOT
//
// The client is copied into ROOT/zudiz (it finds its data from its own
// folder) and started with the launcher's options and a demo account, which
// the login form shows until OK is pressed. The gateway then serves the demo
// world (support/demo_world.h): a new character enters map 1000, where two
// other players walk about and answer the chat. The demo ends with the
// client's exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/login_replies.h"
#include "support/test_gateway.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CLIENT ROOT\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(fs::absolute(argv[2]).string());
#ifdef VARDELIN_DEMO_FONT_DIR
  // Glyphs drawn from the machine's CJK font at build time; the window
  // pictures are labelled with them.
  vdtest::WriteDemoLook(demo, VARDELIN_DEMO_FONT_DIR);
#else
  vdtest::WriteDemoLook(demo, "");
#endif
  std::string program = demo.ProgramDir + "vardelin";
  fs::copy_file(argv[1], program, fs::copy_options::overwrite_existing);

  vdtest::TestGateway gateway(200);
  std::string port = std::to_string(gateway.Port());
  std::printf("demo: data in %s, gateway on 127.0.0.1:%s\n", demo.Root.c_str(), port.c_str());
  std::fflush(stdout);

  pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    std::vector<std::string> args = {program, "-r",       kLauncherTag, "-gwsip",    "127.0.0.1", "-gwsport",
                                     port,    "-account", "demo",       "-password", "demo12"};
    std::vector<char*> argvChild;
    for (std::string& a : args) argvChild.push_back(a.data());
    argvChild.push_back(nullptr);
    ::execv(program.c_str(), argvChild.data());
    std::perror("demo: cannot start the client");
    ::_exit(127);
  }

  vdtest::DemoWorldServer world(gateway);
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (!gateway.HasClient()) {
      if (gateway.Accept()) std::printf("demo: the client connected\n");
      continue;
    }
    if (std::optional<vdtest::DecodedRequest> req = gateway.NextRequest()) world.OnRequest(*req);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    world.Tick(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    for (const std::string& line : world.TakeEvents()) std::printf("demo: %s\n", line.c_str());
    std::fflush(stdout);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
