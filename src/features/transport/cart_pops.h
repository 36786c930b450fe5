#pragma once
// The choice lists of the ticket office and the ride-to-station window.
//
// TMarn_CartRowPop: a short plain list of its own texts, rows 20 pixels
// apart from 10 pixels below its top (the line and ticket-kind lists of the
// ticket office). TMarn_CartDestinationPop: the scrolling destination list
// over its window's destination names, with the carved scroll bar (the
// ticket office's and the ride window's). A click on a row sets FChosen and
// tells the window through OnChoose; the window manager closes an open list
// at the next click.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/pop_form.h"

class TMarn_CartRowPop : public Tvr_PopForm {
 public:
  // 129 x 151 at (ALeft, ATop) on "Ctg002", hidden; texts at Left + TextInset,
  // rows hit from Left + HitInset to Left + 132.
  TMarn_CartRowPop(int32_t ALeft, int32_t ATop, int32_t TextInset, int32_t HitInset);

  // Row Row's hit rectangle on screen, 16 pixels high; -1 from RowAt when
  // the point is on no filled row.
  TRect RowRect(int32_t Row) const;
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<std::string> FItems;
  int32_t FChosen = -1;    // -1 = none
  int32_t FPrevious = -1;  // the choice before the last click
  int32_t FTextInset = 8;
  int32_t FHitInset = 8;
  std::function<void()> OnChoose;
};

// The line list of the ticket office.
class TMarn_CartTicketPop1 : public TMarn_CartRowPop {
 public:
  TMarn_CartTicketPop1() : TMarn_CartRowPop(109, 253, 8, 8) {}
};

// The ticket-kind list of the ticket office.
class TMarn_CartTicketPop3 : public TMarn_CartRowPop {
 public:
  TMarn_CartTicketPop3() : TMarn_CartRowPop(540, 253, 15, 20) {}
};

class TMarn_CartDestinationPop : public TMarn_PopForm {
 public:
  // 129 x 151 at (ALeft, ATop) on "Ctg002", hidden, showing Names (owned by
  // the window); rows hit from Left + HitInset to Left + 132.
  TMarn_CartDestinationPop(int32_t ALeft, int32_t ATop, int32_t HitInset, const std::vector<std::string>& Names);

  // The inherited set-up, then the carved pictures; nothing chosen.
  void SetupScrollBar() override;
  TRect RowRect(int32_t Row) const;
  // The shown row under the point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint(Tvr_MenuHandler& Manager) override;
  // A shown row chooses entry TopRow + row.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  const std::vector<std::string>& FNames;
  int32_t FChosen = -1;  // -1 = none
  int32_t FHitInset = 20;
  std::function<void()> OnChoose;
};

// The destination list of the ticket office.
class TMarn_CartTicketPop2 : public TMarn_CartDestinationPop {
 public:
  explicit TMarn_CartTicketPop2(const std::vector<std::string>& Names)
      : TMarn_CartDestinationPop(327, 253, 20, Names) {}
};

// The destination list of the ride-to-station window.
class TMarn_CartGoalPop : public TMarn_CartDestinationPop {
 public:
  explicit TMarn_CartGoalPop(const std::vector<std::string>& Names) : TMarn_CartDestinationPop(55, 119, 4, Names) {}
};
