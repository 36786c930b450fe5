// The stage mini-game host: a game runs as a "stage" over the scene (scene
// kind 3). The host makes the game's object, forwards the frame, the drawing
// and the mouse to it, and routes the dice tables (scene kind 4) to their two
// handlers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/professions/important_mes.h"
#include "net/msg_sender.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "windows/control/sys_button.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/stage_game_objects.h"

namespace stage_game_detail {

// The objects of games that ended, released after the frame: a game may end
// itself from inside its own tick, draw or mouse hook. Never freed itself: a
// scene controller may be destroyed after the statics.
std::vector<std::function<void()>>& EndedGames() {
  static auto* ended = new std::vector<std::function<void()>>();
  return *ended;
}

// Empties the game's slot at once; the object goes after the frame.
template <class T>
void FreeGame(T*& Global) {
  // The slot is cleared before the delete is queued, so hooks that test the global skip the game
  // from here on, even while its own method is still running. An empty slot queues nothing, which
  // makes a second call for the same game harmless. The lambda keeps the pointer as T*, so the
  // right type is deleted although the list holds plain void functions.
  T* game = Global;
  Global = nullptr;
  if (game) EndedGames().push_back([game] { delete game; });
}

// Makes a game object into its global; an object left from an earlier game
// goes first (after the frame, as any ended game).
template <class T>
T* MakeGame(T*& Global, std::vector<int32_t> Args = {}) {
  // Only the slot is emptied here. The earlier object is still alive while the new one is being
  // constructed.
  FreeGame(Global);
  // A braced argument such as {5} arrives as a list with the single element 5, not as five
  // elements. Without an argument the constructor gets an empty list.
  Global = new T(std::move(Args));
  return Global;
}

// A click after the end must not reach a button or box of the ended game.
void ForgetLightObjectHover() {
  // StageGameMouseDown hands a left press to the game first and to the window manager afterwards,
  // so a game that ends in its own hook could leave the manager pointing at one of its controls.
  // Only a hover object of these two types is cleared; hovering over any other window is left
  // alone.
  if (!MenuHandler) return;
  if (TB_SGameBtn::FromObject(MenuHandler->FHoverObject) || TB_SGameMsgForm::FromObject(MenuHandler->FHoverObject))
    MenuHandler->FHoverObject = nullptr;
}

// Both ends belong to the range.
bool InRange(int32_t Id, int32_t First, int32_t Last) {
  return Id >= First && Id <= Last;
}

// The games that send no start request (138, 15).
bool NoStartRequest(int32_t Id) {
  // The id decides, not the class that plays the game: 1 and 62 both run vr_DrinkWine, yet 1 sends
  // the request and 62 does not. The same holds for 7 and 49.
  return InRange(Id, 36, 45) || InRange(Id, 49, 51) || Id == 55 || Id == 56 || InRange(Id, 61, 64);
}

// The bird count of game 5 from the level of the own art 2503.
int32_t BirdCount() {
  // Level 0, levels 21 to 45 and levels above 300 fall through to the last line and give 18, the
  // same as an art not learned. All results are multiples of 9, which MakeGameObjects relies on
  // when it divides by 9.
  const int32_t level = OwnSkillLevel(2503);
  if (level < 0) return 18;
  if (InRange(level, 1, 20)) return 9;
  if (InRange(level, 46, 70)) return 27;
  if (InRange(level, 71, 300)) return 36;
  return 18;
}

// The paper size of game 6 from the own art 3202 (the last entry counts).
int32_t PaperSize() {
  int32_t size = 0;
  if (!vr_Role1) return size;
  // At most the first 50 skill entries are read, whatever the count says; a count of zero or less
  // skips the loop and leaves the size at 0.
  const int32_t used = vr_Role1->FSkillCount > 50 ? 50 : vr_Role1->FSkillCount;
  for (int32_t i = 0; i < used; ++i) {
    const LearnedSkillEntry& e = vr_Role1->FSkills[static_cast<size_t>(i)];
    if (e.SkillId != 3202) continue;
    // Level 40 gives 0, 45 gives 5, 48 gives 8, and everything from 49 up gives 9. Levels 1 to 39
    // would pass through unchanged, but GameOfTrigger7 turns them away, so a game started by that
    // trigger gets 0 to 9.
    size = e.Level < 49 ? e.Level % 40 : 9;
  }
  return size;
}

// The light of game 18 by the lanterns the own character carries.
int32_t LanternLevel() {
  // The items are tested from the brightest down and the first hit wins: carrying both 50659 and
  // 50657 gives 9. With none of the three, or without a role, the light is 3. StageGameOf has
  // already refused the game to a character for whom the same check on item 50660 succeeds.
  if (!vr_Role1) return 3;
  if (vr_Role1->HasItemCount(50659, 2, 1)) return 9;
  if (vr_Role1->HasItemCount(50658, 2, 1)) return 7;
  if (vr_Role1->HasItemCount(50657, 2, 1)) return 5;
  return 3;
}

void LoadBirdCursors() {
  // The slots must be loaded before slot 16 is applied. StageGameMouseDown switches to slot 17
  // while the button is held and StageGameMouseUp goes back to 16.
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(16, "cursor\\Cur80_01.ani");
  vr_Cursor->LoadSlotFile(17, "cursor\\Cur80_03.ani");
  vr_Cursor->LoadSlotFile(18, "cursor\\Cur80_04.ani");
  vr_Cursor->ApplyCursor(16);
}

void ShowCursor(int32_t Kind) {
  if (vr_Cursor) vr_Cursor->ApplyCursor(Kind);
}

// The id is the key that ties the host together: the object made here is found again by the same
// id in the update, draw and mouse switches and in FreeStageGameObjects. A new id needs its case
// in the last one too, or its object outlives the game. Ids without a case, such as 10 or 40 to
// 45, make nothing.
void MakeGameObjects(int32_t Id) {
  switch (Id) {
    case 1:
    case 62:
      MakeGame(vr_DrinkWine, {1, 150});
      break;
    case 2:
      MakeGame(vr_HitLight, {0, 0});
      break;
    case 3:
      MakeGame(vr_StagePlayer);
      // Seven default entries stand in the list before the enemy object is constructed.
      vr_Archers.assign(7, ArcherRecord{});
      MakeGame(vr_EnemyFight);
      break;
    case 4:
      MakeGame(vr_FlyStone);
      MakeGame(vr_PlayerJump);
      break;
    case 5: {
      // The list is sized first, then the object gets the number of nines: 9, 18, 27 or 36 birds
      // become 1, 2, 3 or 4. At level 50 of the art, for example, there are 27 birds and the
      // argument is 3.
      const int32_t birds = BirdCount();
      vr_GrabBirds.assign(static_cast<size_t>(birds), GrabBird{});
      MakeGame(vr_Bird, {birds / 9});
      LoadBirdCursors();
      break;
    }
    case 6:
      // The argument starts at 1: level 45 gives size 5 and so 6. Level 0 and level 40 both give
      // 1, the value that games 26, 51 and 63 use for everyone.
      MakeGame(vr_Paper, {PaperSize() + 1});
      break;
    case 7:
    case 49:
      MakeGame(vr_Poison);
      if (vr_Cursor) vr_Cursor->Hidden = 1;
      break;
    case 8:
      MakeGame(vr_BigEagle);
      break;
    case 9:
      MakeGame(vr_CarveBee);
      break;
    case 11:
    case 53:
      MakeGame(vr_CatchFish);
      break;
    case 12:
    case 54:
      MakeGame(vr_Fruit);
      break;
    case 13:
      MakeGame(vr_Bee);
      break;
    case 14:
      // One class plays games 14, 47, 48, 52 and 60; the argument, 0 to 4 in that order, tells it
      // which one is running.
      MakeGame(vr_CatchMan, {0});
      break;
    case 47:
      MakeGame(vr_CatchMan, {1});
      break;
    case 48:
      MakeGame(vr_CatchMan, {2});
      break;
    case 52:
      MakeGame(vr_CatchMan, {3});
      break;
    case 60:
      MakeGame(vr_CatchMan, {4});
      break;
    case 15:
      MakeGame(vr_FireToad);
      break;
    case 16:
      MakeGame(vr_Hos, {0});
      break;
    case 17:
      // The timed quiz window answers the server's quiz.
      if (vr_MsgSender) vr_MsgSender->SendCommand148(13, 0, 0, std::string());
      break;
    case 18:
      MakeGame(vr_HitLight, {LanternLevel(), 0});
      break;
    case 19:
      // Shares its slot with game 9 and differs by the flag set below. Unlike MakeGame, this keeps
      // an object that is already in the slot, so the flag has to be set outside the test to reach
      // a kept object as well.
      if (!vr_CarveBee) vr_CarveBee = new Tqe_CarveBee();
      vr_CarveBee->FSecondMode = 1;
      break;
    case 20:
      // As in game 19, an object already in the slot is kept, and the flag is set in either case.
      if (!vr_MagicBall) vr_MagicBall = new Tqe_MagicBall(std::vector<int32_t>{0});
      vr_MagicBall->FComputerOn = 1;
      break;
    case 21:
      MakeGame(vr_OddEvenGame);
      break;
    case 22:
      MakeGame(vr_WantCake);
      break;
    case 23:
      MakeGame(vr_FindDirtDoll);
      break;
    case 24:
      MakeGame(vr_Jigsaw, {0})->Start();
      break;
    case 25:
    case 64:
      // Here the argument is not the bird count divided by 9: this variant has a fixed 15 birds
      // and passes 5.
      vr_GrabBirds.assign(15, GrabBird{});
      MakeGame(vr_Bird, {5});
      LoadBirdCursors();
      break;
    case 26:
    case 51:
    case 63:
      MakeGame(vr_Paper, {1});
      break;
    case 27:
      MakeGame(vr_FlapFly);
      break;
    case 28:
      MakeGame(vr_FastBlade);
      break;
    case 29:
      MakeGame(vr_InterForce);
      break;
    case 30:
    case 61:
      MakeGame(vr_KillAssassin);
      break;
    case 31:
      MakeGame(vr_PassRiver);
      break;
    case 32:
      MakeGame(vr_FindError);
      break;
    case 33:
    case 34:
    case 35:
      // Games 33, 34 and 35 pass 1, 2 and 3. Game 24 passes 0, and game 50 passes 1 just as game
      // 33 does. The puzzle has to be started explicitly after it is made.
      MakeGame(vr_Jigsaw, {Id - 32})->Start();
      break;
    case 36:
      // This class is constructed without an argument list, so the two steps of MakeGame are
      // written out; game 39 does the same.
      FreeGame(vr_GoGame);
      vr_GoGame = new TB_GoGame();
      break;
    case 37:
      MakeGame(vr_ChessMan);
      break;
    case 38:
      // An object still in the slot is carried over instead of replaced. Games 55 to 59 follow the
      // same rule.
      if (!vr_SivoMj) vr_SivoMj = new TSIVO_Mj();
      break;
    case 39:
      FreeGame(vr_GoBang);
      vr_GoBang = new TB_GoBang();
      break;
    case 46:
      MakeGame(vr_HitLight, {0, 1});
      break;
    case 50:
      MakeGame(vr_Jigsaw, {1})->Start();
      break;
    case 55:
      if (!vr_ChessMJ) vr_ChessMJ = new TPell_ChessMJ();
      break;
    case 56:
      if (!vr_Poker) vr_Poker = new TPell_Poker();
      break;
    case 57:
      if (!vr_TrainShark) vr_TrainShark = new TPell_TrainShark();
      break;
    case 58:
      if (!vr_SharkGame) vr_SharkGame = new TPell_SharkGame();
      break;
    case 59:
      if (!vr_SharkRace) vr_SharkRace = new TPell_SharkRace();
      break;
    default:
      break;
  }
}

// The mouse point of the window manager, and relative to the play area.
void MousePoint(int32_t& X, int32_t& Y) {
  // What comes back are window coordinates, or 0, 0 without a window manager. Callers that need a
  // point relative to the play area subtract kPlayAreaX and kPlayAreaY themselves.
  X = MenuHandler ? MenuHandler->FMouseX : 0;
  Y = MenuHandler ? MenuHandler->FMouseY : 0;
}

// Takes window coordinates, not play-area ones. A true result also proves that vr_Needle exists,
// which the mouse-down code relies on before it reads the rectangle.
bool InNeedle(int32_t X, int32_t Y) {
  return vr_Needle && vr_Needle->FGrabRect.Contains(X, Y);
}

constexpr uint32_t kCtrl = 4;

}  // namespace stage_game_detail

