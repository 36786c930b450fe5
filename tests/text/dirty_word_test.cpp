#include "text/dirty_word.h"

#include <gtest/gtest.h>

#include "base/data_root.h"
#include "platform/code_page.h"
#include "resources/store_keys.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

TEST(DirtyWords, LoadsMaskedLinesInFileOrder) {
  vdtest::TempDir dir;
  // The second word holds every byte but CR and LF: none may come back as a line end.
  std::string tricky;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') tricky.push_back(static_cast<char>(b));
  vdtest::WriteDirtyWordList(dir, {GBK("坏蛋"), tricky, "", "Bad"});
  VOZ_DirtyWord words;
  words.LoadFromFile(DataRoot + "Dat\\DirtyWord.Dat");
  ASSERT_EQ(words.Words().size(), 4u);
  EXPECT_EQ(words.Words()[0].Word, GBK("坏蛋"));
  EXPECT_EQ(words.Words()[1].Word, tricky);
  EXPECT_EQ(words.Words()[2].Word, "");
  EXPECT_EQ(words.Words()[3].Word, "Bad");

  // A missing file leaves the list as it is.
  words.LoadFromFile(DataRoot + "Dat\\Nothing.Dat");
  EXPECT_EQ(words.Words().size(), 4u);
}

TEST(DirtyWords, ContainsAndFilter) {
  VOZ_DirtyWord words;
  EXPECT_FALSE(words.ContainsDirtyWord("anything"));
  words.AddWord("");  // never matches
  words.AddWord("cat");
  words.AddWord("dog");

  struct Case {
    std::string text;
    bool contains;
    std::string filtered;
  };
  const Case cases[] = {
      {"", false, ""},
      {"a dog", true, "a **"},
      {"dog and cat", true, "dog and **"},  // only the first listed word that occurs
      {"catcat cat", true, "**** **"},
      {"CAT", false, "CAT"},  // byte-exact
      {"caat", false, "caat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(words.ContainsDirtyWord(c.text), c.contains) << c.text;
    EXPECT_EQ(words.FilterText(c.text), c.filtered) << c.text;
  }
}

TEST(DirtyWords, HitsCoverWholeCharacters) {
  // A word counts only where it starts and ends on a character boundary of
  // the text, so masking never leaves half a character.
  const std::string link = std::string(1, '\0') + GBK("啊啊").substr(0, 4) + "\x01";  // a zero byte and five more
  struct Case {
    const char* what;
    std::string word, text;
    bool contains;
    std::string filtered;
  };
  const Case cases[] = {
      // 税、 is CB B0 A1 A2: 啊 (B0 A1) is the trail of one and the lead of the other.
      {"inside one pair across a boundary", GBK("啊"), GBK("税、"), false, GBK("税、")},
      {"across the boundary of two equal characters", GBK("啊啊").substr(1, 2), GBK("啊啊"), false, GBK("啊啊")},
      {"a real hit after a double-byte character", "cat", GBK("税") + "cat", true, GBK("税") + "**"},
      {"a straddling match, then a real one", GBK("啊"), GBK("税、啊"), true, GBK("税、") + "**"},
      {"a real one, then a straddling match", GBK("啊"), GBK("啊税、"), true, "**" + GBK("税、")},
      {"twice, whole", GBK("啊"), GBK("啊x啊"), true, "**x**"},
      // 丂 is 0x81 0x40: its trail byte is "@".
      {"a trail byte that looks like ASCII", "@", GBK("丂") + "@", true, GBK("丂") + "**"},
      {"a word ending in half a character", "x" + GBK("啊").substr(0, 1), "x" + GBK("啊"), false, "x" + GBK("啊")},
      {"a lone lead byte of the text", GBK("啊").substr(0, 1), "x" + GBK("啊").substr(0, 1), true, "x**"},
      {"inside an item link", GBK("啊"), "x" + link + GBK("税"), false, "x" + link + GBK("税")},
      {"after an item link", GBK("税"), "x" + link + GBK("税"), true, "x" + link + "**"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VOZ_DirtyWord words;
    words.AddWord(c.word);
    EXPECT_EQ(words.ContainsDirtyWord(c.text), c.contains);
    EXPECT_EQ(words.FilterText(c.text), c.filtered);
  }
}

TEST(DirtyWords, AStraddlingFirstWordLeavesTheNextWordItsTurn) {
  // The first word of the list that occurs whole is the one masked.
  VOZ_DirtyWord words;
  words.AddWord(GBK("啊"));
  words.AddWord("cat");
  EXPECT_EQ(words.FilterText(GBK("税、") + "cat"), GBK("税、") + "**");
  EXPECT_TRUE(words.ContainsDirtyWord(GBK("税、") + "cat"));
}

TEST(DirtyWords, GlobalFilterLifecycle) {
  CreateDirtyWordFilter();
  ASSERT_NE(DirtyWordFilter, nullptr);
  FreeDirtyWordFilter();
  EXPECT_EQ(DirtyWordFilter, nullptr);
}

}  // namespace
