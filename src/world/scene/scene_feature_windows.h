#pragma once
// The feature-window triggers (scene effect kind 27), split by concern:
// the numbers' rows (scene_feature_windows.cpp) and the practice, the tool
// exchange and the choice-window menus (scene_feature_window_menus.cpp).
#include <cstdint>
#include <string>

class Tvr_SceneCtrl;

namespace feature_windows {

// Number 12: a timed practice of V seconds under cursor 53; the effect waits
// for the practice timer of the frame update.
void StartTimedPractice(Tvr_SceneCtrl& S, int32_t V);
// Number 33: the exchange of tool payload V (1, 2, 4, 5, 6; any other value
// an empty one) after the effect is dropped; V = 3 shows the tool-group menu
// instead and sends nothing.
void RunToolExchange(Tvr_SceneCtrl& S, int32_t V);
// The payload of tool exchange V.
std::string ToolExchangePayload(int32_t V);
// The tool-group menu and the war-side menu on the shared choice window.
void ShowToolGroupMenu();
void ShowWarSideMenu();

}  // namespace feature_windows
