#pragma once
// Ini files as the game uses them: sections and keys compared without regard
// to case, integer reads falling back to the default, and writes that keep
// every other line of the file. A write goes to disk at once (temporary file
// renamed over the old one); a missing file is created by the first write. A
// file that is there but cannot be read is never written: every write then
// returns false and leaves it as it is.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class IniFile {
 public:
  explicit IniFile(std::string gamePath);

  const std::string& FileName() const { return path_; }
  // The file is there but could not be read (reads give the defaults).
  bool Unreadable() const {
    Load();
    return unreadable_;
  }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal, or hexadecimal with "$" or "0x"; the default for a missing or non-numeric value.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  bool SectionExists(const std::string& section) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(const std::string& section) const;  // key names

  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);
  bool EraseSection(const std::string& section);
  bool DeleteKey(const std::string& section, const std::string& key);

 private:
  struct Line {
    std::string text;
  };
  void Load() const;
  bool Save() const;
  // Index of the section header line, -1 when missing.
  int FindSection(const std::string& section) const;
  // Index of the key's line within the section starting at header, -1 when missing.
  int FindKey(int header, const std::string& key) const;
  int SectionEnd(int header) const;

  std::string path_;
  mutable std::vector<std::string> lines_;
  mutable bool loaded_ = false;
  mutable bool unreadable_ = false;
  mutable std::string eol_ = "\r\n";
};

// Parses an integer as the ini reads do; false when the text is not a number.
bool ParseInteger(const std::string& text, int32_t& out);

}  // namespace platform
