#pragma once
// The data files of the growth windows: a 16-bit word that is not read, a
// 16-bit record count, then the records of a fixed size.
#include <string>
#include <vector>

// The records of the file under the data root (Name as "dat\\x.dat"); none
// when the file is missing. A file cut short keeps its whole records and
// logs the shortfall.
std::vector<std::string> ReadFixedRecords(const std::string& Name, size_t RecordSize);
