#pragma once
// The daily login rewards: the rewards of up to 16 days around the own
// character's consecutive login day, the current day marked, and the claim
// of today's reward.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TDay_Login : public Tvr_Form {
 public:
  // At (160, 35), 500 x 450 on "cser_1", with three item cells.
  TDay_Login();
  ~TDay_Login() override;

  // Focus and modality.
  void ShowWindow();
  void CloseWindow();
  // The claim area (355..455, 400..425 of the window) was clicked.
  void ClaimClick();

  // The day shown as current and whether its reward is taken, from the
  // stored login day and date and today's day number.
  struct TShownDay {
    int32_t Day = 0;
    bool Taken = false;
  };
  static TShownDay ShownDay(uint16_t LoginDays, uint16_t LastLoginDate, int64_t Today, int32_t MaxDay);
  // The first day of the shown rows for the current day.
  static int32_t FirstShownDay(int32_t Day, int32_t MaxDay);
  // The text of a day's rewards: "name" + "X" + count, joined by "+".
  static std::string RewardText(int32_t Day);
  // Today's local day number (days since 1899-12-30).
  static int64_t Today();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// At most one daily reward window.
extern TDay_Login* vr_DayLogin;
