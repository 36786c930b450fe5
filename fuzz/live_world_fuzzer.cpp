// Server messages on a client standing in a live world: the headless client
// of the dispatch target, walked into the game stage and then into the demo's
// map 1000 with the other men on it, items on the ground and a chat line, as
// a server would put it there. Each input's messages go to the dispatcher;
// some inputs then run one whole frame (the scene, the men, the windows and
// the drawing), the others only the window manager's queues, so that the
// target stays fast.
//
// Input: one leading byte, then messages as the dispatch target reads them
// (a code byte and its payload as a part, see fuzz_support.h), up to 32 of
// them. Bit 0x80 of the leading byte asks for the frame; bit 0x08 has the
// window lose and regain the focus after the messages, then run three frames
// (the steps that put every fighter back on his cell); bits 0x70 choose the
// context the messages meet:
//   0 the plain world;
//   1 a running battle: battle kind 4 on the demo's battle map (entry 209,
//     the roster 220 with the own fighter and an NPC fighter, then the frame
//     that lays the grid);
//   2 a house: the map change into the demo's house room 23001;
//   3 the table games: the mini-game start (169/180) that opens one, and
//     go, chess, gobang, the tile and the card tables started as a casino
//     or game board starts them;
//   4 the trade windows: the shop and trade messages, the auction the own
//     action 8002 opens, then the shop window of the demo seller's visit
//     (his event, the goods and the own-goods prices);
//   5 the card windows: the value-card market a listing (169/105) opens,
//     the stored-value window of the money button and the card-set
//     collection;
//   6, 7 as 0.
// A message that ends the game stage ends the input; an input of another
// context than the one the client stands in, or of a context the client has
// left (the battle ended, the house or the windows left), starts the client
// anew and walks it into the world and that context.
//
// Code 0, which no server message has, carries one act of the player
// instead, its payload's first byte naming it (bit 0x80: the right button
// for the clicks):
//   0 an NPC service: the demo keeper's NPC command (effect kind 19) of the
//     number in the next byte, run by a frame (the services, the activities
//     and the events open their windows or send their requests);
//   1 a click at (x, y), two words, through the window manager;
//   2 a click on a control of the window that holds the modal (else the
//     topmost shown window): the next byte picks one of its shown controls
//     (an OK, a Cancel, a row's button);
//   3 a click inside that window at the next two bytes' share of its width
//     and height (a row of a list that draws its own rows).
//
// After every input, after its queue pass, the window manager's modal is
// checked: it may be held only by a window that is registered and shown (it
// and its parents), and without a window only while what ends it runs (the
// own man's travel show, the battle's talk pop-up while shown). A breach ends
// the run as a crash does: the client would take no click.
//
// A run confined to one context: VD_LIVE_WORLD_CONTEXT=N (0..5) makes every
// input meet context N whatever its leading byte, and the mutator of the
// libFuzzer build writes N into the leading byte of every input it makes, so
// that the inputs a run keeps replay in their context without the setting.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "battle/qm_menu.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "fuzz_support.h"
#include "support/battle_roster_world.h"
#include "support/battle_start_writers.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/growth_writers.h"
#include "support/handler_messages.h"
#include "support/headless_game.h"
#include "support/payload_builder.h"
#include "support/shop_payloads.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/items/item_use_dispatch.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace {

enum class TContext : uint8_t { Plain = 0, Battle = 1, House = 2, TableGame = 3, Trade = 4, Cards = 5 };
constexpr uint8_t kLastContext = 5;

// The context of VD_LIVE_WORLD_CONTEXT, -1 when unset or outside 0..5.
int FixedContext() {
  static const int fixed = [] {
    const char* text = std::getenv("VD_LIVE_WORLD_CONTEXT");
    if (!text || text[0] < '0' || text[0] > '0' + kLastContext || text[1] != 0) return -1;
    return text[0] - '0';
  }();
  return fixed;
}

TContext ContextOf(uint8_t Leading) {
  const int fixed = FixedContext();
  const uint8_t c = fixed >= 0 ? static_cast<uint8_t>(fixed) : (Leading >> 4) & 7;
  return c <= kLastContext ? static_cast<TContext>(c) : TContext::Plain;
}

void Dispatch(vdtest::HeadlessGame& Game, const std::vector<vdtest::ServerMessage>& Messages) {
  for (const vdtest::ServerMessage& m : Messages) {
    if (!Game.InGameStage()) return;
    try {
      vr_StageCtrl->DispatchMessage(m.code, m.payload);
    } catch (const std::exception&) {
      // As the frame's guard would: the next message goes on.
    }
  }
}

