#pragma once
// What the contest query and history windows share: the same place, size,
// background and close button, red headings, a column of clickable query
// texts and a list of answer lines below them. Each window says which
// headings and query texts it shows, what a click on a query text does and
// how the server's answers become lines.
//
// The answers arrive as payloads of short strings (a length byte and that
// many GBK bytes), 8-byte date-times and single bytes; TContestPayload reads
// them and ends a fill at the first field that runs past the payload's end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_CloseButton;

// Reads the fields of one contest answer in order. The first field that
// runs past the end (or a date-time no calendar holds) logs one line and
// makes every later read fail, so a fill keeps the lines it built so far.
class TContestPayload {
 public:
  TContestPayload(const std::string& Data, const char* What) : FData(Data), FWhat(What) {}
  bool AtEnd() const { return FPos >= FData.size(); }
  size_t Remaining() const { return FData.size() - FPos; }
  bool ShortString(std::string& Out);
  // An 8-byte floating-point date-time, low byte first.
  bool Time(double& Out);
  bool Byte(uint8_t& Out);
  // Everything not read yet.
  std::string Rest();
  bool Failed() const { return FFailed; }

 private:
  bool Fail(const char* Why);
  const std::string& FData;
  const char* FWhat;
  size_t FPos = 0;
  bool FFailed = false;
};

class Tvr_ContestQueryForm : public Tvr_Form {
 public:
  static constexpr int32_t kLeft = 250, kTop = 80, kWidth = 300, kHeight = 400;
  // Query texts of the martial-arts and NPC windows start at y 80, those of
  // the school windows at 110; their lists at 170 and 200.
  static constexpr int32_t kMartialItemTop = 80, kSchoolItemTop = 110;
  static constexpr int32_t kMartialListTop = 170, kSchoolListTop = 200;
  static constexpr int32_t kItemStep = 20;
  static constexpr int32_t kLineHeight = 18;
  static constexpr int32_t kListWrap = 256;
  // A list line wraps after 26 bytes' worth of glyphs (wrap width 256 at 8
  // pixels a byte, with the renderer's slack).
  static constexpr int32_t kBytesPerRow = 26;

  // Items: the query texts (GBK), item i at (60, ItemTop + 20 i).
  Tvr_ContestQueryForm(std::vector<std::string> Items, int32_t ItemTop, int32_t ListTop);

  // Background, headings, query texts, then the lines.
  void Draw() override;
  // Only while visible: Draw; the window claims the hover where its
  // background has a non-zero pixel under the mouse; then the children.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The first query text whose box holds the mouse runs its action.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void DrawLines();

  // The box of query text I relative to the window: (60, Y0 + 20 I) to
  // (62 + 8 x bytes, Y0 + 16 + 20 I), right and bottom edges outside.
  TRect ItemRect(int32_t I) const;
  // The query text under a screen point; -1 when none.
  int32_t ItemAt(int32_t X, int32_t Y) const;
  // Rows a list line takes: (bytes + 25) div 26.
  static int32_t LineRows(const std::string& Line);
  void ClearList() { FLines.clear(); }
  void AddLine(const std::string& Line) { FLines.push_back(Line); }

  std::vector<std::string> FLines;  // GBK
  std::vector<std::string> FItems;  // GBK
  int32_t FItemTop = kMartialItemTop;
  int32_t FListTop = kMartialListTop;
  Tvr_CloseButton* FCloseButton = nullptr;

 protected:
  virtual void DrawHeadings() = 0;
  virtual void ItemClick(int32_t I) = 0;
  // A 24-pixel red heading at (X, Y) of the window.
  void DrawHeading(int32_t X, int32_t Y, const std::string& Text) const;
  // Shows the window on top with the focus.
  void TakeFocus();
  // The list of a top-eight answer: its head, then two blanks and each name.
  void FillTopEight(const std::string& Data, const char* What);
  // The list of a results answer: "比赛成绩", NameHead and the name, then the
  // preliminary round and, with exactly four bytes after the name, the final.
  void FillRounds(const std::string& Data, const std::string& NameHead, const char* What);
};

namespace contest_query {

// The school name of the name table for ids 10..41; empty for the others.
std::string SchoolName(uint16_t SchoolId);
// Two blanks and the text of a date-time.
std::string TimeLine(double Time);
// "  " + W + " 胜 " + L + " 负".
std::string ScoreLine(int32_t Wins, int32_t Losses);
// The history head lines and one numbered line per name, at most Most names
// (negative: all). The list is cleared first.
void FillHistory(Tvr_ContestQueryForm& Form, uint16_t Held, uint16_t Asked, const std::string& Names, int32_t Most,
                 const char* What);
// Asks for a player name; Send gets the name only on OK with a non-empty one.
void AskPlayerName(std::function<void(const std::string& Name)> Send);
// Asks for a season number; Send gets it only on OK with 1..65,535.
void AskSeason(std::function<void(uint16_t Season)> Send);
// A notice on the message log's ticker line.
void Notice(const std::string& Text);

}  // namespace contest_query
