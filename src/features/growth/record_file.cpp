/*
 * Turns a file into a list of equal-sized byte strings, taking no more than the header counts and
 * no more than the file wholly holds.
 */
#include "features/growth/record_file.h"

#include <cstdint>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"

std::vector<std::string> ReadFixedRecords(const std::string& Name, size_t RecordSize) {
  std::vector<std::string> records;
  std::string bytes;
  if (!platform::ReadFile(DataRoot + Name, bytes)) return records;
  if (bytes.size() < 4 || RecordSize == 0) {
    WriteErrorLog(Name + ": no record count");
    return records;
  }
  // Low byte first: 2C 01 gives 300. The unsigned casts keep bytes from 80 up from sign-extending
  // into the count.
  const size_t count = static_cast<uint8_t>(bytes[2]) | static_cast<size_t>(static_cast<uint8_t>(bytes[3])) << 8;
  const size_t whole = (bytes.size() - 4) / RecordSize;
  if (whole < count) WriteErrorLog(Name + ": " + std::to_string(count - whole) + " records missing");
  for (size_t i = 0; i < count && i < whole; ++i) records.push_back(bytes.substr(4 + i * RecordSize, RecordSize));
  return records;
}
