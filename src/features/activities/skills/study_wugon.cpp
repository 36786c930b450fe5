// The learning window's form: opening, the lists, scrolling, the mouse,
// drawing and closing. The learning steps are in study_wugon_learn.cpp.
#include "features/activities/skills/study_wugon.h"

#include <algorithm>

#include "data/const_tables.h"
#include "data/kf_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/own/role.h"

// Builds the learning window, shows the offered and the own skills side by side and turns mouse
// input into scrolling, a selection and learning. An opener fills the offered lists, then
// FillSkillLists copies the own skills from vr_Role1, shows the window and makes it modal.
// FLeftTop and FRightTop are the first rows on screen, shared by painting, hit tests and thumbs;
// FLeftSel and FRightSel index the whole lists, not the screen. Paint also drives the waiting
// learns, so they advance only while the window is painted. Close or the destructor ends such a
// wait.
TMarn_StudyWugon* vr_StudyWugon = nullptr;

namespace study_wugon_detail {

constexpr uint32_t kCloseGuardMs = 5000;
constexpr int32_t kRowHeight = 21;
constexpr int32_t kFirstRowY = 180;

std::string SkillName(int32_t Id) {
  return vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
}

std::string Num(int64_t V) {
  return std::to_string(V);
}

}  // namespace study_wugon_detail

using namespace study_wugon_detail;

TMarn_StudyWugon::TMarn_StudyWugon() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(40, 100, 735, 407);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId(IsSimplifiedChinese(false) ? "lrn004s" : "lrn004");
  FTeachPicture = c.PictureId("teach07");
  // The click handlers outlive this constructor, so they take the side and the step by value; c is
  // only used while the buttons are made.
  auto button = [&](const char* Pic, int32_t X, int32_t Y, bool Left, int32_t Delta) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, 18, 20);
    b->OnClick = [this, Left, Delta] { ScrollList(Left, Delta); };
    return b;
  };
  FLeftUp = button("lrn001", 312, 154, true, -1);
  FLeftDown = button("lrn002", 312, 330, true, 1);
  FRightUp = button("lrn001", 646, 154, false, -1);
  FRightDown = button("lrn002", 646, 330, false, 1);
  auto thumb = [&](int32_t X, bool Left) {
    auto* t = MakeChild<Tvr_ScrollButton>(this);
    t->Axis = 1;
    t->Picture = c.PictureId("lrn003");
    t->SetBounds(X, kTrackTop, 24, 20);
    t->SetMinPos(kTrackTop);
    // With a height of 407 the thumb's top runs from 177 to 307, a range of 130 pixels on which
    // ThumbMoved and UpdateThumbs base their scaling.
    t->SetMaxPos(Height - 100);
    t->OnMove = [this, Left] { ThumbMoved(Left); };
    t->OnRelease = [this] { UpdateThumbs(); };
    return t;
  };
  FLeftThumb = thumb(308, true);
  FRightThumb = thumb(642, false);
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(668, 45, 16, 16);
  // Closing may be refused, so the button leaves the hiding to Close.
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_StudyWugon::~TMarn_StudyWugon() {
  // Freed without Close (a new teacher's window, joining a team, leaving the
  // game): its study goes with it all the same.
  if (!FEnded) EndPendingStudy();
  if (vr_StudyWugon == this) vr_StudyWugon = nullptr;
}

int32_t TMarn_StudyWugon::ExchangeBasicId(int32_t Id) {
  if (Id == 8014) return 8015;
  if (Id == 8015) return 8014;
  return Id;
}