void Tvr_SceneCtrl::StartStageGame(int32_t GameId) {
  using namespace stage_game_detail;
  // Has to come before the next line, which overwrites the scene kind with 3.
  FSavedSceneKind = FSceneKind;
  // The quiz of game 17 runs in a window of its own and leaves the scene kind as it was. The
  // update, draw and mouse methods below act only in kind 3, so they do not take over the scene
  // for it.
  if (GameId != 17) FSceneKind = 3;
  FStageGame = GameId;
  // The payload is a single byte with the value 15, not the text "15".
  if (!NoStartRequest(GameId) && vr_MsgSender) vr_MsgSender->SendMarriageCommand(std::string(1, 15));
  QueueHudShown(false);
  if (vr_NoteForm) {
    // Replaces the display mode 3 that RunStageGame sets just before it calls this method.
    vr_NoteForm->FDisplayMode = 1;
    vr_NoteForm->FFramed = 0;
  }
  // Typing goes to the chat line from the start of the game.
  if (MenuHandler && vr_ControlForm) MenuHandler->SetFocus(&vr_ControlForm->ChatEdit);
  // Comes last, so the scene kind and game id are already in place when the constructors and the
  // Start calls run.
  MakeGameObjects(GameId);
}

void Tvr_SceneCtrl::ReleaseEndedStageGames() {
  // A release may not queue another one, but take the list first all the same.
  std::vector<std::function<void()>> ended;
  // A destructor that ended another game would append to the shared list, and growing a vector
  // while it is being walked invalidates the loop. After the swap such an entry lands in the fresh
  // list and waits for the next call.
  ended.swap(stage_game_detail::EndedGames());
  for (auto& release : ended) release();
}

