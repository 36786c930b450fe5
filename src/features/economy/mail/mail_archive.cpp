/*
 * Keeps the player's sent letters in one small file per character and reads them back.
 * ArchiveSentMail loads the present file through ReadMailArchive, appends the new letter, drops
 * the oldest one beyond the limit and writes everything again. Titles and bodies stay parallel by
 * index, oldest first. Bodies pass through here already scrambled: neither reading nor writing
 * calls ScrambleMailText, so the callers must apply it.
 */
#include "features/economy/mail/mail_archive.h"

#include <algorithm>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/text_format.h"

namespace mail_archive_detail {

// The scrambler's key: the mask of position p is p * kMultiplier mod kModulus.
constexpr uint32_t kScrambleMultiplier = 37;
// Being below 256, it keeps each mask within one byte: position 7 gives 259 mod 251 = 8.
constexpr uint32_t kScrambleModulus = 251;

// The length must fit the leading byte, so text beyond 255 bytes is cut: 300 bytes are stored as
// length 255 and the first 255 bytes. The cut counts bytes, not characters.
std::string ArchiveBlock(const std::string& Text) {
  std::string block(kMailArchiveBlock, '\0');
  const size_t length = std::min(Text.size(), kMailArchiveBlock - 1);
  block[0] = static_cast<char>(length);
  block.replace(1, length, Text, 0, length);
  return block;
}

// The length byte is at most 255, so the text cannot run past its own 256-byte block; the caller
// makes sure the block lies wholly inside File.
std::string ArchiveBlockText(const std::string& File, size_t At) {
  const size_t length = static_cast<uint8_t>(File[At]);
  return File.substr(At + 1, length);
}

}  // namespace mail_archive_detail

using namespace mail_archive_detail;

// The precision pads with zeros: id 42 becomes 0000000042.
std::string MailArchivePath(int32_t OwnId) {
  return DataRoot + "prlfile\\zr" + vd::Format("%.10d", OwnId) + "_mail.lst";
}

std::string OldMailArchivePath(int32_t OwnId) {
  return DataRoot + "prlfile\\zr" + vd::Format("%.11d", OwnId) + "_mail.lst";
}

std::string ScrambleMailText(const std::string& Text) {
  std::string out = Text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto mask = static_cast<uint8_t>((static_cast<uint32_t>(i + 1) * kScrambleMultiplier) % kScrambleModulus);
    out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ mask);
  }
  return out;
}

// Out is assigned only on Read; with Missing or Refused it keeps what it had.
TMailArchiveRead ReadMailArchive(int32_t OwnId, TMailArchive& Out) {
  const std::string path = MailArchivePath(OwnId);
  if (!platform::FileExists(path)) return TMailArchiveRead::Missing;
  std::string file;
  if (!platform::ReadFile(path, file)) {
    WriteErrorLog("mail archive: cannot read " + path);
    return TMailArchiveRead::Refused;
  }
  if (file.size() < 2) {
    WriteErrorLog("mail archive: no count in " + path);
    return TMailArchiveRead::Refused;
  }
  // Low byte first: bytes 0x0A 0x00 mean 10 letters.
  const size_t count = static_cast<uint8_t>(file[0]) | static_cast<size_t>(static_cast<uint8_t>(file[1])) << 8;
  // Counts the whole entries after the two count bytes. Three letters need 2 + 3 * 512 = 1538
  // bytes; a file of 1537 holds two whole entries and is refused. Extra bytes at the end are
  // ignored.
  if ((file.size() - 2) / kMailArchiveEntry < count) {
    WriteErrorLog("mail archive: " + std::to_string(count) + " letters do not fit " + path);
    return TMailArchiveRead::Refused;
  }
  // With a count of 13, reading starts at entry 3 and takes 3 to 12.
  const size_t first = count > kMailArchiveLetters ? count - kMailArchiveLetters : 0;
  TMailArchive read;
  for (size_t k = first; k < count; ++k) {
    const size_t at = 2 + kMailArchiveEntry * k;
    read.Titles.push_back(ArchiveBlockText(file, at));
    read.Bodies.push_back(ArchiveBlockText(file, at + kMailArchiveBlock));
  }
  Out = std::move(read);
  return TMailArchiveRead::Read;
}

bool ArchiveSentMail(int32_t OwnId, const std::string& Title, const std::string& ScrambledBody) {
  const std::string old = OldMailArchivePath(OwnId);
  // A failed delete is logged and does not stop the new letter from being stored.
  if (platform::FileExists(old) && !platform::DeleteFile(old)) WriteErrorLog("mail archive: cannot delete " + old);
  TMailArchive archive;
  if (ReadMailArchive(OwnId, archive) == TMailArchiveRead::Refused) archive = TMailArchive{};
  archive.Titles.push_back(Title);
  archive.Bodies.push_back(ScrambledBody);
  // One erase is enough: reading returns at most ten letters, so there are at most eleven here.
  // Both lists lose the same index to stay parallel.
  if (archive.Titles.size() > kMailArchiveLetters) {
    archive.Titles.erase(archive.Titles.begin());
    archive.Bodies.erase(archive.Bodies.begin());
  }
  const size_t count = archive.Titles.size();
  std::string file;
  file.push_back(static_cast<char>(count & 0xFF));
  file.push_back(static_cast<char>(count >> 8));
  for (size_t k = 0; k < count; ++k) file += ArchiveBlock(archive.Titles[k]) + ArchiveBlock(archive.Bodies[k]);
  const std::string path = MailArchivePath(OwnId);
  if (!platform::DirectoryExists(DataRoot + "prlfile")) platform::CreateDirectory(DataRoot + "prlfile");
  if (platform::WriteFileAtomic(path, file, true)) return true;
  WriteErrorLog("mail archive: cannot write " + path);
  return false;
}
