#pragma once
// The top-ten boards: the board menu TMarn_billboard lists the boards of one
// group and asks the server for the picked one (request 86); the board view
// TMarn_TenBoard shows one board's ten names and values (message 57).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class TMarn_Label;

class TMarn_billboard : public Tvr_Form {
 public:
  static constexpr int32_t kShownEntries = 17;
  static constexpr int32_t kRowsPerColumn = 9;

  // At (290, 85), 260 x 350, framed, hidden until filled.
  TMarn_billboard();
  ~TMarn_billboard() override;
  // Group 1 rankings of people, 2 rankings of life skills, 3 the sects.
  void FillMenu(int32_t Group);
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The board byte entry Index (0-based) of Group asks for.
  static uint8_t BoardOfEntry(int32_t Group, int32_t Index);
  // The entries of a group, in order.
  static std::vector<std::string> EntriesOfGroup(int32_t Group);
  // Screen rectangle of entry Index (its text and hit area).
  TRect EntryRect(int32_t Index) const;
  // The entry under a screen point, -1 none.
  int32_t EntryAt(int32_t X, int32_t Y) const;

  int32_t FGroup = 0;
  std::vector<std::string> FEntries;  // GBK
  int32_t FEntryCount = 0;
  int32_t FShownCount = 0;
  int32_t FPicked = -1;
  Tvr_Button* FCloseButton = nullptr;
};

class TMarn_TenBoard : public Tvr_Form {
 public:
  // At (220, 85), 735 x 407, with ten labels in two columns; the title from
  // the board kind.
  explicit TMarn_TenBoard(uint8_t Kind = 0);
  ~TMarn_TenBoard() override;
  void ShowModal();
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // The title of a board kind of message 57; empty for a kind that shows no board.
  static std::string TitleOfKind(uint8_t Kind);

  std::string FTitle;  // GBK
  std::array<std::string, 10> FNames;
  std::array<int64_t, 10> FValues{};
  std::array<TMarn_Label*, 10> FLabels{};
  Tvr_Button* FCloseButton = nullptr;
};

// The board menu and the board view; none while closed.
inline TMarn_billboard* vr_Billboard = nullptr;
inline TMarn_TenBoard* vr_TenBoard = nullptr;