void Tvr_SceneCtrl::UpdateStageGame() {
  using namespace stage_game_detail;
  // Runs before the scene kind is tested: a game that ended has usually left kind 3 behind, and
  // its object would otherwise stay queued. At this point no hook of the frame is on the stack
  // yet, so games ended by a mouse press or by the previous tick can go.
  ReleaseEndedStageGames();
  if (FSceneKind != 3) return;
  int32_t mx = 0, my = 0;
  MousePoint(mx, my);
  // Games differ in the coordinates they expect. Some get this point relative to the play area,
  // others, such as games 9 and 19, work with the window point.
  const int32_t rx = mx - kPlayAreaX, ry = my - kPlayAreaY;
  switch (FStageGame) {
    case 1:
    case 62:
      if (vr_DrinkWine) vr_DrinkWine->Update();
      break;
    case 2:
    case 18:
    case 46:
      if (vr_HitLight) vr_HitLight->Update();
      break;
    case 3:
      if (vr_StagePlayer) vr_StagePlayer->Update(rx, ry);
      if (vr_EnemyFight) vr_EnemyFight->Update();
      break;
    case 4:
      if (vr_FlyStone) vr_FlyStone->Update();
      // Only the horizontal position is passed on.
      if (vr_PlayerJump) vr_PlayerJump->Update(mx - kPlayAreaX);
      break;
    case 5:
    case 25:
    case 64:
      if (vr_Bird) vr_Bird->Update(rx, ry);
      break;
    case 6:
    case 26:
    case 51:
    case 63:
      if (vr_Paper) vr_Paper->Update();
      break;
    case 7:
    case 49:
      if (vr_Poison) vr_Poison->Update(rx, ry);
      break;
    case 8:
      if (vr_BigEagle) vr_BigEagle->Update();
      break;
    case 9:
    case 19:
      if (Tqe_CarveBee* g = vr_CarveBee) {
        // The offset was fixed when the needle was grabbed, so the target follows the mouse
        // without jumping to it. The target is written on every frame, whether or not the needle
        // is held; FGrabbed tells the object which it is.
        g->FTargetX = mx + g->FGrabOffsetX;
        g->FTargetY = my + g->FGrabOffsetY;
        g->Update();
        // Tested after the update, so the cursor goes by where the needle is now. The helper
        // checks vr_Needle itself.
        if (InNeedle(mx, my)) ShowCursor(5);
      }
      break;
    case 11:
    case 53:
      if (vr_CatchFish) vr_CatchFish->Update();
      break;
    case 12:
    case 54:
      if (vr_Fruit) vr_Fruit->Update();
      break;
    case 13:
      if (vr_Bee) vr_Bee->Update();
      break;
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      if (vr_CatchMan) vr_CatchMan->Update();
      break;
    case 16:
      if (vr_Hos) vr_Hos->Update();
      break;
    case 20:
      if (vr_MagicBall) vr_MagicBall->Update();
      break;
    case 24:
    case 33:
    case 34:
    case 35:
    case 50:
      if (vr_Jigsaw) vr_Jigsaw->Update();
      break;
    case 27:
      if (vr_FlapFly) vr_FlapFly->Update();
      break;
    case 28:
      if (vr_FastBlade) vr_FastBlade->Update();
      break;
    case 32:
      if (vr_FindError) vr_FindError->Update();
      break;
    case 55:
      if (vr_ChessMJ) vr_ChessMJ->Update();
      break;
    case 56:
      if (vr_Poker) vr_Poker->Update();
      break;
    case 57:
      if (vr_TrainShark) vr_TrainShark->Update();
      break;
    case 58:
      if (vr_SharkGame) vr_SharkGame->Update();
      break;
    case 59:
      if (vr_SharkRace) vr_SharkRace->Update();
      break;
    // Games without a case, such as 15, 21 to 23 or 36 to 39, get no tick from here; they are
    // reached through the draw and mouse methods only.
    default:
      break;
  }
}

