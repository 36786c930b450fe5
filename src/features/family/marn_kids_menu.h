#pragma once
// The parents' command menu of their own child on the map: twelve buttons
// ("小孩功能表") that open the child window in one of its layouts, send a
// child request or open the common list window. It opens on a right click
// on the own child.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_CloseButton;

class TMarn_KidsMenu : public Tvr_Form {
 public:
  static constexpr int32_t kCommandCount = 12;

  TMarn_KidsMenu();
  ~TMarn_KidsMenu() override;

  // Appends the twelve names to FCommands, focuses the menu and makes it modal.
  void ShowModal();
  // Ends modality, unregisters and frees the menu and clears the global.
  void Close();
  // Runs command K (1..12) as a press on its button does.
  void RunCommand(int32_t K);
  // The name prompt's answer (command 6): request 164/12 with an accepted name.
  void OnNameEntered(bool OK, const std::string& Text);
  // The cursor's target pick (command 12, the menu already closed): the
  // spouse within 150 map pixels becomes the nanny.
  static void OnNannyPicked();
  // The command (1..12) whose button holds the point relative to the window; 0 none.
  static int32_t CommandAt(int32_t X, int32_t Y);
  static const std::string& CommandName(int32_t K);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FCommands;
  int32_t FBackPicture = -1, FTitlePicture = -1, FPlatePicture = -1;
  Tvr_CloseButton* FCloseButton = nullptr;
};

// The children command menu; none while closed.
inline TMarn_KidsMenu* vr_KidsMenu = nullptr;
