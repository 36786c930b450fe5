#include "text/dirty_word.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "resources/data_root.h"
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

TEST(DirtyWords, MatchesAcrossCharacterBoundaries) {
  // Byte-exact matching also finds a word formed by the trail byte of one
  // character and the lead byte of the next.
  VOZ_DirtyWord words;
  const std::string text = GBK("啊啊");  // B0 A1 B0 A1
  words.AddWord(text.substr(1, 2));      // A1 B0
  EXPECT_TRUE(words.ContainsDirtyWord(text));
  EXPECT_EQ(words.FilterText(text), text.substr(0, 1) + "**" + text.substr(3));
}

TEST(DirtyWords, GlobalFilterLifecycle) {
  CreateDirtyWordFilter();
  ASSERT_NE(DirtyWordFilter, nullptr);
  FreeDirtyWordFilter();
  EXPECT_EQ(DirtyWordFilter, nullptr);
}

}  // namespace