void Tvr_SceneCtrl::DrawStageGame() {
  using namespace stage_game_detail;
  // This return also skips the release at the end. Objects queued by then are picked up by the
  // next UpdateStageGame, which releases before it looks at the scene kind.
  if (FSceneKind != 3) return;
  int32_t mx = 0, my = 0;
  MousePoint(mx, my);
  // Converts each game to its common base, so an empty slot arrives as null and is skipped. Games
  // whose Draw takes the mouse point or the window manager cannot go through it and test their
  // slot themselves.
  auto draw = [](TStageGame* G) {
    if (G) G->Draw();
  };
  switch (FStageGame) {
    case 1:
    case 62:
      draw(vr_DrinkWine);
      break;
    case 2:
    case 18:
    case 46:
      draw(vr_HitLight);
      break;
    case 3:
      // The reverse of the update order: the player is drawn after the enemies and so lies on top
      // of them.
      draw(vr_EnemyFight);
      draw(vr_StagePlayer);
      break;
    case 4:
      draw(vr_FlyStone);
      draw(vr_PlayerJump);
      break;
    case 5:
    case 25:
    case 64:
      draw(vr_Bird);
      break;
    case 6:
    case 26:
    case 51:
    case 63:
      draw(vr_Paper);
      break;
    case 7:
    case 49:
      if (vr_Poison) vr_Poison->Draw(mx - kPlayAreaX, my - kPlayAreaY);
      break;
    case 8:
      draw(vr_BigEagle);
      break;
    case 9:
    case 19:
      draw(vr_CarveBee);
      break;
    case 11:
    case 53:
      draw(vr_CatchFish);
      break;
    case 12:
    case 54:
      draw(vr_Fruit);
      break;
    case 13:
      draw(vr_Bee);
      break;
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      draw(vr_CatchMan);
      break;
    case 15:
      draw(vr_FireToad);
      break;
    case 16:
      draw(vr_Hos);
      break;
    case 20:
      draw(vr_MagicBall);
      break;
    case 21:
      draw(vr_OddEvenGame);
      break;
    case 22:
      draw(vr_WantCake);
      break;
    case 23:
      draw(vr_FindDirtDoll);
      break;
    case 24:
    case 33:
    case 34:
    case 35:
    case 50:
      draw(vr_Jigsaw);
      break;
    case 27:
      draw(vr_FlapFly);
      break;
    case 28:
      draw(vr_FastBlade);
      break;
    case 29:
      draw(vr_InterForce);
      break;
    case 30:
    case 61:
      draw(vr_KillAssassin);
      break;
    case 31:
      draw(vr_PassRiver);
      break;
    case 32:
      draw(vr_FindError);
      break;
    case 37:
      draw(vr_ChessMan);
      break;
    case 38:
      draw(vr_SivoMj);
      break;
    case 36:
      if (vr_GoGame) vr_GoGame->Draw(MenuHandler);
      break;
    case 39:
      if (vr_GoBang) vr_GoBang->Draw(MenuHandler);
      break;
    case 55:
      if (vr_ChessMJ) vr_ChessMJ->Draw(MenuHandler);
      break;
    case 56:
      if (vr_Poker) vr_Poker->Draw(MenuHandler);
      break;
    case 57:
      if (vr_TrainShark) vr_TrainShark->Draw(MenuHandler);
      break;
    case 58:
      if (vr_SharkGame) vr_SharkGame->Draw(MenuHandler);
      break;
    case 59:
      if (vr_SharkRace) vr_SharkRace->Draw(MenuHandler);
      break;
    default:
      break;
  }
  // Safe to delete only here, after the switch: a game that ended itself inside its Draw has
  // returned by now.
  ReleaseEndedStageGames();
}

