#pragma once
// Helpers the scene switch, the house interior and the restore after a
// battle share (scene_ctrl_change*.cpp, scene_ctrl_rechange.cpp).
#include <cstdint>

class Tvr_Man;
class Tvr_SceneCtrl;

namespace scene_change_detail {

// The scene kind of a map id; AfterBattle leaves 9902, 9903, 6457 and 109
// out of the tile maps.
uint8_t KindOfMap(uint16_t MapId, bool AfterBattle);
// Maps 21xxx and 22xxx.
bool IsHouseLand(int32_t MapId);
// The own man; nullptr without the man table or him.
Tvr_Man* OwnMan();
void CentreOnOwnMan();
// The own man moved from (FromX, FromY) to the corrected point: placed,
// turned towards it, standing; the group and the server are told. The point
// is kept within 0..65,535 first; nothing happens when it is the old one.
void MoveOwnManTo(int32_t FromX, int32_t FromY, int32_t X, int32_t Y);
// Interiors: a blocked own position snaps to a free cell (move rule).
void SnapIndoors(bool (*Blocked)(int32_t, int32_t));
// The ground of the kind after the switch or a battle (the drawers made on
// first use where the world has none).
void PlaceOnTileMap(uint16_t MapId, Tvr_SceneCtrl& Scene);
void PlaceInScene(uint16_t MapId, Tvr_SceneCtrl& Scene);
void PlaceInHeadquarters(uint16_t MapId, Tvr_SceneCtrl& Scene);

}  // namespace scene_change_detail
