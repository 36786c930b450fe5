#pragma once
// What the demo world looks like: the glyph files drawn from the machine's
// CJK font, window pictures labelled with those glyphs (the login, the
// control bar, the system buttons and menu, the talk, character and item
// windows), figures for the players and the NPC, and the NPC of map 1000
// with the talk it opens. Plain shapes and colours; nothing of the game's
// own art.
//
//   vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(root);
//   vdtest::WriteDemoLook(demo, fontDir);  // fontDir may be empty: unlabelled
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/demo_data.h"

namespace vdtest {

class ArchiveWriter;
class GlyphStamp;

// The skin of the demo's portraits and figures.
// The coat of the men's figure (figure 1: the own character, Bob).
inline constexpr uint16_t kDemoManCloth = (40 >> 3) << 11 | (90 >> 2) << 5 | (200 >> 3);
inline constexpr uint16_t kDemoSkin = (240 >> 3) << 11 | (200 >> 2) << 5 | (160 >> 3);
// The legs of every person figure; their lowest row is where the figure stands.
inline constexpr uint16_t kDemoLegs = (60 >> 3) << 11 | (40 >> 2) << 5 | (30 >> 3);
// The figures the new-character form offers (men 1 to 8 but 5, women 128 to
// 134 but 131): each is written with the preview's actions and the world's
// standing and walking, in a coat of its own (figure 1's is kDemoManCloth).
inline constexpr std::array<uint8_t, 13> kDemoFigures = {1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
// The coat of a figure of kDemoFigures; 0 for any other figure.
uint16_t DemoFigureCoat(uint8_t Figure);

// The NPC of the demo map: its list slot (the number a click runs the events
// of), its kind, where it stands and what it says.
inline constexpr uint16_t kDemoNpcSlot = 7;
inline constexpr uint16_t kDemoNpcKind = 39010;
inline constexpr uint16_t kDemoNpcFigure = 1001;
// The coat of the NPC figure (kDemoNpcFigure).
inline constexpr uint16_t kDemoNpcCloth = (220 >> 3) << 11 | (170 >> 2) << 5 | (40 >> 3);
inline constexpr int32_t kDemoNpcX = 480, kDemoNpcY = 240;  // map pixels
inline constexpr uint32_t kDemoNpcTextId = 5001;
// The seller beside the road: a click opens his shop.
inline constexpr uint16_t kDemoSellerSlot = 8;
inline constexpr uint16_t kDemoSellerKind = 39011;
inline constexpr int32_t kDemoSellerX = 96, kDemoSellerY = 384;  // map pixels
inline constexpr int32_t kDemoSellerEvent = 1;                   // his event: the shop effect
// The drinker by the pond: a click starts the drinking duel (a stage game).
inline constexpr uint16_t kDemoDrinkerSlot = 9;
inline constexpr uint16_t kDemoDrinkerKind = 39012;
inline constexpr int32_t kDemoDrinkerX = 576, kDemoDrinkerY = 384;  // map pixels
// The drill master on the right: a click challenges him to a short battle
// on battle map 100 (battle block 0 of scene 0001, 40 x 40 open cells).
inline constexpr uint16_t kDemoMasterSlot = 10;
inline constexpr uint16_t kDemoMasterKind = 39013;
inline constexpr int32_t kDemoMasterX = 672, kDemoMasterY = 192;  // map pixels
inline constexpr int32_t kDemoChallengeMap = 100;
// The steward by the road: a click takes the player home, into the first
// floor of house 3 of land 21000 (map 23005, a type-3 house, whose room is
// scene 23004).
inline constexpr uint16_t kDemoStewardSlot = 11;
inline constexpr uint16_t kDemoStewardKind = 39014;
inline constexpr int32_t kDemoStewardX = 336, kDemoStewardY = 384;  // map pixels
// The room's door mat (map pixels, a square): stepping on it leads out.
inline constexpr int32_t kDemoRoomDoorX = 500, kDemoRoomDoorY = 300, kDemoRoomDoorSize = 60;
inline constexpr uint16_t kDemoRoomDoorMat = (40 >> 3) << 11 | (90 >> 2) << 5 | (60 >> 3);
// Where the player stands in the room, in its 20-pixel cells.
inline constexpr int32_t kDemoRoomCellX = 21, kDemoRoomCellY = 16;
// The cabinet (category 2, template 5): its one picture, a violet box.
inline constexpr uint16_t kDemoCabinetPicture = 105;
// The battle ground's element picture and earth, the command bar buttons' face.
inline constexpr const char* kDemoBattleGround = "demobattle";
inline constexpr uint16_t kDemoBattleEarth = (130 >> 3) << 11 | (105 >> 2) << 5 | (65 >> 3);
inline constexpr uint16_t kDemoBarButton = (70 >> 3) << 11 | (90 >> 2) << 5 | (150 >> 3);
inline constexpr uint16_t kDemoRoomFloor = (170 >> 3) << 11 | (120 >> 2) << 5 | (70 >> 3);
inline constexpr uint16_t kDemoCabinetColour = (150 >> 3) << 11 | (60 >> 2) << 5 | (200 >> 3);
// The arrangement's cell marks (显示格子): the outline of every cell where
// nothing can be placed.
inline constexpr uint16_t kDemoBlockedCellMark = (230 >> 3) << 11 | (40 >> 2) << 5 | (40 >> 3);
// The battle results window (a won battle): its panel and its edge.
inline constexpr uint16_t kDemoResultsPanel = (40 >> 3) << 11 | (50 >> 2) << 5 | (80 >> 3);
inline constexpr uint16_t kDemoResultsEdge = (244 >> 3) << 11 | (204 >> 2) << 5 | (104 >> 3);
// The field of the number boxes ("NumBx") the trade window writes its
// amounts in, one pixel inside their left edge.
inline constexpr uint16_t kDemoNumberField = (24 >> 3) << 11 | (20 >> 2) << 5 | (16 >> 3);
// The battle's cell marks ("Chip2", "Chip2g"): the reach of the chosen
// command and the movement range are diamonds in these colours laid over
// the ground of each cell they mark.
inline constexpr uint16_t kDemoMoveRangeMark = (120 >> 3) << 11 | (200 >> 2) << 5 | (255 >> 3);
inline constexpr uint16_t kDemoReachMark = (255 >> 3) << 11 | (240 >> 2) << 5 | (170 >> 3);
inline constexpr uint16_t kDemoAimMark = (250 >> 3) << 11 | (90 >> 2) << 5 | (60 >> 3);
// The hurt reaction over a struck fighter: a white disc, centred 35 pixels
// above the fighter's drawing anchor (the battle adds it, so it stays white).
inline constexpr uint16_t kDemoHurtColour = 0xFFFF;
inline constexpr int32_t kDemoHurtDiscRadius = 12;
// Where the battle's command bar buttons stand (top-left of button K,
// 1..34): the battle's default layout file the demo writes.
int32_t DemoBarButtonX(int32_t K);
int32_t DemoBarButtonY(int32_t K);
// The Go board's wood (the lines and the star points are darker).
inline constexpr uint16_t kDemoGoBoard = (214 >> 3) << 11 | (170 >> 2) << 5 | (100 >> 3);
// The game hall's tables (their felt) and the men's seated figures (their coat).
inline constexpr uint16_t kDemoHallFelt = (40 >> 3) << 11 | (120 >> 2) << 5 | (70 >> 3);
inline constexpr uint16_t kDemoHallManCoat = (60 >> 3) << 11 | (90 >> 2) << 5 | (200 >> 3);
// GBK: the NPCs' names and the keeper's talk.
const std::string& DemoNpcName();
const std::string& DemoSellerName();
const std::string& DemoDrinkerName();
const std::string& DemoMasterName();
const std::string& DemoStewardName();
const std::string& DemoNpcTalk();

// Copies the four glyph files from FontDir (when it holds them) into the
// installation, then writes the labelled pictures, the figures and the NPC.
void WriteDemoLook(const DemoInstallation& Demo, const std::string& FontDir);

// The wardrobe of a crowd, written over an installation WriteDemoLook wrote:
// three look items (ids kDemoLookItems, male models kDemoLookModels in colour
// variants 1 to 3: a robe, a hat and a staff) with their look sets on figure 1
// and palette records, figure 1's shadows, and the light masks a man's aura
// draws (pic\mask.mrg). The item file and the figures' archive are written
// again (item icons unlabelled).
inline constexpr std::array<uint16_t, 3> kDemoLookItems = {1201, 1202, 1203};
inline constexpr std::array<const char*, 3> kDemoLookModels = {"MB01", "MC01", "MD01"};
void WriteDemoWardrobe(const DemoInstallation& Demo);

// The command panel (指令): its background, the six tabs and the picture of
// every command, each labelled with its command's words (up to two lines of
// two characters, every character of the command's name) or, where commands
// of different names share a picture, with the words they share or nothing.
void AddCommandPanelPictures(ArchiveWriter& Archive, const GlyphStamp* Labels);
// The label lines (GBK) of the picture of command Index of tab 1..6.
std::vector<std::string> DemoCommandLabel(int32_t Tab, int32_t Index);

// The resident windows of the game stage as pic\menu3.mrg under DataDir,
// labelled with Labels' glyphs when given. Opaque all over, so that every
// button is hit anywhere on it.
void WriteGameWindowPictures(const std::string& DataDir, const GlyphStamp* Labels = nullptr);

}  // namespace vdtest
