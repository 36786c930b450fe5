#include "text/dirty_word.h"

#include <stdexcept>
#include <vector>

#include "platform/files.h"
#include "resources/store_keys.h"
#include "text/gb_big5.h"
#include "text/text_lines.h"

VOZ_DirtyWord* DirtyWordFilter = nullptr;

std::string UnmaskDirtyWordLine(std::string_view line) {
  std::string out(line);
  for (auto& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kTextListKey);
  return out;
}

void VOZ_DirtyWord::LoadFromFile(const std::string& path) {
  if (!platform::FileExists(path)) return;
  std::string data;
  if (!platform::ReadFile(path, data)) throw std::runtime_error("cannot read " + path);
  for (std::string_view line : SplitTextLines(data)) AddWord(UnmaskDirtyWordLine(line));
}

void VOZ_DirtyWord::AddWord(const std::string& word) {
  words_.push_back(DirtyWordRecord{word});
}

namespace {

// Where the characters of a GBK text start, by the walk of the code
// conversion; the end of the text counts as a start.
std::vector<bool> CharacterStarts(std::string_view text) {
  std::vector<bool> starts(text.size() + 1, false);
  for (size_t p = 0; p < text.size(); p += GBTextCharLength(text, p)) starts[p] = true;
  starts[text.size()] = true;
  return starts;
}

// The first occurrence of word at or after `from` that covers whole
// characters: bytes that merely straddle two characters (the trail of one and
// the lead of the next) are another text, and masking them would leave a half
// character on each side.
size_t FindWholeWord(std::string_view text, std::string_view word, const std::vector<bool>& starts, size_t from) {
  for (size_t hit = text.find(word, from); hit != std::string_view::npos; hit = text.find(word, hit + 1))
    if (starts[hit] && starts[hit + word.size()]) return hit;
  return std::string_view::npos;
}

}  // namespace

bool VOZ_DirtyWord::ContainsDirtyWord(std::string_view text) const {
  const std::vector<bool> starts = CharacterStarts(text);
  for (const auto& w : words_)
    if (!w.Word.empty() && FindWholeWord(text, w.Word, starts, 0) != std::string_view::npos) return true;
  return false;
}

std::string VOZ_DirtyWord::FilterText(std::string_view text) const {
  const std::vector<bool> starts = CharacterStarts(text);
  for (const auto& w : words_) {
    if (w.Word.empty() || FindWholeWord(text, w.Word, starts, 0) == std::string_view::npos) continue;
    std::string out;
    size_t p = 0;
    for (size_t hit; (hit = FindWholeWord(text, w.Word, starts, p)) != std::string_view::npos;
         p = hit + w.Word.size()) {
      out.append(text.substr(p, hit - p));
      out.append("**");
    }
    out.append(text.substr(p));
    return out;
  }
  return std::string(text);
}

void CreateDirtyWordFilter() {
  if (!DirtyWordFilter) DirtyWordFilter = new VOZ_DirtyWord();
}

void FreeDirtyWordFilter() {
  delete DirtyWordFilter;
  DirtyWordFilter = nullptr;
}
