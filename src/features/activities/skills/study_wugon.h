#pragma once
// The martial-art learning window, in which the player spends learning points
// on the skills a teacher offers.
//
// Placeholder: the window's one global instance, whose existence lets the
// study request (153, 18) go out, and the lists a teacher fills in.
// TODO(learning window): the form, its drawing, the modes and the answers.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_StudyWugon : public Tvr_Form {
 public:
  TMarn_StudyWugon() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows page Page of the skill lists (recorded in FFilledPage).
  void FillSkillLists(int32_t Page) {
    FFilledPage = Page;
    Visible = 1;
  }

  // A study step's result text ("id@level@experience@points@jing@").
  // Placeholder: kept.
  // TODO(skills, activities and transport): the window's lists and texts.
  void ApplyLearnResult(const std::string& Text) { FLearnResults.push_back(Text); }
  std::vector<std::string> FLearnResults;

  // The skills offered: names (GBK), ids and levels, in the same order.
  std::vector<std::string> FNames;
  std::vector<int32_t> FIds;
  std::vector<int32_t> FLevels;
  int32_t FTeacher = 0;      // the teacher's NPC number
  std::string FMasterText;   // GBK: the name of the own character's teacher
  int32_t FFilledPage = -1;  // -1 until the lists are shown
  // 2: the copy book (抄本) of the recorded martial arts.
  int32_t FMode = 0;
};

// The learning window; none while it is closed.
extern TMarn_StudyWugon* vr_StudyWugon;