void Tvr_SceneCtrl::StageGameMouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  using namespace stage_game_detail;
  if (FSceneKind != 3) return;
  const int32_t rx = X - kPlayAreaX, ry = Y - kPlayAreaY;
  const int32_t g = FStageGame;
  if (Button == 0) {
    switch (g) {
      case 1:
      case 62:
        if (vr_DrinkWine) {
          // The two flags are kept opposite; StageGameMouseUp swaps them.
          vr_DrinkWine->FPressed = 1;
          vr_DrinkWine->FReleased = 0;
        }
        break;
      case 2:
      case 18:
      case 46:
        if (vr_HitLight) {
          vr_HitLight->FAimX = rx;
          vr_HitLight->FAimY = ry;
        }
        break;
      case 4:
        if (vr_PlayerJump) vr_PlayerJump->FJump = 1;
        break;
      case 5:
      case 25:
      case 64:
        if (vr_Bird) {
          vr_Bird->FAimX = rx;
          vr_Bird->FAimY = ry;
        }
        ShowCursor(17);
        break;
      case 6:
      case 26:
      case 51:
      case 63:
        // A press made before the game has started is ignored and does not turn into a hold later;
        // the button has to be pressed again. The release clears the flag without this condition.
        if (vr_Paper && vr_Paper->FStarted) vr_Paper->FHolding = 1;
        break;
      case 7:
      case 49:
        if (vr_Poison) {
          vr_Poison->FPressX = rx;
          vr_Poison->FPressY = ry;
          vr_Poison->FPressed = 1;
        }
        break;
      case 8:
        if (vr_BigEagle) vr_BigEagle->RequestLeap();
        break;
      case 9:
      case 19:
        if (Tqe_CarveBee* c = vr_CarveBee; c && InNeedle(X, Y)) {
          const TRect& grab = vr_Needle->FGrabRect;
          c->FGrabbed = 1;
          // Keeps the distance from the mouse to the middle of the needle, less a fixed 55 across
          // and 41 down. With a rectangle from 100 to 140 and a press at 110 this is 120 - 110 -
          // 55 = -45, so the target starts at 65; moving the mouse to 130 makes it 85, the same 20
          // pixels further.
          c->FGrabOffsetX = (grab.Left + grab.Right) / 2 - X - 55;
          c->FGrabOffsetY = (grab.Top + grab.Bottom) / 2 - Y - 41;
        }
        break;
      case 11:
      case 53:
        if (vr_CatchFish) vr_CatchFish->MouseDown(Button, Shift, X, Y);
        break;
      case 14:
      case 47:
      case 48:
      case 52:
      case 60:
        if (vr_CatchMan) vr_CatchMan->MouseDown(Button, Shift, X, Y);
        break;
      case 15:
        if (vr_FireToad) vr_FireToad->MouseDown(Button, Shift, X, Y);
        break;
      case 21:
        if (vr_OddEvenGame) vr_OddEvenGame->MouseDown(Button, Shift, X, Y);
        break;
      case 22:
        if (vr_WantCake) vr_WantCake->MouseDown(Button, Shift, X, Y);
        break;
      case 23:
        if (vr_FindDirtDoll) vr_FindDirtDoll->MouseDown(Button, Shift, X, Y);
        break;
      case 29:
        if (vr_InterForce) vr_InterForce->MouseDown(Button, Shift, X, Y);
        break;
      case 30:
      case 61:
        if (vr_KillAssassin) vr_KillAssassin->MouseDown(Button, Shift, X, Y);
        break;
      case 31:
        if (vr_PassRiver) vr_PassRiver->MouseDown(Button, Shift, X, Y);
        break;
      case 36:
        if (vr_GoGame) vr_GoGame->MouseDown(Button, Shift, X, Y);
        break;
      case 37:
        if (vr_ChessMan) vr_ChessMan->MouseDown(Button, Shift, X, Y);
        break;
      case 38:
        if (vr_SivoMj) vr_SivoMj->MouseDown(Button, Shift, X, Y);
        break;
      case 39:
        if (vr_GoBang) vr_GoBang->MouseDown(Button, Shift, X, Y);
        break;
      case 55:
        if (vr_ChessMJ) vr_ChessMJ->MouseDown(Button, Shift, X, Y);
        break;
      case 56:
        if (vr_Poker) vr_Poker->MouseDown(Button, Shift, X, Y);
        break;
      case 12:
      case 54:
        if (vr_Fruit) vr_Fruit->MouseDownAt(X, Y);
        break;
      case 13:
        if (vr_Bee) vr_Bee->MouseDownAt(X, Y);
        break;
      case 24:
      case 33:
      case 34:
      case 35:
      case 50:
        if (vr_Jigsaw) vr_Jigsaw->MouseDownAt(X, Y);
        break;
      case 32:
        if (vr_FindError) vr_FindError->MouseDownAt(X, Y);
        break;
      case 16:
        // The button is passed along because this game takes both: button 1 reaches it through the
        // second switch.
        if (vr_Hos) vr_Hos->MouseDownAt(X, Y, Button);
        break;
      default:
        break;
    }
    // The chat line keeps working during a game; other clicks go to the windows.
    const bool onChatLine = X >= 281 && X < 617 && Y >= 581 && Y < 595;
    // The area is half open: x 616 is inside, 617 is not. The scene kind was 3 on entry, so
    // testing it against 5 matters only when the game's hook above has just changed it. A press
    // with Ctrl held skips the focus change and goes to the windows like any other click.
    if (onChatLine && (Shift & kCtrl) == 0 && FSceneKind != 5 && vr_ControlForm && vr_ControlForm->Visible) {
      if (MenuHandler) MenuHandler->SetFocus(&vr_ControlForm->ChatEdit);
    } else if (MenuHandler) {
      // The game has already had this press; the windows get it as well. For games 58 and 59,
      // which have no case above, this is the only way a press arrives.
      MenuHandler->ClickControlAtMouse(platform::MouseButton::Left, Shift, X, Y);
    }
  } else if (Button == 1) {
    // Button 1 goes to these four games only and is never passed on to the windows. Game 57 gets
    // its MouseDown from this button alone.
    switch (g) {
      case 4:
        if (vr_PlayerJump) vr_PlayerJump->FSecond = 1;
        break;
      case 16:
        if (vr_Hos) vr_Hos->MouseDownAt(X, Y, Button);
        break;
      case 38:
        if (vr_SivoMj) vr_SivoMj->MouseDown(Button, Shift, X, Y);
        break;
      case 57:
        if (vr_TrainShark) vr_TrainShark->MouseDown(Button, Shift, X, Y);
        break;
      default:
        break;
    }
  }
}

