#pragma once
// The dirty-word filter: the forbidden words of Dat\DirtyWord.Dat, used to
// refuse names and chat typed by the player and to mask words in texts from
// other players. Matching is byte-exact over GBK bytes (no case folding), and
// a word counts only where it covers whole characters of the text: it starts
// and ends on a character boundary of the conversion's walk.
#include <string>
#include <string_view>
#include <vector>

struct DirtyWordRecord {
  std::string Word;
};

class VOZ_DirtyWord {
 public:
  // Reads the list when the file exists (data path); every line, empty ones
  // included, becomes a word. A missing file leaves the list as it is; a
  // file that exists but cannot be read throws std::runtime_error.
  void LoadFromFile(const std::string& path);
  void AddWord(const std::string& word);
  // True when some non-empty word occurs in text.
  bool ContainsDirtyWord(std::string_view text) const;
  // Every occurrence of the first listed word that occurs in text becomes
  // "**"; later words are not tried.
  std::string FilterText(std::string_view text) const;

  const std::vector<DirtyWordRecord>& Words() const { return words_; }

 private:
  std::vector<DirtyWordRecord> words_;
};

// Removes the per-byte mask of a stored line.
std::string UnmaskDirtyWordLine(std::string_view line);

// The one filter, created at program start and loaded by the main form.
extern VOZ_DirtyWord* DirtyWordFilter;
void CreateDirtyWordFilter();
void FreeDirtyWordFilter();
