#pragma once
// The local archive of the last letters the player sent, one file per
// character under prlfile: a 16-bit count, then per letter a 256-byte title
// block and a 256-byte body block (a length byte and the text, zero padding).
// Titles are kept as sent; bodies scrambled.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kMailArchiveLetters = 10;
inline constexpr size_t kMailArchiveBlock = 256;
inline constexpr size_t kMailArchiveEntry = 2 * kMailArchiveBlock;

struct TMailArchive {
  std::vector<std::string> Titles;
  std::vector<std::string> Bodies;  // scrambled, as stored
};

enum class TMailArchiveRead { Missing, Read, Refused };

// "prlfile\zr" + the id in ten digits (eleven for the older name) + "_mail.lst"
// under the data root.
std::string MailArchivePath(int32_t OwnId);
std::string OldMailArchivePath(int32_t OwnId);

// Each byte XORed with a mask of its 1-based position; applying it twice
// gives the text back.
std::string ScrambleMailText(const std::string& Text);

// Reads the file as outside input: a count larger than the file holds is
// refused (nothing read); above ten letters, the newest ten are kept.
TMailArchiveRead ReadMailArchive(int32_t OwnId, TMailArchive& Out);
// Appends a letter (the title as sent, the body scrambled), drops the oldest
// beyond ten and writes the file anew (temporary file and rename, readable by
// the owner alone). A file that cannot be read is replaced. Deletes a file of
// the older name first.
bool ArchiveSentMail(int32_t OwnId, const std::string& Title, const std::string& ScrambledBody);
