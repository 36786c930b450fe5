#pragma once
// The list window tests run in the shared world of the list windows.
#include <gtest/gtest.h>

#include <string>

#include "support/list_window_world.h"

namespace vdtest {

class ListWindowTest : public ::testing::Test, public ListWindowWorld {};

// Blanks.
inline std::string Sp(size_t n) {
  return std::string(n, ' ');
}

}  // namespace vdtest