void Tvr_SceneCtrl::StageGameMouseMove(uint32_t Shift, int32_t X, int32_t Y) {
  // The moves go out in window coordinates and only to games that react to the movement itself.
  // Others, such as 5 or 7, are given the current mouse point on each update instead.
  if (FSceneKind != 3) return;
  switch (FStageGame) {
    case 15:
      if (vr_FireToad) vr_FireToad->MouseMove(Shift, X, Y);
      break;
    case 37:
      if (vr_ChessMan) vr_ChessMan->MouseMove(Shift, X, Y);
      break;
    case 38:
      if (vr_SivoMj) vr_SivoMj->MouseMove(Shift, X, Y);
      break;
    case 55:
      if (vr_ChessMJ) vr_ChessMJ->MouseMove(Shift, X, Y);
      break;
    case 57:
      if (vr_TrainShark) vr_TrainShark->MouseMove(Shift, X, Y);
      break;
    case 58:
      if (vr_SharkGame) vr_SharkGame->MouseMove(Shift, X, Y);
      break;
    default:
      break;
  }
}

void Tvr_SceneCtrl::StageGameMouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  using namespace stage_game_detail;
  // Only the release of button 0 is reported; a game that acts on button 1 sees just the press.
  if (FSceneKind != 3 || Button != 0) return;
  const int32_t rx = X - kPlayAreaX, ry = Y - kPlayAreaY;
  switch (FStageGame) {
    case 1:
    case 62:
      if (vr_DrinkWine) {
        vr_DrinkWine->FReleased = 1;
        vr_DrinkWine->FPressed = 0;
      }
      break;
    case 5:
    case 25:
    case 64:
      if (vr_Bird) {
        vr_Bird->FReleaseX = rx;
        vr_Bird->FReleaseY = ry;
      }
      // Restores the resting cursor even if the bird object is already gone.
      ShowCursor(16);
      break;
    case 6:
    case 26:
    case 51:
    case 63:
      if (vr_Paper) vr_Paper->FHolding = 0;
      break;
    case 7:
    case 49:
      if (vr_Poison) {
        vr_Poison->FReleaseX = rx;
        vr_Poison->FReleaseY = ry;
        vr_Poison->FPressed = 0;
      }
      break;
    case 9:
    case 19:
      // Only the hold ends; the grab offsets keep their values until the next grab.
      if (vr_CarveBee) vr_CarveBee->FGrabbed = 0;
      break;
    case 11:
    case 53:
      if (vr_CatchFish) vr_CatchFish->MouseUpAt(X, Y);
      break;
    case 13:
      if (vr_Bee) vr_Bee->MouseUpAt(X, Y);
      break;
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      if (vr_CatchMan) vr_CatchMan->MouseUpAt(X, Y);
      break;
    case 15:
      if (vr_FireToad) vr_FireToad->MouseUpAt(X, Y);
      break;
    case 24:
    case 33:
    case 34:
    case 35:
    case 50:
      if (vr_Jigsaw) vr_Jigsaw->MouseUpAt(X, Y);
      break;
    case 37:
      if (vr_ChessMan) vr_ChessMan->MouseUp(0, Shift, X, Y);
      break;
    case 38:
      if (vr_SivoMj) vr_SivoMj->MouseUp(0, Shift, X, Y);
      break;
    default:
      break;
  }
}