// The messages that put the client into the demo world.
void EnterLiveWorld(vdtest::HeadlessGame& Game) {
  Dispatch(Game, {
                     {8, vdtest::MapChangePayload(vdtest::kDemoMapId, vdtest::kDemoOwnX, vdtest::kDemoOwnY, 4)},
                     {2, vdtest::DemoMenPayload()},
                     {61, vdtest::GroundItemsPayload({{1, 2, 3, 320, 220}, {1, 3, 0, 280, 190}})},
                     {49, std::string()},
                     {4, vdtest::ChatPayload(1, vdtest::DemoMen()[0].id, "hello")},
                 });
  Game.Frame();
  Game.Drain();
}

// The stage games of the table-game context: go, chess, gobang, the tile
// table and the card table.
constexpr int32_t kTableGames[] = {36, 37, 39, 55, 56};

// The NPC fighter of the battle context: NPC type 1 of the demo's tables in
// slot 1.
constexpr int32_t kBattleNpcId = 100'000'000 + 1 * 100'000 + 1;

void EnterContext(vdtest::HeadlessGame& Game, TContext Context) {
  switch (Context) {
    case TContext::Plain:
      return;
    case TContext::Battle:
      Dispatch(Game, {{209, vdtest::BattleStartPayload(vdtest::kDemoBattleKind, vdtest::kDemoBattleMap, 7)},
                      {220, vdtest::RosterPayload(
                                {{.id = vdtest::HeadlessGame::kOwnId, .camp = 1, .row = 10, .col = 10, .life = 500},
                                 {.id = kBattleNpcId, .camp = 2, .row = 14, .col = 12, .life = 300}})}});
      break;
    case TContext::House:
      Dispatch(Game, {{8, vdtest::MapChangePayload(vdtest::kDemoHouseMap, 200, 200, 4)}});
      break;
    case TContext::TableGame:
      Dispatch(Game, {{169, vdtest::PayloadBuilder().Byte(180).Word(1).Word(0).Word(0)}});
      // The games whose play comes as 184 messages, as a casino or game
      // board starts them: go, chess, gobang, the tile table and the card
      // table (the card table is the game shown).
      if (Game.InGameStage() && vr_SceneCtrl) {
        for (const int32_t game : kTableGames) {
          try {
            vr_SceneCtrl->StartStageGame(game);
          } catch (const std::exception&) {
            // The next game still starts.
          }
        }
      }
      break;
    case TContext::Trade:
      // The trade messages and the auction the own action 8002 opens; then
      // the shop visit as a click on the demo seller makes it: his event
      // queues the shop effect, the frame runs it (the request for the
      // goods), and the server's goods (9) and own-goods prices (27) open
      // the shop window.
      Dispatch(Game, vdtest::ShopTradeMessages());
      if (Game.InGameStage() && vr_CommandForm) {
        try {
          vr_CommandForm->DoSystemAction(8002);
        } catch (const std::exception&) {
          // The auction stays closed; the shop still opens.
        }
      }
      if (Game.InGameStage() && Keld_Event && vr_NPCManager) {
        if (Tvr_NPC* seller = vr_NPCManager->FindByNumber(vdtest::kDemoSellerSlot)) {
          try {
            Keld_Event->RunEvent(vdtest::kDemoSellerEvent, seller);
          } catch (const std::exception&) {
            // No visit; the auction stays the context's window.
          }
          if (Game.InGameStage()) Game.Frame();
          Dispatch(Game, vdtest::DemoShopAnswer());
        }
      }
      break;
    case TContext::Cards:
      // The market's listing opens it; the money button the stored-value
      // window; the card use the collection.
      Dispatch(Game,
               {{169, vdtest::ValueCardMarketPayload(
                          {{.seller = vdtest::DemoMen()[0].id, .price = 500},
                           {.seller = vdtest::HeadlessGame::kOwnId, .itemCount = 2, .itemId = 1006, .kind = 1}})}});
      if (Game.InGameStage()) {
        try {
          vr_StageCtrl->OnMoneyButtonClick(1);
          OpenCardSystem();
        } catch (const std::exception&) {
          // What opened stays open; the context is the market's.
        }
      }
      break;
  }
  // The frame that lays out what the messages started (the battle's grid).
  if (Game.InGameStage()) Game.Frame();
  Game.Drain();
}