void TMarn_StudyWugon::FillSkillLists(int32_t Mode) {
  if (Mode == 1) FStudyMode = 1;
  FOwnNames.clear();
  FOwnIds.clear();
  FOwnLevels.clear();
  FOwnExp.clear();
  // The four own vectors are parallel: entries are added through this one helper so that one index
  // fits name, id, level and proficiency.
  auto add = [this](int32_t Id, int32_t Level, int32_t Exp, std::string Name) {
    FOwnNames.push_back(std::move(Name));
    FOwnIds.push_back(Id);
    FOwnLevels.push_back(Level);
    FOwnExp.push_back(Exp);
  };
  if (const Tvr_Role* role = vr_Role1) {
    for (size_t i = 0; i < 15 && i < role->FBasicSkills.size(); ++i) {
      const Tvr_Role::TBasicSkill& b = role->FBasicSkills[i];
      if (b.Level == 0 && b.Proficiency == 0) continue;
      const int32_t id = ExchangeBasicId(8001 + static_cast<int32_t>(i));
      add(id, b.Level, b.Proficiency, study_wugon_detail::SkillName(id));
    }
    if (role->FLiteracyLevel != 0 || role->FLiteracyExp != 0)
      add(kReadingId, role->FLiteracyLevel, role->FLiteracyExp, GBK("读书识字"));
    for (const LearnedSkillEntry& e : role->FSkills)
      if (e.SkillId != 0 && (e.Level != 0 || e.Proficiency != 0)) add(e.SkillId, e.Level, e.Proficiency, study_wugon_detail::SkillName(e.SkillId));
  }
  if (const Tvr_Man* own = cmd_targets::OwnMan()) {
    FOpenX = own->FX;
    FOpenY = own->FY;
    FOpenMap = own->NowMap;
    const Tvr_Player* player = own->FPlayer;
    FSectName = player ? SectName(player->FSchoolId) : std::string();
  }
  // LearnOne measures its 500 ms spacing from here as well, so a double click right after opening
  // sends nothing.
  FLastRequest = vr_NowTime;
  FLeftTop = FRightTop = 0;
  UpdateThumbs();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

bool TMarn_StudyWugon::StillAtOpening() const {
  const Tvr_Man* own = cmd_targets::OwnMan();
  if (!own) return true;
  return own->FX == FOpenX && own->FY == FOpenY && own->NowMap == FOpenMap;
}

int32_t TMarn_StudyWugon::VisibleRows(bool Left) const {
  const int32_t count = static_cast<int32_t>(Left ? FTeachIds.size() : FOwnIds.size());
  const int32_t top = Left ? FLeftTop : FRightTop;
  // A list of 10 with top 5 shows 5 rows; a top past the end gives 0, which keeps callers from
  // indexing beyond the vectors.
  return std::clamp(count - top, 0, kRows);
}

void TMarn_StudyWugon::ScrollList(bool Left, int32_t Delta) {
  const int32_t count = static_cast<int32_t>(Left ? FTeachIds.size() : FOwnIds.size());
  int32_t& top = Left ? FLeftTop : FRightTop;
  // The inner max keeps the upper bound from going below 0 for short lists, where std::clamp would
  // be undefined. With 12 entries the top stays within 0 to 4.
  top = std::clamp(top + Delta, 0, std::max(0, count - kRows));
  UpdateThumbs();
}

// Converts the thumb's offset to a top row, rounding down: with 12 entries and the thumb 65 of 130
// pixels down, 4 * 65 / 130 gives row 2. It leaves the thumb where it is, since UpdateThumbs would
// pull it away from the mouse during the drag.
void TMarn_StudyWugon::ThumbMoved(bool Left) {
  const int32_t count = static_cast<int32_t>(Left ? FTeachIds.size() : FOwnIds.size());
  Tvr_ScrollButton* t = Left ? FLeftThumb : FRightThumb;
  const int32_t range = t->MaxPos - t->MinPos;
  if (count <= kRows || range <= 0) return;
  (Left ? FLeftTop : FRightTop) =
      static_cast<int32_t>(int64_t{count - kRows} * (t->Top - t->MinPos) / range);
}

// The reverse of ThumbMoved, to be run after a list or its top changes: 12 entries with top 2 put
// the thumb 130 * 2 / 4 = 65 pixels below MinPos.
void TMarn_StudyWugon::UpdateThumbs() {
  for (const bool left : {true, false}) {
    const int32_t count = static_cast<int32_t>(left ? FTeachIds.size() : FOwnIds.size());
    Tvr_ScrollButton* t = left ? FLeftThumb : FRightThumb;
    if (!t) continue;
    // A list that fits has no scroll range; leaving here also avoids dividing by zero at exactly 8
    // entries.
    if (count <= kRows) {
      t->Top = t->MinPos;
      continue;
    }
    t->Top = t->MinPos + static_cast<int32_t>(int64_t{t->MaxPos - t->MinPos} * (left ? FLeftTop : FRightTop) /
                                              (count - kRows));
  }
}

void TMarn_StudyWugon::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t top = study_wugon_detail::kFirstRowY + study_wugon_detail::kRowHeight * i;
    // Rows are 21 pixels apart and both edges count, so row 0 covers 180 to 200 and row 1 starts
    // at 201, without gap or overlap.
    if (y < top || y > top + 20) continue;
    if (x >= 100 && x <= 296 && i < VisibleRows(true)) {
      FLeftSel = FLeftTop + i;
      FLastSelLeft = true;
    } else if (x >= 414 && x <= 610 && i < VisibleRows(false)) {
      FRightSel = FRightTop + i;
      FLastSelLeft = false;
    }
  }
  // A press on a track moves its list by one row toward the press.
  for (const bool left : {true, false}) {
    Tvr_ScrollButton* t = left ? FLeftThumb : FRightThumb;
    if (x < t->Left || x >= t->Left + t->Width || y < kTrackTop || y > kTrackBottom) continue;
    if (y >= t->Top && y < t->Top + t->Height) continue;
    ScrollList(left, y < t->Top ? -1 : 1);
  }
  // DblClick gets no position, so LearnOne relies on this note of whether the last left press was
  // inside the offered list.
  FOverOffer = x >= 87 && x < 300 && y >= 154 && y < 347;
}

void TMarn_StudyWugon::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  if (x < 100 || x > 312) return;
  for (int32_t i = 0; i < VisibleRows(true); ++i) {
    const int32_t top = study_wugon_detail::kFirstRowY + study_wugon_detail::kRowHeight * i;
    if (y >= top && y <= top + 20) {
      AskPoints(i);
      return;
    }
  }
}

void TMarn_StudyWugon::DblClick() {
  LearnOne();
}