void Tvr_SceneCtrl::DrawDiceTable() {
  // Kind 0 is the one handler, kind 1 the other, and any other value draws nothing. Unlike the
  // stage game methods, the dice methods do not test the scene kind, so the caller has to.
  if (FDiceKind == 0 && vr_DiceHandle) vr_DiceHandle->Draw();
  if (FDiceKind == 1 && vr_MultiDiceHandle) vr_MultiDiceHandle->Draw();
}

void Tvr_SceneCtrl::DiceMouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  // A table left by this press is freed once its own code has returned.
  if (FDiceKind == 0 && vr_DiceHandle) {
    // The pointer is held locally because the press may change the global, and the release check
    // needs the table that was actually pressed. The else matters too: a press that switches the
    // dice kind must not also reach the second table.
    TVQ_DiceHandle* game = vr_DiceHandle;
    game->MouseDown(Button, Shift, X, Y);
    TVQ_DiceHandle::ReleaseIfLeft(game);
  } else if (FDiceKind == 1 && vr_MultiDiceHandle) {
    TVQ_MultiDiceHandle* game = vr_MultiDiceHandle;
    game->MouseDown(Button, Shift, X, Y);
    TVQ_MultiDiceHandle::ReleaseIfLeft(game);
  }
}

void Tvr_SceneCtrl::DiceMouseUp(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (FDiceKind == 0 && vr_DiceHandle) vr_DiceHandle->MouseUp(Button, Shift, X, Y);
  if (FDiceKind == 1 && vr_MultiDiceHandle) vr_MultiDiceHandle->MouseUp(Button, Shift, X, Y);
}

