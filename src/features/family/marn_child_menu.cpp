// The child window as a whole (layouts, creation, showing, closing, drawing
// dispatch) and its two status layouts: the status sheet (1) and the skills,
// kept resources and pick-up items on three pages (2).
#include "features/family/marn_child_menu.h"

#include <cstdio>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/random_path.h"
#include "ui/widget_canvas.h"
#include "windows/control/info_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"

namespace {

struct TChildMenuFrame {
  int32_t Left, Top, Width, Height;
  const char* Background;
  int32_t CloseX, CloseY;
};

// Gives each layout its window bounds, background and close button place. Values outside 1 to 6
// fall to the default, just as the constructor then builds the settings layout for them.
TChildMenuFrame ChildMenuFrameOf(int32_t Layout) {
  switch (Layout) {
    case 1:
    case 2:
      return {240, 30, 523, 458, "inf007", 435, 67};
    case 3:
      return {240, 30, 523, 458, "frm004", 435, 67};
    case 4:
      return {200, 70, 500, 379, "sghost01", 472, 12};
    case 5:
    case 6:
      return {100, 50, 619, 418, "home15", 560, 56};
    default:
      return {290, 45, 317, 449, "lote04", 290, 11};
  }
}

const TMarn_ChildManager::TOwnChildValues* ChildMenuValues() {
  // A non-null result also proves that vr_ChildManager exists. ShowPage and DrawStatus rely on
  // this when they use the manager after testing the values alone.
  return vr_ChildManager ? &vr_ChildManager->FOwnValues : nullptr;
}

std::string ChildMenuItemName(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  return record ? record->Name.str() : std::string();
}

// The skill block's entry K (0..3): the level byte and the 32-bit proficiency.
void ChildSkillEntry(int32_t K, int32_t& Level, int32_t& Proficiency) {
  Level = Proficiency = 0;
  if (!vr_ChildManager) return;
  const auto& b = vr_ChildManager->FSkillBlock;
  // Entries are six bytes apart, and the first byte of each is skipped. Entry 2 starts at 12, with
  // its level at 13 and its proficiency in 14 to 17, lowest byte first: 10 27 00 00 reads as
  // 10000.
  const size_t at = 6 * static_cast<size_t>(K);
  Level = b[at + 1];
  Proficiency = static_cast<int32_t>(static_cast<uint32_t>(b[at + 2]) | (static_cast<uint32_t>(b[at + 3]) << 8) |
                                     (static_cast<uint32_t>(b[at + 4]) << 16) |
                                     (static_cast<uint32_t>(b[at + 5]) << 24));
}

}  // namespace

void TMarn_ChildMenu::Line(int32_t X, int32_t Y, uint16_t Fore, const std::string& Text, uint16_t Back) const {
  // X and Y are relative to the window. A Back of 0 also turns on DrawText's last flag, and any
  // other value turns it off.
  WidgetCanvas().DrawText(0, Left + X, Top + Y, 0, Fore, Back, 250, 30, Text, Back == 0);
}

