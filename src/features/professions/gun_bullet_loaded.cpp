/*
 * Shows the bullets of the four bags beside those in one gun and turns each move between the two
 * grids into a request to the server. The constructor picks the gun, fills both grids and wires
 * their handlers. Drops and swaps ask a handler first and the grid then moves the bullet itself,
 * while right clicks move it between the grids in code. Both ways meet in SendLoad, with 7 for
 * loading and 8 for unloading. FBagBullets is a local count adjusted with each move, whereas the
 * gun's figures are read afresh from the command panel at each paint.
 */
#include "features/professions/gun_bullet_loaded.h"

#include <string>

#include "features/professions/profession_window.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/marn_grid.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace gun_bullet_loaded_detail {

// The gun the window works on; nullptr when the panel's choice is outside
// its list.
const Tvr_CommandForm::TGunEntry* ChosenGun() {
  // FChosenGun is 1-based, so 0 or less means no choice; with three guns, 3 gives index 2 and 4
  // gives nullptr. The pointer leads into FGunList, so fetch it anew for each use instead of
  // keeping it.
  if (!vr_CommandForm) return nullptr;
  const int32_t n = vr_CommandForm->FChosenGun;
  if (n < 1 || static_cast<size_t>(n) > vr_CommandForm->FGunList.size()) return nullptr;
  return &vr_CommandForm->FGunList[static_cast<size_t>(n - 1)];
}

void GunNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Not a pure test: a true result has already shown the notice. A missing gun counts as full too,
// so callers need no separate check before loading.
bool GunFull() {
  const Tvr_CommandForm::TGunEntry* gun = ChosenGun();
  if (gun && gun->Free != 0) return false;
  GunNotice(GBK("你的枪枝已无法再装填子弹了"));
  return true;
}

}  // namespace gun_bullet_loaded_detail

using namespace gun_bullet_loaded_detail;

Ttolv_GunBulletLoaded::Ttolv_GunBulletLoaded(int32_t Gun) {
  SetBounds(160, 30, 570, 449);
  Visible = 1;
  // Must come before the first ChosenGun call below, which finds the gun through the panel's
  // choice and not through the parameter.
  if (vr_CommandForm) vr_CommandForm->FChosenGun = Gun;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("lote06");
  const char* names[] = {"bullet05", "bullet01", "bullet02", "bullet03", "bullet04", "itmcell", "itmscrl"};
  for (size_t i = 0; i < 7; ++i) FPictures[i] = c.PictureId(names[i]);
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(525, 25, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };

  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(35, 202, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->Setup(4, 5, 0, 1);
  FBagGrid->AttachScrollBar(Bounds(0, 0, 27, 168), "scr001", Bounds(211, 5, 18, 20), "scr002", Bounds(211, 144, 18, 20),
                            "scr003", Bounds(206, 28, 24, 20), 120, 4);
  // Each bag entry becomes one grid item and adds one to FBagBullets, so the count starts equal to
  // the bullets shown.
  if (vr_Role1)
    for (size_t b = 0; b < 4; ++b)
      for (const BagEntry& e : vr_Role1->FBags[b].Entries)
        if (e.ItemId == kBullet) {
          FBagGrid->PutItem(1, e.ItemId, e.Value, e.Durability, 0);
          ++FBagBullets;
        }
  // A drop on the bag grid means a bullet leaves the gun, and a swap out of it means one goes in;
  // the gun grid below is wired the other way round.
  FBagGrid->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return UnloadByDrop();
  };
  FBagGrid->OnSwapOutQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return LoadBySwap();
  };
  FBagGrid->OnCellRightClick = [this](uint16_t, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index, int32_t) {
    LoadOne(Value, Byte, Index);
  };

  FGunGrid = MakeChild<TMarn_Grid>(this);
  FGunGrid->SetBounds(387, 200, 44, 44);
  const Tvr_CommandForm::TGunEntry* gun = ChosenGun();
  const int32_t loaded = gun ? gun->LoadedBullets : 0;
  // Capacity is what is loaded plus what is free: 2 loaded and 1 free give 3. It is fixed here for
  // the window's life, because moves only shift bullets between the two parts.
  FCapacity = static_cast<uint8_t>(gun ? loaded + gun->Free : 0);
  if (FCapacity > 0) {
    // Up to three places fit without scrolling; a capacity of 6 shows four cells and a scroll bar.
    FGunGrid->Setup(static_cast<uint8_t>(FCapacity > 3 ? 4 : FCapacity), 1, 0, 2);
    if (FCapacity > 3)
      FGunGrid->AttachScrollBar(Bounds(0, 0, 27, 168), "scr001", Bounds(47, 5, 18, 20), "scr002",
                                Bounds(47, 144, 18, 20), "scr003", Bounds(43, 28, 24, 20), 120, 4);
    // Only the number of loaded bullets is known here, so they all get value 0 and byte 200.
    // UnloadOne later carries these into the bag grid.
    for (int32_t k = 0; k < loaded; ++k) FGunGrid->PutItem(1, kBullet, 0, 200, 0);
  }
  FGunGrid->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return LoadByDrop();
  };
  FGunGrid->OnSwapOutQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return UnloadBySwap();
  };
  FGunGrid->OnCellRightClick = [this](uint16_t, uint16_t Value, uint8_t Byte, uint8_t, int32_t Index, int32_t) {
    UnloadOne(Value, Byte, Index);
  };
  // Starting the spacing now also ignores right clicks in the first 500 ms after opening.
  FLastMove = vr_NowTime;
}

