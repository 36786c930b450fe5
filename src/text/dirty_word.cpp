#include "text/dirty_word.h"

#include <stdexcept>

#include "platform/files.h"
#include "resources/store_keys.h"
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

bool VOZ_DirtyWord::ContainsDirtyWord(std::string_view text) const {
  for (const auto& w : words_)
    if (!w.Word.empty() && text.find(w.Word) != std::string_view::npos) return true;
  return false;
}

std::string VOZ_DirtyWord::FilterText(std::string_view text) const {
  for (const auto& w : words_) {
    if (w.Word.empty() || text.find(w.Word) == std::string_view::npos) continue;
    std::string out;
    size_t p = 0;
    for (size_t hit; (hit = text.find(w.Word, p)) != std::string_view::npos; p = hit + w.Word.size()) {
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
