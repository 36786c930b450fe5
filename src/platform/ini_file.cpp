/*
 * Reads and edits an INI file as a list of text lines, so comments, blank lines and unknown
 * entries survive a write. Lookups find the section header first and then the key between it and
 * the next header, both without regard to ASCII case. Reads load the file once and keep the lines.
 * Every edit reads the file again, changes the lines and writes the whole file back, and refuses
 * when the file exists but could not be read.
 */
#include "platform/ini_file.h"

#include <cstdlib>

#include "platform/files.h"

namespace platform {

namespace {

// A carriage return is dropped at the end only; text of nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool IniNamesEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Text after the first closing bracket is ignored: "[ Login ] x" gives the name "Login". The name
// is left alone when the line is no header.
bool IsHeader(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c". A semicolon
// marks a comment only at the start of the line; later in the line it is part of the value.
bool SplitKey(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

// Accepts decimal, and hexadecimal after $ or 0x, with an optional sign in front. The whole text
// must be digits: "12a" fails, and out is then unchanged.
bool ParseInteger(const std::string& text, int32_t& out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  bool neg = false;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') {
    neg = t[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size()) return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * base + d;
    // Checked after each digit, so v stays far below the 64-bit limit however long the text is.
    if (v > 0xFFFFFFFFLL) return false;
  }
  if (neg) v = -v;
  // Decimal must fit a signed 32-bit number, while hexadecimal may use all 32 bits: $FFFFFFFF
  // passes and becomes -1 below.
  if (base == 10 && (v > INT32_MAX || v < INT32_MIN)) return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

IniFile::IniFile(std::string gamePath) : path_(std::move(gamePath)) {}

void IniFile::Load() const {
  if (loaded_) return;
  // Set before the read, so a missing file is not looked for again on each lookup; the editing
  // methods clear it to force a new read.
  loaded_ = true;
  lines_.clear();
  unreadable_ = false;
  std::string data;
  if (!ReadFile(path_, data)) {
    // Missing: the first write creates it. There but unreadable (no
    // permission, a folder of that name): its keys are unknown, so no write
    // may replace it by the few keys of this run.
    unreadable_ = PathExists(path_);
    return;
  }
  // Keeps the file's own line ending for the next save. A single CRLF anywhere chooses CRLF, and
  // so does a file without any line break.
  eol_ = data.find("\r\n") != std::string::npos || data.find('\n') == std::string::npos ? "\r\n" : "\n";
  size_t i = 0;
  while (i < data.size()) {
    size_t j = data.find('\n', i);
    if (j == std::string::npos) j = data.size();
    std::string line = data.substr(i, j - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    i = j + 1;
  }
}

bool IniFile::Save() const {
  if (unreadable_) return false;
  std::string data;
  // Every line gets an ending, the last one too, even if the file had none there.
  for (const auto& l : lines_) data += l + eol_;
  return WriteFileAtomic(path_, data);
}

// Returns the index of the header line, or -1. Of several sections with the same name only the
// first is found.
int IniFile::FindSection(const std::string& section) const {
  Load();
  std::string name;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (IsHeader(lines_[i], name) && IniNamesEqual(name, section)) return static_cast<int>(i);
  return -1;
}

// The index just past the section: the next header, or the number of lines. It does not load, so
// header must come from FindSection on the same lines.
int IniFile::SectionEnd(int header) const {
  std::string name;
  size_t i = static_cast<size_t>(header) + 1;
  while (i < lines_.size() && !IsHeader(lines_[i], name)) ++i;
  return static_cast<int>(i);
}

int IniFile::FindKey(int header, const std::string& key) const {
  std::string k, v;
  int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (SplitKey(lines_[static_cast<size_t>(i)], k, v) && IniNamesEqual(k, key)) return i;
  return -1;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  int h = FindSection(section);
  if (h < 0) return def;
  int i = FindKey(h, key);
  if (i < 0) return def;
  std::string k, v;
  SplitKey(lines_[static_cast<size_t>(i)], k, v);
  // Removes one matching pair of quotes, which lets a value keep blanks at its ends. The size test
  // stops a lone quote from counting as both ends.
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    v = v.substr(1, v.size() - 2);
  return v;
}

// A missing key reads as an empty string, which does not parse, so it gives def just as a
// malformed number does.
int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
  std::string s = ReadString(section, key, "");
  int32_t v;
  return ParseInteger(s, v) ? v : def;
}

// Works on numbers only: any non-zero value is true, and a word such as "true" gives def.
bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const std::string& section) const {
  return FindSection(section) >= 0;
}

std::vector<std::string> IniFile::ReadSections() const {
  Load();
  std::vector<std::string> out;
  std::string name;
  for (const auto& l : lines_)
    if (IsHeader(l, name)) out.push_back(name);
  return out;
}

// Key names in file order, repeated ones included; comments and lines without an equals sign are
// left out.
std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> out;
  int h = FindSection(section);
  if (h < 0) return out;
  std::string k, v;
  int end = SectionEnd(h);
  for (int i = h + 1; i < end; ++i)
    if (SplitKey(lines_[static_cast<size_t>(i)], k, v)) out.push_back(k);
  return out;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  loaded_ = false;  // another writer may have changed the file since
  Load();
  if (unreadable_) return false;
  int h = FindSection(section);
  std::string line = key + "=" + value;
  if (h < 0) {
    // Sets a new section off with one blank line, unless the file is empty or already ends in one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
  } else {
    int i = FindKey(h, key);
    if (i >= 0) {
      // Replaces the whole line, so the key takes the spelling given by the caller. Later
      // duplicates of the key stay.
      lines_[static_cast<size_t>(i)] = line;
    } else {
      // After the section's last non-blank line.
      int end = SectionEnd(h);
      int at = end;
      while (at - 1 > h && Trim(lines_[static_cast<size_t>(at - 1)]).empty()) --at;
      // For a section of header, a=1 and a blank line, the new key lands right after a=1, and the
      // blank line still parts it from the next section.
      lines_.insert(lines_.begin() + at, line);
    }
  }
  return Save();
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

// Removes the header and everything up to the next header, comments included. A section that is
// not there counts as success and nothing is written.
bool IniFile::EraseSection(const std::string& section) {
  loaded_ = false;
  Load();
  if (unreadable_) return false;
  int h = FindSection(section);
  if (h < 0) return true;
  int end = SectionEnd(h);
  lines_.erase(lines_.begin() + h, lines_.begin() + end);
  return Save();
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  loaded_ = false;
  Load();
  if (unreadable_) return false;
  int h = FindSection(section);
  if (h < 0) return true;
  int i = FindKey(h, key);
  if (i < 0) return true;
  // Removes the first match only. The index is still valid because nothing has changed the lines
  // since FindKey.
  lines_.erase(lines_.begin() + i);
  return Save();
}

}  // namespace platform