// Builds the window hidden, with the frame and controls of one layout. The layout is fixed for the
// window's life, so the controls of other layouts stay unset and shared code has to test for them.
TMarn_ChildMenu::TMarn_ChildMenu(int32_t Layout) : FLayout(static_cast<uint8_t>(Layout)) {
  Visible = 0;
  const TChildMenuFrame f = ChildMenuFrameOf(Layout);
  SetBounds(f.Left, f.Top, f.Width, f.Height);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FBackPicture = canvas.PictureId(f.Background);
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(f.CloseX, f.CloseY, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  switch (Layout) {
    case 1:
    case 2:
      CreateStatusLayout();
      break;
    case 3:
      CreateEquipLayout();
      break;
    case 4:
      CreateSaleLayout();
      break;
    case 5:
    case 6:
      CreateTransferLayout();
      break;
    default:
      CreateSettingsLayout();
      break;
  }
}

TMarn_ChildMenu::~TMarn_ChildMenu() {
  // Close has usually cleared the global already. The test keeps a newer window's pointer intact
  // when an older window is freed late.
  if (vr_ChildMenu == this) vr_ChildMenu = nullptr;
}

void TMarn_ChildMenu::CreateStatusLayout() {
  FPath = std::make_unique<Tvr_RandomPath>();
  FPath->Speed = 0.004f;
  FPath->Start();
  // The status sheet has a single page and needs just the path; the page buttons belong to layout
  // 2.
  if (FLayout != 2) return;
  FPage = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FLeftButton = MakeChild<Tvr_Button>(this);
  FLeftButton->Picture = canvas.PictureId("arr201");
  FLeftButton->SetBounds(267, 95, 36, 20);
  FLeftButton->OnClick = [this] { PreviousPage(); };
  FRightButton = MakeChild<Tvr_Button>(this);
  FRightButton->Picture = canvas.PictureId("arr202");
  FRightButton->SetBounds(340, 95, 36, 20);
  FRightButton->OnClick = [this] { NextPage(); };
}

// Collects the texts and pictures for the layout, then shows the window as modal. The load and
// item count texts are snapshots, so later changes do not reach the sheet by themselves, while
// DrawStatus reads the parents' names and the skills afresh.
void TMarn_ChildMenu::ShowPage() {
  const TMarn_ChildMan* child = vr_ChildManager ? vr_ChildManager->FOwnChild : nullptr;
  const TMarn_ChildManager::TOwnChildValues* v = ChildMenuValues();
  // Without the own child there is no look to show.
  if (child) {
    const uint8_t b = child->GetSex();
    // Values above 127 mean a girl, and the picture number is what exceeds 127: 128 gives
    // "hgd101", while a boy's 1 gives "hbd101".
    const std::string name = b > 127 ? "hgd10" + std::to_string(b - 127) : "hbd10" + std::to_string(b);
    FSexText = b > 127 ? GBK("女") : GBK("男");
    FPortrait = WidgetCanvas().PictureId(name);
  }
  if (FLayout == 1 && v) {
    FBirthdayText = GameCalendarText(v->Birthday);
    const int32_t guardian = vr_ChildManager->FGuardianId;
    // If the guardian is neither parent, the text keeps its earlier value.
    if (guardian == v->MotherId)
      FGuardianText = v->MotherName;
    else if (guardian == v->FatherId)
      FGuardianText = v->FatherName;
    FItemCountText = std::to_string(vr_ChildManager->ChildItemCount());
    FLoadText = std::to_string(vr_ChildManager->ChildCarriedWeight()) + "/" + std::to_string(ChildCapacity());
  } else if (FLayout == 2 && v) {
    // Names are added without clearing the list, so this expects to run once per window. Ids of 0
    // are empty places and are skipped.
    for (uint16_t id : v->KeptIds)
      if (id != 0) FKeptNames.push_back(ChildMenuItemName(id));
    for (uint16_t id : v->PickIds)
      if (id != 0) FPickNames.push_back(ChildMenuItemName(id));
  } else if (FLayout == 5 && vr_ChildManager) {
    // Layouts 5 and 6 share their drawing but count different carriers: the child's load and items
    // here, the player's role below.
    FLoad = vr_ChildManager->ChildCarriedWeight();
    FItemCount = vr_ChildManager->ChildItemCount();
  } else if (FLayout == 6 && vr_Role1) {
    FLoad = vr_Role1->FLoad;
    FItemCount = vr_Role1->TotalItemCount();
  }
  if (FLayout == 1 || FLayout == 2) {
    FMapPicture = WidgetCanvas().PictureId("inf003");
    FDotPicture = WidgetCanvas().PictureId("inf006");
  }
  MakeModal();
  // The window opens on page 1, which has no page before it.
  if (FLayout == 2) FLeftButton->SetVisible(false);
}

void TMarn_ChildMenu::MakeModal() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// Ends the window for good: the global goes first, so code that looks for the child window no
// longer finds it. The object is queued instead of deleted because Close runs inside the window's
// own button and grid handlers, which are still on the call stack.
void TMarn_ChildMenu::Close() {
  if (vr_ChildMenu == this) vr_ChildMenu = nullptr;
  if (!MenuHandler) return;
  // Modality is released only while this window holds it; another window that took it over keeps
  // it.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}

void TMarn_ChildMenu::PreviousPage() {
  // Leaving any page backwards means there is a next page again. From page 3 this goes to 2; from
  // 2 or lower it ends at 1 and hides the left button.
  if (FRightButton) FRightButton->SetVisible(true);
  if (FPage <= 2) {
    FPage = 1;
    if (FLeftButton) FLeftButton->SetVisible(false);
  } else {
    --FPage;
  }
}

void TMarn_ChildMenu::NextPage() {
  if (FLeftButton) FLeftButton->SetVisible(true);
  // The mirror of PreviousPage: page 1 goes to 2, and page 2 or higher ends at 3 with the right
  // button hidden.
  if (FPage >= 2) {
    FPage = 3;
    if (FRightButton) FRightButton->SetVisible(false);
  } else {
    ++FPage;
  }
}

int32_t TMarn_ChildMenu::ChildCapacity() {
  if (!vr_ChildManager) return 50;
  // The large bag is tested first, so a child with both kinds gets 300. The sizes do not add up,
  // and several bags of one kind count once.
  if (vr_ChildManager->CountChildItemsOfId(kLargeBag) > 0) return 300;
  if (vr_ChildManager->CountChildItemsOfId(kSmallBag) > 0) return 200;
  return 50;
}

// -- Drawing --------------------------------------------------------------------------------

void TMarn_ChildMenu::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(FBackPicture, Left, Top, true);
  // Text and grids go over the background, so the picture has to be drawn before this switch.
  switch (FLayout) {
    case 1:
    case 2:
      DrawStatus();
      break;
    case 3:
      Line(105, 345, 0xFFE0, GBK("(请按滑鼠右键装备)"));
      if (FBagGrid) FBagGrid->Draw();
      break;
    case 4:
      canvas.DrawText(2, Left + 200, Top + 35, 0, 0x07FF, 0, 250, 30, GBK("贩卖物品"), true);
      Line(354, 100, 0xFFFF, GBK("欲卖物品"));
      canvas.DrawPicture(FScrollFrame, Left + 415, Top + 120, true);
      if (FBagGrid) FBagGrid->Draw();
      if (FOtherGrid) FOtherGrid->Draw();
      break;
    case 5:
    case 6:
      DrawTransfer();
      break;
    default:
      DrawSettings();
      break;
  }
}

// Draws both status layouts: the labelled sheet for layout 1, or the current page for layout 2.
// The name, portrait, map and moving dot are common to both.
void TMarn_ChildMenu::DrawStatus() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const TMarn_ChildMan* child = vr_ChildManager ? vr_ChildManager->FOwnChild : nullptr;
  const TMarn_ChildManager::TOwnChildValues* v = ChildMenuValues();
  const std::string name = child ? child->GetName() : std::string();
  // Centres the name in a field 130 wide at 8 pixels per byte. A name of three Chinese characters
  // is six GBK bytes, so it starts at 72 + (130 - 48) / 2 = 113.
  Line(72 + (130 - 8 * static_cast<int32_t>(name.size())) / 2, 208, 0xFFFF, name);
  if (FLayout == 1) {
    static const std::string* const labels[10] = {
        &GBK("姓名:"),     &GBK("性别:"),         &GBK("生日:"),         &GBK("父亲名字:"),     &GBK("母亲名字:"),
        &GBK("监护人:"),   &GBK("身上物品数量:"), &GBK("负重/负重Max:"), &GBK("补气的最低值:"), &GBK("补内力的最低值:")};
    for (int32_t k = 0; k < 10; ++k) Line(215, 136 + 20 * k, 0xFFE0, *labels[k]);
    Line(263, 136, 0xFFFF, name);
    Line(263, 156, 0xFFFF, FSexText);
    Line(263, 176, 0xFFFF, FBirthdayText);
    if (v) {
      Line(295, 196, 0xFFFF, v->FatherName);
      Line(295, 216, 0xFFFF, v->MotherName);
    }
    Line(279, 236, 0xFFFF, FGuardianText);
    Line(327, 256, 0xFFFF, FItemCountText);
    Line(335, 276, 0xFFFF, FLoadText);
    if (v) {
      Line(327, 296, 0xFFFF, std::to_string(v->QiLimit));
      Line(343, 316, 0xFFFF, std::to_string(vr_ChildManager->FAutoUseLimit));
    }
  } else if (FPage == 1) {
    Line(215, 136, 0xFFE0, GBK("一般技能  等级    熟练度"));
    static constexpr int32_t kSkills[4] = {0, 9, 5, 8};
    for (int32_t k = 0; k < 4; ++k) {
      Line(231, 156 + 20 * k, 0xFFE0, info_sheet::LifeSkillName(kSkills[k]));
      int32_t level = 0, proficiency = 0;
      ChildSkillEntry(k, level, proficiency);
      char text[32];
      // Right-aligns the level in 3 columns and the proficiency in 12, keeping the numbers lined
      // up from row to row. A level byte and a signed 32-bit number need 15 characters at most,
      // well within the buffer.
      std::snprintf(text, sizeof text, "%3s%12s", std::to_string(level).c_str(), std::to_string(proficiency).c_str());
      Line(304, 156 + 20 * k, 0xFFFF, text);
    }
  } else {
    // Page 2 lists the kept resources and page 3 the pick-up items; one block draws both.
    const bool kept = FPage == 2;
    Line(285, 136, 0xFFE0, kept ? GBK("保留资源") : GBK("设定捡取物品"));
    const bool all = vr_ChildManager && (kept ? vr_ChildManager->FKeepResources : vr_ChildManager->FPickInBattle);
    // When everything is kept or picked up, a single line replaces the list of names.
    if (all) {
      Line(230, 156, 0xFFFF, kept ? GBK("全部保留") : GBK("全部捡取"));
    } else {
      const std::vector<std::string>& names = kept ? FKeptNames : FPickNames;
      // At most ten names are shown. The first nine run down the left column to y 316, and the
      // tenth opens a second column at x 327.
      for (size_t i = 0; i < names.size() && i < 10; ++i) {
        if (i < 9)
          Line(215, 156 + 20 * static_cast<int32_t>(i), 0xFFFF, names[i]);
        else
          Line(327, 156, 0xFFFF, names[i]);
      }
    }
  }
  canvas.DrawPicture(FPortrait, Left + 103, Top + 130, true);
  if (!FPath) return;
  // The path moves on as part of drawing, so the dot stands still while the window is not drawn.
  FPath->Step();
  const TPoint p = FPath->GetPosition();
  canvas.DrawPicture(FMapPicture, Left + 86, Top + 239, true);
  // Toggle chooses the left or right 12 pixel half of the dot picture.
  const TRect dot = FPath->Toggle ? TRect{12, 0, 24, 12} : TRect{0, 0, 12, 12};
  // The offsets are 6 less than the map's 86 and 239, half the dot's size, so the dot's centre
  // lies on the path point.
  canvas.DrawPictureRect(FDotPicture, Left + 80 + p.X, Top + 233 + p.Y, dot, true);
}

void TMarn_ChildMenu::Paint(Tvr_MenuHandler& Manager) {
  // A hidden window must not claim the hover, or it would take the mouse from what is visible
  // beneath it.
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
