#include "platform/browser.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {

bool IsLaunchableUrl(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || std::string_view(url).substr(0, kScheme.size()) != kScheme) return false;
  for (char c : url) {
    const auto b = static_cast<unsigned char>(c);
    // Blanks, controls, quotes and anything beyond ASCII have no business in
    // the fixed addresses this is used for.
    if (b <= 0x20 || b >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  return true;
}

bool LaunchBrowser(const std::string& url) {
  if (!IsLaunchableUrl(url)) return false;
  // Everything the children need is made before the fork: after it only
  // async-signal-safe calls run.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child < 0) {
    if (devNull >= 0) ::close(devNull);
    return false;
  }
  if (child == 0) {
    // The middle process only starts the opener and ends, so the opener is
    // adopted by init and the game never has to reap it.
    const pid_t opener = ::fork();
    if (opener == 0) {
      ::setsid();
      if (devNull >= 0) {
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
      }
      ::execvp(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
  }
  if (devNull >= 0) ::close(devNull);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
