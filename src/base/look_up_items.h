#pragma once
// The look-up history of the auction query: "LookUpItem.txt" in the
// character files' folder, one item name a line, the newest first. The
// auction query writes it; the query and the prompt's suggestions read it.
#include <cstddef>
#include <string>
#include <vector>

// A line of the history holds at most this many bytes.
constexpr size_t kLookUpLineBytes = 30;

std::string LookUpItemPath();
// The lines of the history, each cut at kLookUpLineBytes without splitting
// a double-byte character; none when the file is missing or unreadable.
std::vector<std::string> ReadLookUpItems();
