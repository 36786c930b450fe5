#pragma once
// The global allocator of this test program: every block freed through
// operator delete is searched for a secret first, while a search is armed.
// It replaces operator new and delete in this one executable only, so that
// the tests here can show that no freed block still holds a password.
#include <cstddef>
#include <string>
#include <vector>

namespace vdtest::scan {

// Starts counting the freed blocks that hold any of the secrets (at most
// four, of at most 64 bytes each).
void Arm(const std::vector<std::string>& secrets);
// Stops the search; the counts stay readable.
void Disarm();
// Freed blocks that held the secret, and all blocks searched, since Arm.
int Hits();
size_t Searched();

// Arms the search for its lifetime. Build the list before: its own copies
// of the secrets must not be freed while the search is armed.
class Armed {
 public:
  explicit Armed(const std::vector<std::string>& secrets) { Arm(secrets); }
  ~Armed() { Disarm(); }
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
};

}  // namespace vdtest::scan
