#pragma once
// The crew post window: the captain gives each crew member a post (a mast,
// a gun deck, a repair room or standby) and sends the assignment, before
// departure (mode 1, from the invitation window) or at sea (mode 2, from the
// control panel). Its pop-up lists the posts still free. One window at a
// time, in vr_AllotWork.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/marn_text_input_form.h"

class TMarn_AllotWork;

class TMarn_AllotWorkPop : public TMarn_TextInputPop {
 public:
  explicit TMarn_AllotWorkPop(TMarn_AllotWork* AWindow);
  void Draw() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The free post at shown row r (0-based), -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  TMarn_AllotWork* FWindow = nullptr;
};

class TMarn_AllotWork : public Tvr_Form {
 public:
  explicit TMarn_AllotWork(uint8_t AMode);
  ~TMarn_AllotWork() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // The post lists and chosen posts from the control panel; focused, modal.
  void Fill();
  // The list button of crew slot Slot (2..7): the pop-up of the free posts.
  void ChooseFor(int32_t Slot);
  // Free post Row for the crew slot being chosen.
  void PickPost(int32_t Row);
  void Reset();
  void Ok();
  void Close();

  // "第" + numeral + kind; the code of a post text (0 for standby or unknown).
  static std::string PostText(uint8_t Code);
  static uint8_t PostCode(const std::string& Text);
  // The request 15 payload of the chosen posts, then the captain's free posts.
  std::string AssignmentPayload() const;

  uint8_t FMode = 1;
  std::vector<std::string> FAllPosts, FFreePosts;
  std::array<std::string, 8> FChosen;  // by crew slot 1..7 (2..7 used)
  int32_t FChoosing = 0;
  TMarn_AllotWorkPop* FPop = nullptr;
  int32_t FRowPicture = -1;

 private:
  void RebuildFree();
};

inline TMarn_AllotWork* vr_AllotWork = nullptr;
