// The local archive of sent letters: the scrambler, reading files of every
// count as outside input, and writing with the oldest letter dropped.
#include "features/economy/mail/mail_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "base/data_root.h"
#include "support/mail_fixtures.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"

namespace mail_archive_test {

using Strings = std::vector<std::string>;
using Letters = std::vector<std::pair<std::string, std::string>>;
constexpr int32_t kArchiveOwner = 500;
// The owner number is padded to ten digits. The form under test builds its path with backslashes,
// yet both spellings must reach the same file.
const char* const kArchiveName = "prlfile/zr0000000500_mail.lst";

// Title and body carry the same number, so a list shows which letters survived: (2, 10) gives t2
// to t11.
Letters NumberedLetters(int First, int Count) {
  Letters letters;
  for (int i = First; i < First + Count; ++i) letters.emplace_back("t" + std::to_string(i), "b" + std::to_string(i));
  return letters;
}

Strings Titles(const Letters& L) {
  Strings out;
  for (const auto& l : L) out.push_back(l.first);
  return out;
}

TEST(MailArchive, TheScramblerIsAnInvolutionOfEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // The doubled run of 256 bytes puts every byte value at two positions, and the empty text checks
  // that nothing is added.
  for (const std::string& text : {std::string(), std::string("hello "), all + all}) {
    const std::string scrambled = ScrambleMailText(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(ScrambleMailText(scrambled), text);
  }
  // A function that returned its input unchanged would pass the round trip above, so a real change
  // is asked for too.
  EXPECT_NE(ScrambleMailText("hello "), "hello ");
}

TEST(MailArchive, FilesAreReadAsOutsideInput) {
  vdtest::TempDir dir;
  EXPECT_EQ(MailArchivePath(kArchiveOwner), DataRoot + "prlfile\\zr0000000500_mail.lst");
  TMailArchive archive;
  // This must come before the first WriteFile, while the directory holds no archive.
  EXPECT_EQ(ReadMailArchive(kArchiveOwner, archive), TMailArchiveRead::Missing);
  struct Row {
    const char* what;
    std::string file;
    TMailArchiveRead result;
    Strings titles;
  };
  // A file is a two-byte count followed by 512 bytes per letter. The cut file holds one whole
  // letter and 300 bytes of the second, and is refused as a whole instead of giving back the
  // first. A count above ten is no error as long as the letters are there: of eleven, t2 to t11
  // are kept.
  const std::vector<Row> rows = {
      {"count 0", vdtest::MailArchiveBytes(0, {}), TMailArchiveRead::Read, {}},
      {"count 1", vdtest::MailArchiveBytes(1, NumberedLetters(1, 1)), TMailArchiveRead::Read, {"t1"}},
      {"count 10", vdtest::MailArchiveBytes(10, NumberedLetters(1, 10)), TMailArchiveRead::Read,
       Titles(NumberedLetters(1, 10))},
      {"count 11: the newest ten", vdtest::MailArchiveBytes(11, NumberedLetters(1, 11)), TMailArchiveRead::Read,
       Titles(NumberedLetters(2, 10))},
      {"count 65535 over one letter",
       vdtest::MailArchiveBytes(65535, NumberedLetters(1, 1)),
       TMailArchiveRead::Refused,
       {}},
      {"a letter cut short",
       vdtest::MailArchiveBytes(2, NumberedLetters(1, 2)).substr(0, 2 + 512 + 300),
       TMailArchiveRead::Refused,
       {}},
      {"no count", std::string(1, '\1'), TMailArchiveRead::Refused, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    dir.WriteFile(kArchiveName, row.file);
    TMailArchive read;
    // The marker shows whether the archive was touched. A refused file must leave it in place,
    // while a good file replaces it, even one with count 0, which gives empty lists.
    read.Titles = {"kept"};
    read.Bodies = {"kept"};
    EXPECT_EQ(ReadMailArchive(kArchiveOwner, read), row.result);
    EXPECT_EQ(read.Titles, row.result == TMailArchiveRead::Read ? row.titles : Strings{"kept"});
    EXPECT_EQ(read.Bodies.size(), read.Titles.size());
  }
}

TEST(MailArchive, WritingKeepsTheNewestTenOwnerOnly) {
  vdtest::TempDir dir;
  // This name has eleven digits instead of ten. Writing the new archive removes it, but must leave
  // the file of owner 501 alone.
  dir.WriteFile("prlfile/zr00000000500_mail.lst", "older name");
  dir.WriteFile("prlfile/zr0000000501_mail.lst", "another character");
  ASSERT_TRUE(ArchiveSentMail(kArchiveOwner, "t1", ScrambleMailText("b1")));
  EXPECT_FALSE(dir.Exists("prlfile/zr00000000500_mail.lst"));
  EXPECT_TRUE(dir.Exists("prlfile/zr0000000501_mail.lst"));
  EXPECT_EQ(dir.ReadFile(kArchiveName), vdtest::MailArchiveBytes(1, {{"t1", ScrambleMailText("b1")}}));
  struct stat st {};
  ASSERT_EQ(stat((dir.Path() + kArchiveName).c_str(), &st), 0);
  // The mask drops the file type bits, so only the permissions are compared: read and write for
  // the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // With t1 already stored, these ten letters make eleven, one more than the archive keeps.
  for (int i = 2; i <= 11; ++i)
    ASSERT_TRUE(ArchiveSentMail(kArchiveOwner, "t" + std::to_string(i), "b" + std::to_string(i)));
  TMailArchive archive;
  ASSERT_EQ(ReadMailArchive(kArchiveOwner, archive), TMailArchiveRead::Read);
  EXPECT_EQ(archive.Titles, Titles(NumberedLetters(2, 10))) << "the eleventh drops the oldest";
  // Ten letters take 2 + 5120 = 5122 bytes, so the dropped letter leaves no space behind in the
  // file.
  EXPECT_EQ(dir.ReadFile(kArchiveName).size(), 2u + 512u * 10u);
  // A file cut short is replaced; eleven stored letters keep the newest.
  dir.WriteFile(kArchiveName, vdtest::MailArchiveBytes(3, NumberedLetters(1, 1)));
  // The count says 3 but one letter follows, so nothing of the old file is carried over and the
  // new letter stands alone.
  ASSERT_TRUE(ArchiveSentMail(kArchiveOwner, "new", "n"));
  EXPECT_EQ(dir.ReadFile(kArchiveName), vdtest::MailArchiveBytes(1, {{"new", "n"}}));
  dir.WriteFile(kArchiveName, vdtest::MailArchiveBytes(11, NumberedLetters(1, 11)));
  ASSERT_TRUE(ArchiveSentMail(kArchiveOwner, "t12", "b12"));
  ASSERT_EQ(ReadMailArchive(kArchiveOwner, archive), TMailArchiveRead::Read);
  // Two limits apply in turn: reading eleven letters drops t1, then adding t12 drops t2, which
  // leaves t3 to t12.
  EXPECT_EQ(archive.Titles, Titles(NumberedLetters(3, 10)));
}

}  // namespace mail_archive_test
