#pragma once
// The log of the exceptions that end a frame or one input event. The main
// loop goes on after each; the error log receives the first fault of each
// kind with its text and then only how often it came again (at the 10th,
// 100th, 1,000th … time), so a fault that repeats every frame cannot flood
// the log.
#include <cstdint>
#include <exception>
#include <map>
#include <string>

class TFaultLog {
 public:
  // Where: what the fault ended ("frame", "input event", "socket events").
  // Error: the exception, nullptr for one that is no std::exception.
  void Note(const std::string& Where, const std::exception* Error);
  // How often faults of that kind ended something so far.
  uint64_t Count(const std::string& Where, const std::exception* Error) const;

  // Kinds remembered one by one; later new kinds are counted together.
  static constexpr size_t kMaxKinds = 64;

 private:
  std::string KeyOf(const std::string& Where, const std::exception* Error) const;
  std::map<std::string, uint64_t> FCounts;
};
