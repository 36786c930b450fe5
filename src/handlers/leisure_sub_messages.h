#pragma once
// The branches of server message 184 (the leisure family), by concern. The
// family's switch (HandleLeisureMessage) reads the sub-code and hands each
// branch the body: the payload from the byte after the sub-code. Branches
// that serve several sub-codes also get the sub-code.
#include <cstdint>
#include <string>

class Tvr_StageCtrl;

// -- Small features (leisure_handlers.cpp) --------------------------------------
void HandleLanternRise(Tvr_StageCtrl& Controller, const std::string& Body);
void HandleSelfCastration(Tvr_StageCtrl& Controller, const std::string& Body);

// -- Manual training, study points, disguises, pack entries
//    (leisure_training_handlers.cpp) ---------------------------------------------
void HandleLeisureTraining(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);
void HandleManDisguise(Tvr_StageCtrl& Controller, const std::string& Body);
void HandleChildDisguise(Tvr_StageCtrl& Controller, const std::string& Body);
void HandleQuickPointEnd(Tvr_StageCtrl& Controller, const std::string& Body);
void HandleStudyCursor(Tvr_StageCtrl& Controller, const std::string& Body);
void HandlePillPointsUsed(Tvr_StageCtrl& Controller, const std::string& Body);
void HandleBattleGainText(Tvr_StageCtrl& Controller, const std::string& Body);
// The look a disguise code is drawn with (0: no disguise).
uint16_t DisguiseLookOf(uint16_t Code);

// -- Placed objects, campfires, grill, waist bag (leisure_object_handlers.cpp) ---
void HandlePlacedObjectMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);
void HandleWaistBagMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);

// -- Game hall (leisure_hall_handlers.cpp) ----------------------------------------
void HandleGameHallMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);

// -- Mahjong table (leisure_mahjong_handlers.cpp) ---------------------------------
void HandleMahjongMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);

// -- Chinese chess, Go, five-in-a-row, tile and card tables
//    (leisure_board_handlers.cpp) -------------------------------------------------
void HandleChessMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);
void HandleChessMove(Tvr_StageCtrl& Controller, const std::string& Body);
void HandleGoMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);
void HandleGobangMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);
void HandleTileCardTableMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Body);
void HandleTableQuit(Tvr_StageCtrl& Controller, const std::string& Body);