void Tvr_SceneCtrl::DiceMouseMove(uint32_t Shift, int32_t X, int32_t Y) {
  if (FDiceKind == 0 && vr_DiceHandle) vr_DiceHandle->MouseMove(Shift, X, Y);
  if (FDiceKind == 1 && vr_MultiDiceHandle) vr_MultiDiceHandle->MouseMove(Shift, X, Y);
}

void Tvr_SceneCtrl::FreeStageGameObjects(int32_t GameId) {
  using namespace stage_game_detail;
  // Works from the id passed in and changes neither FStageGame nor the scene kind. The slots are
  // empty on return, while the objects live on until the next release, so a game may call this
  // from its own hook. Calling it again for the same id does nothing more.
  switch (GameId) {
    case 1:
    case 62:
      FreeGame(vr_DrinkWine);
      break;
    case 2:
    case 18:
    case 46:
      FreeGame(vr_HitLight);
      break;
    case 3:
      // The objects are deleted in the order they are queued, so the enemies go before the player
      // they were made after.
      FreeGame(vr_EnemyFight);
      // Emptied at once, whereas both objects are only queued: their destructors run when the list
      // is already empty, and no index into it holds after this point.
      vr_Archers.clear();
      FreeGame(vr_StagePlayer);
      break;
    case 4:
      // Queued in the reverse of the order in which they were made.
      FreeGame(vr_PlayerJump);
      FreeGame(vr_FlyStone);
      break;
    case 5:
    case 25:
    case 64:
      FreeGame(vr_Bird);
      // As with the archers, the list is empty before the bird object is deleted.
      vr_GrabBirds.clear();
      break;
    case 6:
    case 26:
    case 51:
    case 63:
      FreeGame(vr_Paper);
      break;
    case 7:
    case 49:
      FreeGame(vr_Poison);
      break;
    case 8:
      FreeGame(vr_BigEagle);
      break;
    case 9:
    case 19:
      FreeGame(vr_CarveBee);
      break;
    case 11:
    case 53:
      FreeGame(vr_CatchFish);
      break;
    case 12:
    case 54:
      FreeGame(vr_Fruit);
      break;
    case 13:
      FreeGame(vr_Bee);
      break;
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      FreeGame(vr_CatchMan);
      break;
    case 15:
      FreeGame(vr_FireToad);
      break;
    case 16:
      FreeGame(vr_Hos);
      break;
    case 17:
      if (vr_StitchQA) {
        // Must come before FreeGame, which sets the pointer to null; the window manager has to
        // drop the form while it can still be named.
        if (MenuHandler) MenuHandler->UnregisterForm(vr_StitchQA);
        FreeGame(vr_StitchQA);
      }
      break;
    case 20:
      FreeGame(vr_MagicBall);
      break;
    case 21:
      FreeGame(vr_OddEvenGame);
      break;
    case 22:
      FreeGame(vr_WantCake);
      break;
    case 23:
      FreeGame(vr_FindDirtDoll);
      break;
    case 24:
    case 33:
    case 34:
    case 35:
    case 50:
      FreeGame(vr_Jigsaw);
      break;
    case 27:
      FreeGame(vr_FlapFly);
      break;
    case 28:
      FreeGame(vr_FastBlade);
      break;
    case 29:
      FreeGame(vr_InterForce);
      break;
    case 30:
    case 61:
      FreeGame(vr_KillAssassin);
      break;
    case 31:
      FreeGame(vr_PassRiver);
      break;
    case 32:
      FreeGame(vr_FindError);
      break;
    case 36:
      FreeGame(vr_GoGame);
      // The message box is shared by games 36, 37 and 39, so each of them clears it away with its
      // own object.
      FreeGame(vr_SGameMsgForm);
      // FreeGame has only queued the box, so the hover pointer can still be examined for its type
      // here, before the delete makes it dangle.
      ForgetLightObjectHover();
      break;
    case 37:
      FreeGame(vr_ChessMan);
      FreeGame(vr_SGameMsgForm);
      ForgetLightObjectHover();
      break;
    case 38:
      FreeGame(vr_SivoMj);
      break;
    case 39:
      FreeGame(vr_GoBang);
      FreeGame(vr_SGameMsgForm);
      ForgetLightObjectHover();
      break;
    case 55:
      FreeGame(vr_ChessMJ);
      break;
    case 56:
      FreeGame(vr_Poker);
      break;
    case 57:
      FreeGame(vr_TrainShark);
      break;
    case 58:
      FreeGame(vr_SharkGame);
      break;
    case 59:
      FreeGame(vr_SharkRace);
      break;
    default:
      break;
  }
}
