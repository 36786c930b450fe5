#pragma once
// The client from start-up to shut-down on the headless host: a generated
// installation, the unit's start and end around each test, and helpers that
// start the main form, run frames and type keys.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/headless_host.h"
#include "support/demo_data.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"

namespace vdtest {

struct FullStateTail;
struct ListedItem;
class StatusBlockWriter;

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The launcher's command line for the gateway on port, then extra.
  std::vector<std::string> Args(uint16_t port, std::vector<std::string> extra = {});
  // The launcher's hand-over alone: no account, no password.
  std::vector<std::string> LauncherArgs(uint16_t port);
  bool Start(const std::vector<std::string>& args);
  // Wait: give the loopback socket a moment first (frames that expect traffic).
  void Frame(bool wait = false);
  // Frames until done() holds, at most n of them.
  bool FramesUntil(const std::function<bool()>& done, int n = 500);
  // The requests of one code (code byte first) the gateway received until
  // Count of them arrived, or those that came before the frames ran out.
  std::vector<std::string> AwaitRequests(TestGateway& gw, uint8_t code, size_t count = 1, int frames = 500);
  void Key(uint16_t key, uint32_t shift = 0);
  // Each byte as one typed character (GBK text reaches the game as bytes).
  void Type(const std::string& text);
  // Enter in the login form's account editor, then in its password editor:
  // the form's OK with what its editors hold, and one frame for it.
  void SubmitLogin();
  void Input(platform::InputKind kind, int32_t x = 0, int32_t y = 0);
  // The mouse to (x, y) and one frame (the hover), then a left click and one frame.
  void ClickAt(int32_t x, int32_t y);
  // The same with the right button.
  void RightClickAt(int32_t x, int32_t y);
  // The mouse to (x, y) and one frame, then a left press, a frame, the
  // release and a frame: a press that the scene update sees held.
  void PressAt(int32_t x, int32_t y);
  // Starts, leaves the intro and answers the login; the server then has the
  // client's login request.
  DecodedRequest LogIn(TestGateway& gw);
  // Starts and walks the stages to the game, as the login result and the
  // enter-world message do.
  void EnterGame(TestGateway& gw);
  // Logs in as Hero (man 4711) and enters the demo's map 1000 at (300, 200)
  // with an empty character body, as the server does: the login answer,
  // the character request, the enter-world message; returns once the game
  // stage shows the map.
  void EnterWorldOnMap1000(TestGateway& gw);
  // The same with the given tail of the full state (the assistant's grant,
  // the feature bits).
  void EnterWorldOnMap1000(TestGateway& gw, const FullStateTail& tail);
  // The same with the given status block (the own figure and face codes).
  void EnterWorldOnMap1000(TestGateway& gw, const FullStateTail& tail, const StatusBlockWriter& block);
  // The same with the own character wearing Equipment (slots 1..9).
  void EnterWorldOnMap1000(TestGateway& gw, const FullStateTail& tail, const StatusBlockWriter& block,
                           const std::array<ListedItem, 9>& Equipment);
  // After entering the world: the server moves the player to Map at (X, Y)
  // (message 8) and tells that the world is ready (message 49); returns once
  // the scene kind is SceneKind on that map and the world no longer waits.
  void MoveToMap(TestGateway& gw, uint16_t Map, uint16_t X, uint16_t Y, uint8_t SceneKind);
  // Then the server starts a battle of Kind on scene 100 with the own
  // fighter (camp 1) alone in its roster; returns once the own fighter is
  // present and has reported its cell (request 227).
  void EnterBattleOnMap1000(TestGateway& gw, uint8_t Kind = 1);
  // After entering the world: the world is ready (message 49), then the
  // battle starts (message 209 of the kind on scene 100) and the first
  // roster (220) holds the own fighter (4711) in Camp; returns once the
  // battle state holds it. Host is the start message's AI-host byte (1: this
  // client runs the NPCs).
  void StartBattle(TestGateway& gw, uint8_t Kind = 1, uint8_t Camp = 1, uint8_t Host = 0);
  // StartBattle of kind 1, then the frames until the tick has entered the
  // battle map and laid out its grid.
  void EnterBattleField(TestGateway& gw);
  // Writes the installation's battle ground for StartBattle's scene (battle
  // block 0 of scene 1: 40 x 40 cells of open ground on a 1000 x 1000 map)
  // and the command bar's spread button layout; before SetUp starts the form.
  void WriteOpenBattleGround();
  // Ends the form and the unit and starts the unit again, for a next case.
  void Restart();

  platform::ScopedHeadlessHost host;
  TempDir dir;
  DemoInstallation demo;
  std::unique_ptr<TForm1> form;
};

}  // namespace vdtest
