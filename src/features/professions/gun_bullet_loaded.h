#pragma once
// The bullet window of one gun of the command panel's gun list: bullets
// (bag item 58214) go from the bag into the gun and back, one per request;
// the server keeps the real load.
#include <cstdint>

#include "ui/form.h"

class Tvr_CloseButton;
class TMarn_Grid;

class Ttolv_GunBulletLoaded : public Tvr_Form {
 public:
  static constexpr uint16_t kBullet = 58214;
  // Right-click moves closer together than this are ignored.
  static constexpr uint32_t kMoveSpacingMs = 500;

  // For gun Gun (1-based place in the command panel's gun list), which
  // becomes the panel's chosen gun.
  explicit Ttolv_GunBulletLoaded(int32_t Gun);
  ~Ttolv_GunBulletLoaded() override;
  // The window for the gun, created and registered when there is none.
  static Ttolv_GunBulletLoaded& Open(int32_t Gun);
  void ShowModal();
  void Close();

  // The grid handlers; true lets the grid move the bullet.
  bool LoadByDrop();
  bool UnloadBySwap();
  bool UnloadByDrop();
  bool LoadBySwap();
  // Right clicks on a bag bullet and on a gun bullet (entry Index).
  void LoadOne(uint16_t Value, uint8_t Byte, int32_t Index);
  void UnloadOne(uint16_t Value, uint8_t Byte, int32_t Index);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_CloseButton* FCloseButton = nullptr;
  // "bullet05", "bullet01".."bullet04", "itmcell", "itmscrl".
  int32_t FPictures[7] = {-1, -1, -1, -1, -1, -1, -1};
  uint8_t FCapacity = 0;
  int32_t FBagBullets = 0;
  uint32_t FLastMove = 0;
  TMarn_Grid* FBagGrid = nullptr;
  TMarn_Grid* FGunGrid = nullptr;

 private:
  void SendLoad(uint8_t Sub);
};

// The bullet window; none while it is closed.
inline Ttolv_GunBulletLoaded* vr_GunBulletLoaded = nullptr;
