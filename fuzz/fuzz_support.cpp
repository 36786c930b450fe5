/*
 * Cuts an input into fields and files and holds the process-wide set-up they feed. Parts moves one
 * cursor forward, so the order of reads decides which bytes a field gets. Writing a scratch file
 * goes through Scratch(), whose first call also sets both data roots, so code reading those must
 * run after it.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <memory>

#include "base/data_root.h"
#include "platform/files.h"
#include "support/archive_writer.h"

namespace vdfuzz {

uint8_t Parts::Byte() {
  return AtEnd() ? 0 : static_cast<uint8_t>(data_[pos_++]);
}

std::string Parts::Next() {
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= uint32_t{Byte()} << (8 * i);
  // For the bytes 02 00 00 00 41, n is 2 but one byte is left, so take is 1 and the part is "A".
  const size_t take = std::min<size_t>(n, data_.size() - std::min(pos_, data_.size()));
  std::string out(data_.substr(std::min(pos_, data_.size()), take));
  pos_ += take;
  return out;
}

std::string Parts::Rest() {
  std::string out(data_.substr(std::min(pos_, data_.size())));
  pos_ = data_.size();
  return out;
}

std::string JoinParts(const std::vector<std::string>& Parts, std::string_view Leading) {
  std::string out(Leading);
  for (const std::string& p : Parts) {
    const auto n = static_cast<uint32_t>(p.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(n >> (8 * i)));
    out += p;
  }
  return out;
}

platform::HeadlessHost& Host() {
  static platform::ScopedHeadlessHost host;
  return *host;
}

const vdtest::TempDir& Scratch() {
  static std::unique_ptr<vdtest::TempDir> dir = [] {
    auto d = std::make_unique<vdtest::TempDir>(false);
    DataRoot = d->Path();
    ProgramRoot = d->Path();
    return d;
  }();
  return *dir;
}

void WriteScratchFile(const std::string& GamePath, const std::string& Bytes) {
  Scratch().WriteFile(GamePath, Bytes);
}

Tvr_MrgFile& OneEntryArchive(const std::string& Entry) {
  static std::unique_ptr<Tvr_MrgFile> archive;
  // The previous archive is destroyed before its file is rewritten, so a reference from an earlier
  // call dangles from here.
  archive.reset();
  WriteScratchFile("fuzz\\entry.mrg", vdtest::ArchiveWriter().Add("e", Entry).Build());
  archive = std::make_unique<Tvr_MrgFile>("fuzz\\entry.mrg");
  return *archive;
}

InScratchFolder::InScratchFolder() : previous_(platform::CurrentDirectory()) {
  platform::SetCurrentDirectory(Scratch().Path());
}

InScratchFolder::~InScratchFolder() {
  platform::SetCurrentDirectory(previous_);
}

KeepWorkingFolder::KeepWorkingFolder() : previous_(platform::CurrentDirectory()) {}

// Runs during unwinding too, which restores the folder when a set-up throws.
KeepWorkingFolder::~KeepWorkingFolder() {
  platform::SetCurrentDirectory(previous_);
}

}  // namespace vdfuzz