// Whether the client still stands in the context: an input may end the
// battle, leave the house, end the games or close the windows, and the next
// input of the context then meets it anew.
bool StillIn(TContext Context) {
  switch (Context) {
    case TContext::Plain:
      return true;
    case TContext::Battle:
      return QMFight != nullptr;
    case TContext::House:
      return vr_SceneCtrl && vr_SceneCtrl->FMapId == vdtest::kDemoHouseMap;
    case TContext::TableGame:
      return vr_SceneCtrl && vr_SceneCtrl->FStageGame != 0;
    case TContext::Trade:
      return vr_KeldStoreForm != nullptr && vr_SellsMainForm != nullptr;
    case TContext::Cards:
      return vr_MonthCardInfo != nullptr;
  }
  return true;
}

// -- The player's acts (code 0) ----------------------------------------------

constexpr uint8_t kPlayerAct = 0;

uint8_t ByteAt(const std::string& Text, size_t I) {
  return I < Text.size() ? static_cast<uint8_t>(Text[I]) : uint8_t{0};
}

// The window a click on "the dialog" aims at: the registered window that
// holds the modal, else the topmost shown one.
Tvr_GrBasic* AimedWindow() {
  if (!MenuHandler) return nullptr;
  if (MenuHandler->FModalForm && MenuHandler->IsRegistered(MenuHandler->FModalForm)) return MenuHandler->FModalForm;
  Tvr_GrBasic* top = nullptr;
  for (size_t i = 0; i < MenuHandler->Forms().size(); ++i)
    if (MenuHandler->Forms()[i]->Visible) top = MenuHandler->Forms()[i];
  return top;
}

void ClickInside(vdtest::HeadlessGame& Game, const TRect& R, bool Right) {
  Game.Click((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2, Right);
}

void PlayerAct(vdtest::HeadlessGame& Game, const std::string& Act) {
  const uint8_t kind = ByteAt(Act, 0);
  const bool right = (kind & 0x80) != 0;
  switch (kind & 3) {
    case 0: {
      if (!vr_SceneCtrl || !vr_NPCManager) return;
      Tvr_NPC* keeper = vr_NPCManager->FindByNumber(vdtest::kDemoNpcSlot);
      if (!keeper) return;
      TKeld_Effect& e = vr_SceneCtrl->AddPendingEffect(keeper);
      e.Kind = 19;
      e.Number = ByteAt(Act, 1);
      Game.Frame();
      return;
    }
    case 1:
      Game.Click((ByteAt(Act, 1) | ByteAt(Act, 2) << 8) % 800, (ByteAt(Act, 3) | ByteAt(Act, 4) << 8) % 600, right);
      return;
    case 2: {
      Tvr_GrBasic* window = AimedWindow();
      if (!window) return;
      std::vector<Tvr_GrBasic*> shown;
      for (int32_t i = 0; i < window->ChildCount; ++i)
        if (Tvr_GrBasic* c = window->Children[static_cast<size_t>(i)]; c && c->Visible) shown.push_back(c);
      if (shown.empty()) return;
      ClickInside(Game, shown[ByteAt(Act, 1) % shown.size()]->ScreenRect(), right);
      return;
    }
    default: {
      Tvr_GrBasic* window = AimedWindow();
      if (!window) return;
      const TRect r = window->ScreenRect();
      const int32_t x = r.Left + (r.Right - r.Left) * ByteAt(Act, 1) / 256;
      const int32_t y = r.Top + (r.Bottom - r.Top) * ByteAt(Act, 2) / 256;
      Game.Click(x, y, right);
      return;
    }
  }
}

// -- The modal's holder ------------------------------------------------------

bool OwnTravelShowRuns() {
  if (!vr_Role1 || !vr_Mans) return false;
  const Tvr_Man* own = vr_Mans->ManAt(vr_Mans->IndexOfId(vr_Role1->FMyId));
  return own && own->FArtKind != 0;
}

bool BattleTalkShown() {
  return vr_QMMenu && vr_QMMenu->Talk && vr_QMMenu->Talk->Visible;
}

[[noreturn]] void ModalBreach(const char* What, const Tvr_GrBasic* Holder) {
  std::fprintf(stderr, "live_world: the modal is held %s%s%s\n", What, Holder ? ": " : "",
               Holder ? typeid(*Holder).name() : "");
  std::abort();
}

// Windows a client of an earlier input left registered with its window
// manager when the target started the client anew: the new client never
// registered them, yet the globals that reach them still hold them, so a
// feature that opens its window only when its global is empty opens one of
// these (the running program makes its client once, so a player never meets
// it). A modal held by one of them is not a finding.
std::set<const Tvr_GrBasic*> leftBehind;

void NoteWindowsLeftBehind() {
  if (!MenuHandler) return;
  for (size_t i = 0; i < MenuHandler->Forms().size(); ++i) leftBehind.insert(MenuHandler->Forms()[i]);
}

// A window that holds the modal is registered (it or the window it lies in)
// and shown with every parent up to that window; a modal with no window is
// held only while what ends it runs.
void CheckModalHolder() {
  if (!MenuHandler || MenuHandler->FModal == 0) return;
  const Tvr_GrBasic* holder = MenuHandler->FModalForm;
  if (!holder) {
    if (!OwnTravelShowRuns() && !BattleTalkShown())
      ModalBreach("with no window while nothing that ends it runs", nullptr);
    return;
  }
  if (!MenuHandler->IsRegistered(holder) && leftBehind.count(holder) != 0) return;
  const Tvr_GrBasic* c = holder;
  while (c && !MenuHandler->IsRegistered(c)) c = c->Parent;
  if (!c) ModalBreach("by a window that is not registered (closed or freed)", nullptr);
  for (c = holder; c; c = MenuHandler->IsRegistered(c) ? nullptr : c->Parent)
    if (!c->Visible) ModalBreach("by a hidden window", holder);
}

// The client of the target, walked into the plain world once for the whole
// run: the set-up takes seconds, far more than an input may.
vdtest::HeadlessGame* game = nullptr;
bool inWorld = false;
TContext current = TContext::Plain;

void SetUpGame() {
  if (game) return;
  vdfuzz::KeepWorkingFolder keep;
  game = new vdtest::HeadlessGame(true);
  game->EnsureGameStage();
  if (!game->InGameStage()) return;
  EnterLiveWorld(*game);
  inWorld = game->InGameStage();
  current = TContext::Plain;
}

}  // namespace

