#pragma once
// The organisation's title and rank entry: a member name and a value (mode 1
// a title of up to 10 bytes, mode 2 a rank digit).
//
// Placeholder: the mode, the result method and the text the form hands it on
// OK; no window of its own yet.
// TODO(organisation windows): the form itself, its two editors, its
// registration and showing by the window manager.
#include <cstdint>
#include <functional>
#include <string>

class Tvr_OrgRankForm {
 public:
  using TResultEvent = std::function<void(bool Ok, const std::string& Text)>;

  // 1 grant a title, 2 set a rank.
  void SetMode(int32_t Mode) { FMode = Mode; }
  // Clears both entries and waits for the answer.
  void Open(TResultEvent OnResult) {
    FOnResult = std::move(OnResult);
    FOpen = true;
  }
  // OK with the two entries as typed: the result method gets the joined text.
  void Confirm(const std::string& Name, const std::string& Value) {
    FOpen = false;
    if (FOnResult) FOnResult(true, JoinText(Name, Value));
  }
  // The form's answer: the decimal byte length of the trimmed name, "@#@",
  // the trimmed name and the trimmed value, without gaps.
  static std::string JoinText(const std::string& Name, const std::string& Value) {
    const std::string name = TrimBlanks(Name);
    return std::to_string(name.size()) + "@#@" + name + TrimBlanks(Value);
  }
  // Blanks and control bytes off both ends (GBK trail bytes are never among them).
  static std::string TrimBlanks(const std::string& Text) {
    size_t first = 0, last = Text.size();
    while (first < last && static_cast<unsigned char>(Text[first]) <= 0x20) ++first;
    while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 0x20) --last;
    return Text.substr(first, last - first);
  }

  int32_t FMode = 0;
  bool FOpen = false;
  TResultEvent FOnResult;
};
