#pragma once
// The members of the own organisation who are online, nine to a page, with
// name, post and title. Clicking a member makes him the whisper partner of
// the chat line the player sees and closes the list.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Tvr_OrgManOnLine : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 9;

  Tvr_OrgManOnLine();
  ~Tvr_OrgManOnLine() override;

  // Records of name length, name, post byte, title length, title up to the
  // payload's end; one running past the end refuses the whole payload
  // (logged, nothing changed or shown, false). Then the first page, the
  // focus and the modality.
  bool ShowMembers(const std::string& Payload);

  void PrevPageClick();
  void NextPageClick();
  void CloseClick();
  // Row J (1-based) of the shown page on the screen.
  TRect RowBox(int32_t J) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FNames;  // GBK
  std::vector<std::string> FPosts;  // decimal
  std::vector<std::string> FTitles;
  int16_t FFirstRow = 0;
  int16_t FLastRow = -1;
  int16_t FPageCount = 0;
  int16_t FPage = 0;
  Tvr_Button* FPrevButton = nullptr;
  Tvr_Button* FNextButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  // Whether each page button is offered (the window's showing must not
  // bring back a hidden one).
  bool FPrevShown = false;
  bool FNextShown = false;

 private:
  int32_t Count() const { return static_cast<int32_t>(FNames.size()); }
  void SetLastRow();
};

// The members-online list; none while it is closed.
inline Tvr_OrgManOnLine* vr_OrgManOnLine = nullptr;
