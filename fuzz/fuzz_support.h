#pragma once
// What the fuzz targets share with one another and with the seed generator.
//
// Inputs that carry several files or fields are cut into parts: each part is
// a 32-bit little-endian length and that many bytes. A length beyond the
// input takes what is left, a missing part is empty, so every byte string is
// some input. The seed generator writes its fixtures in the same form.
//
// A target runs in one process for many inputs: the set-up it needs (the
// headless host, a scratch folder as DataRoot and ProgramRoot) is made once,
// on first use, and the working folder is left where libFuzzer found it, so
// that corpus and artifact paths given relative to it keep working.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_host.h"
#include "resources/mrg_file.h"
#include "support/temp_dir.h"

namespace vdfuzz {

class Parts {
 public:
  Parts(const uint8_t* Data, size_t Size) : data_(reinterpret_cast<const char*>(Data), Size) {}

  bool AtEnd() const { return pos_ >= data_.size(); }
  // The next byte alone; 0 past the end.
  uint8_t Byte();
  // The next part.
  std::string Next();
  // Everything not read yet.
  std::string Rest();

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// Bytes that Parts reads back as these parts, after the given leading bytes.
std::string JoinParts(const std::vector<std::string>& Parts, std::string_view Leading = {});

// The process's headless host (made on first use).
platform::HeadlessHost& Host();
// The process's scratch folder; DataRoot and ProgramRoot point at it.
const vdtest::TempDir& Scratch();

// Writes Bytes as the scratch folder's file GamePath (a data path such as
// "pic\\menu.mrg").
void WriteScratchFile(const std::string& GamePath, const std::string& Bytes);
// An archive of the scratch folder holding one entry named "e" with the bytes
// Entry, opened.
Tvr_MrgFile& OneEntryArchive(const std::string& Entry);

// Makes the scratch folder the working folder while it lives, for readers
// that open paths relative to it.
class InScratchFolder {
 public:
  InScratchFolder();
  ~InScratchFolder();
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  std::string previous_;
};

// Keeps the working folder across a set-up that changes it (the test worlds
// make their folder the working folder).
class KeepWorkingFolder {
 public:
  KeepWorkingFolder();
  ~KeepWorkingFolder();
  KeepWorkingFolder(const KeepWorkingFolder&) = delete;
  KeepWorkingFolder& operator=(const KeepWorkingFolder&) = delete;

 private:
  std::string previous_;
};

}  // namespace vdfuzz