void TMarn_StudyWugon::Close() {
  // FIdle is 0 from a sent request until its answer, so a click on the close button does nothing
  // until the answer comes or 5,000 ms have gone.
  if (FIdle == 0 && vr_NowTime - FLastRequest < kCloseGuardMs) return;
  EndPendingStudy();
  if (Tvr_Role* role = vr_Role1) {
    int32_t learned = 0;
    for (const LearnedSkillEntry& e : role->FSkills)
      if (e.SkillId != 0) ++learned;
    // ApplyLearnResult fills slots without touching this counter, so it is recounted here.
    role->FSkillCount = static_cast<uint8_t>(learned);
  }
  FTeachNames.clear();
  FTeachIds.clear();
  FTeachMax.clear();
  FOwnNames.clear();
  FOwnIds.clear();
  FOwnLevels.clear();
  FOwnExp.clear();
  // Cleared before the queued free, so that the points question's callback finds no window instead
  // of one about to go.
  if (vr_StudyWugon == this) vr_StudyWugon = nullptr;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
    MenuHandler->SetFormVisible(this, false);
    // Close runs inside the window's own handlers, such as the close button's click and Paint, so
    // the object must outlive this call.
    MenuHandler->QueueFree(this);
  }
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 1);
  if (vr_CommandForm) {
    vr_CommandForm->FMasterStudy = false;
    vr_CommandForm->FTeacherId = 0;
  }
}

void TMarn_StudyWugon::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FTeachPicture, Left + 363, Top + 147, true);
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, const std::string& T) {
    c.DrawText(0, Left + X, Top + Y, 0, Fore, 0, 300, 20, T, true);
  };
  auto right = [&](int32_t X, int32_t Y, uint16_t Fore, const std::string& T) {
    // Eight pixels are reckoned for each character: "1234" ending at 245 starts at 213. This fits
    // the plain digits passed here, one byte each.
    text(X - 8 * static_cast<int32_t>(T.size()), Y, Fore, T);
  };
  if (const Tvr_Role* role = vr_Role1) {
    right(245, 114, 0xFFFF, Num(role->FStudyPoints));
    const struct {
      int32_t Y;
      int64_t Now, Max;
    } gauges[] = {{56, role->FEssence, role->FMaxEssence}, {89, role->FQi, role->FMaxQi}, {122, role->FSpirit, role->FMaxSpirit}};
    for (const auto& g : gauges) {
      const uint16_t colour = g.Y == 122 ? 0x0841 : 0xFFFF;
      right(592, g.Y, colour, Num(g.Now));
      text(592, g.Y, colour, "/" + Num(g.Max));
    }
  }
  text(157, 70, 0xFFFF, FSectName);
  text(342, 70, 0xFFFF, FTeacherName);
}

void TMarn_StudyWugon::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  if (!StillAtOpening()) {
    // Close would otherwise refuse while an answer is outstanding. After it the lists are empty,
    // so painting must stop here.
    FIdle = 1;
    Close();
    return;
  }
  PaintWindow(Manager);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, uint16_t Back, const std::string& T) {
    c.DrawText(0, Left + X, Top + Y, 0, Fore, Back, 300, 20, T, Back == 0);
  };
  auto right = [&](int32_t X, int32_t Y, uint16_t Fore, uint16_t Back, const std::string& T) {
    text(X - 8 * static_cast<int32_t>(T.size()), Y, Fore, Back, T);
  };
  text(250, 155, 0xFFE0, 0, GBK("等级"));
  text(493, 155, 0xFFE0, 0, GBK("等级"));
  text(581, 155, 0xFFE0, 0, GBK("熟练度"));
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t y = study_wugon_detail::kFirstRowY + study_wugon_detail::kRowHeight * i;
    const bool rowHot = my >= y && my <= y + 20;
    if (i < VisibleRows(true)) {
      const size_t r = static_cast<size_t>(FLeftTop + i);
      const bool hot = rowHot && mx >= 100 && mx <= 296;
      const bool sel = static_cast<int32_t>(r) == FLeftSel;
      const uint16_t fore = hot ? 0x07E0 : sel ? 0xFFE0 : 0xFFFF;
      const uint16_t back = hot ? 0xF800 : 0;
      text(92, y, fore, back, FTeachNames[r]);
      right(280, y, fore, back, Num(FTeachMax[r]));
    }
    if (i < VisibleRows(false)) {
      const size_t r = static_cast<size_t>(FRightTop + i);
      const bool hot = rowHot && mx >= 414 && mx <= 610;
      const bool sel = static_cast<int32_t>(r) == FRightSel;
      const uint16_t fore = hot ? 0x07E0 : sel ? 0xFFE0 : 0xFFFF;
      const uint16_t back = hot ? 0xF800 : 0;
      text(374, y, fore, back, FOwnNames[r]);
      right(524, y, fore, back, Num(FOwnLevels[r]));
      right(629, y, fore, back, Num(FOwnExp[r]));
    }
  }
  // Runs after the check on the own man's place, so walking away gives up a waiting learn instead
  // of sending it.
  TimedLearnTick();
}