// Before the first input, outside its time allowance.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  SetUpGame();
  vdfuzz::KeepWorkingFolder keep;
  vdfuzz::Parts in(Data, Size);
  const uint8_t leading = in.Byte();
  const bool frame = (leading & 0x80) != 0;
  const TContext context = ContextOf(leading);
  if (!game->InGameStage() || !inWorld || context != current || !StillIn(context)) {
    NoteWindowsLeftBehind();
    if (game->InGameStage() && inWorld)
      game->Restart();
    else
      game->EnsureGameStage();
    EnterLiveWorld(*game);
    EnterContext(*game, context);
    inWorld = true;
    current = context;
  }
  for (int n = 0; n < 32 && !in.AtEnd() && game->InGameStage(); ++n) {
    const uint8_t code = in.Byte();
    const std::string payload = in.Next();
    try {
      if (code == kPlayerAct)
        PlayerAct(*game, payload);
      else
        vr_StageCtrl->DispatchMessage(code, payload);
    } catch (const std::exception&) {
      // The frame's guard ends the message here (and logs it; the game's
      // logs are off while fuzzing).
    }
  }
  if (game->InGameStage() && (leading & 0x08) != 0) {
    game->RegainFocus();
    for (int n = 0; n < 3 && game->InGameStage(); ++n) game->Frame();
  }
  if (game->InGameStage()) {
    // A frame's scene pass may queue a show after the frame's queue pass:
    // the input's own queue pass runs it before the modal is checked.
    if (frame) game->Frame();
    if (game->InGameStage()) game->ProcessWindowQueues();
  }
  if (game->InGameStage())
    CheckModalHolder();
  else
    inWorld = false;
  game->Drain();
  return 0;
}

#ifdef VARDELIN_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* Data, size_t Size, size_t MaxSize);

// libFuzzer's own mutations; in a confined run the leading byte keeps the
// run's context (its frame bit stays the mutation's).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* Data, size_t Size, size_t MaxSize, unsigned int) {
  size_t size = LLVMFuzzerMutate(Data, Size, MaxSize);
  const int fixed = FixedContext();
  if (fixed < 0 || MaxSize == 0) return size;
  if (size == 0) {
    Data[0] = 0;
    size = 1;
  }
  Data[0] = static_cast<uint8_t>((Data[0] & 0x8F) | fixed << 4);
  return size;
}
#endif
