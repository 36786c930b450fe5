#pragma once
// A file opened for reading at any position, shared with other readers and
// writers. Archives keep one open for as long as they live.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;

  // Opens a game path (resolved like every data path). False when the file
  // is missing, is a folder or cannot be read.
  bool Open(std::string_view gamePath);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Size in bytes at the moment of the call; -1 when not open.
  int64_t Size() const;
  // Reads up to count bytes at position; returns the bytes read (fewer at the
  // end of the file), or -1 on an error.
  int64_t ReadAt(int64_t position, void* buffer, int64_t count) const;

 private:
  int fd_ = -1;
};

}  // namespace platform