Ttolv_GunBulletLoaded::~Ttolv_GunBulletLoaded() {
  if (vr_GunBulletLoaded == this) vr_GunBulletLoaded = nullptr;
}

Ttolv_GunBulletLoaded& Ttolv_GunBulletLoaded::Open(int32_t Gun) {
  return OpenProfessionWindow(vr_GunBulletLoaded, Gun);
}

void Ttolv_GunBulletLoaded::ShowModal() {
  ShowProfessionModal(this);
}

void Ttolv_GunBulletLoaded::Close() {
  CloseProfessionWindow(vr_GunBulletLoaded, this);
}

void Ttolv_GunBulletLoaded::SendLoad(uint8_t Sub) {
  const Tvr_CommandForm::TGunEntry* gun = ChosenGun();
  if (!gun || !vr_MsgSender) return;
  // The request names the gun by item id, value and byte, not the bullet; Sub alone tells the
  // direction.
  vr_MsgSender->SendCommand163(
      Sub, WordToLEStr(gun->ItemId) + WordToLEStr(gun->Value) + std::string(1, static_cast<char>(gun->Byte)));
}

bool Ttolv_GunBulletLoaded::LoadByDrop() {
  // Refusing with false before anything is sent keeps the bullet where it was and the count
  // unchanged.
  if (GunFull()) return false;
  SendLoad(7);
  --FBagBullets;
  return true;
}

bool Ttolv_GunBulletLoaded::UnloadBySwap() {
  SendLoad(8);
  ++FBagBullets;
  return true;
}

bool Ttolv_GunBulletLoaded::UnloadByDrop() {
  SendLoad(8);
  ++FBagBullets;
  return true;
}

bool Ttolv_GunBulletLoaded::LoadBySwap() {
  SendLoad(7);
  --FBagBullets;
  return true;
}

void Ttolv_GunBulletLoaded::LoadOne(uint16_t Value, uint8_t Byte, int32_t Index) {
  // The unsigned difference stays right when the clock wraps past zero. A refusal by GunFull
  // leaves FLastMove alone, so only a real move starts a new spacing.
  if (vr_NowTime - FLastMove < kMoveSpacingMs) return;
  if (GunFull()) return;
  SendLoad(7);
  --FBagBullets;
  // No grid query runs on this path, so the bullet is taken out and put in by hand, keeping its
  // value and byte.
  FBagGrid->RemoveItem(kBullet, Value, Byte, 1, Index);
  FGunGrid->PutItem(1, kBullet, Value, Byte, 0);
  FLastMove = vr_NowTime;
}

void Ttolv_GunBulletLoaded::UnloadOne(uint16_t Value, uint8_t Byte, int32_t Index) {
  if (vr_NowTime - FLastMove < kMoveSpacingMs) return;
  SendLoad(8);
  ++FBagBullets;
  FGunGrid->RemoveItem(kBullet, Value, Byte, 1, Index);
  FBagGrid->PutItem(1, kBullet, Value, Byte, 0);
  FLastMove = vr_NowTime;
}

void Ttolv_GunBulletLoaded::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FPictures[0], Left + 59, Top + 31, true);
  c.DrawPicture(FPictures[1], Left + 11, Top + 11, true);
  c.DrawPicture(FPictures[2], Left + 530, Top + 11, true);
  c.DrawPicture(FPictures[3], Left + 11, Top + 408, true);
  c.DrawPicture(FPictures[4], Left + 530, Top + 408, true);
  static constexpr int32_t kCellY[] = {200, 241, 283};
  // Four cell pictures and the scroll strip cover any larger capacity. The other branch has at
  // most three places, which keeps k inside kCellY.
  if (FCapacity > 3) {
    for (int32_t y : {200, 242, 283, 325}) c.DrawPicture(FPictures[5], Left + 385, Top + y, true);
    c.DrawPicture(FPictures[6], Left + 429, Top + 200, true);
  } else {
    for (int32_t k = 0; k < FCapacity; ++k) c.DrawPicture(FPictures[5], Left + 385, Top + kCellY[k], true);
  }
}

void Ttolv_GunBulletLoaded::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  auto line = [&](int32_t X, int32_t Y, const std::string& Text) {
    c.DrawText(0, Left + X, Top + Y, 0, 31, 0, 210, 20, Text, true);
  };
  // Looked up at each paint, so a changed gun list shows at once; without a gun the texts stay
  // empty and the numbers are 0.
  const Tvr_CommandForm::TGunEntry* gun = ChosenGun();
  line(44, 25, GBK("枪枝名称: ") + (gun ? gun->Name : std::string()));
  line(271, 258, GBK("攻击范围: ") + (gun ? gun->Range : std::string()));
  line(271, 288, GBK("目前弹量: ") + std::to_string(gun ? gun->LoadedBullets : 0));
  line(271, 318, GBK("剩余空间: ") + std::to_string(gun ? gun->Free : 0));
  line(44, 178, GBK("剩余弹量: ") + std::to_string(FBagBullets));
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
