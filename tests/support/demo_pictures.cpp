#include "support/demo_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "platform/code_page.h"
#include "platform/files.h"
#include "support/archive_writer.h"
#include "support/board_game_fixtures.h"
#include "support/data_writers.h"
#include "support/demo_pic.h"
#include "support/demo_world.h"
#include "support/effect_writer.h"
#include "support/event_pack_writer.h"
#include "support/glyph_stamp.h"
#include "support/interior_table_writer.h"
#include "support/jpeg_writer.h"
#include "support/login_replies.h"
#include "support/menu_pic_writer.h"
#include "support/object_list_writer.h"
#include "support/payload_builder.h"
#include "support/reflex_game_fixtures.h"
#include "support/scene_writer.h"
#include "support/sprite_writer.h"
#include "support/stage_game_fixtures.h"
#include "support/text_table_writer.h"

namespace vdtest {

namespace {

namespace fs = std::filesystem;

// The ground of the panels whose texts the client writes in near-black
// (2113), dark blue or dark green: the questions, the lists of the game
// hall, the house's hint and the item window's sun stats. Labels of the demo
// on it are ink, its frame wood.
constexpr uint16_t kPaper = DemoRgb(255, 252, 240);
constexpr uint16_t kInk = DemoRgb(90, 60, 30);
constexpr uint16_t kPaperFrame = DemoRgb(140, 98, 52);

// Folders already there are reused whatever their case, as the client finds them.
void WriteDemoFile(const fs::path& given, const std::string& bytes) {
  const fs::path path(platform::ResolvePath(given.string()));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A blank frame of W x H palette indexes, centred across the anchor, its top
// row Dy rows from the anchor's.
SpriteFrame BlankFrame(uint16_t W, uint16_t H, int16_t Dy) {
  SpriteFrame fr;
  fr.width = W;
  fr.height = H;
  fr.dx = -static_cast<int16_t>(W / 2);
  fr.dy = Dy;
  fr.pixels.assign(size_t{W} * H, 0);
  return fr;
}

// Sets one pixel of Frame; points outside it are left out.
void PutIndex(SpriteFrame& Frame, int x, int y, uint8_t i) {
  if (x >= 0 && x < Frame.width && y >= 0 && y < Frame.height)
    Frame.pixels[static_cast<size_t>(y) * Frame.width + x] = i;
}

// The figure of a person: a head, a body in the given colour and legs that
// step with the frame; a light dot on the side the figure faces. Frame sets
// of eight directions, anchored at the feet (Lift: how far above the anchor
// row the drawing code places the frame's top).
std::string PersonSet(uint16_t cloth, uint16_t hair, int32_t framesPerDirection, int16_t lift) {
  constexpr uint16_t kW = 30, kH = 62;
  std::vector<uint16_t> palette(256, 0);
  palette[1] = DemoRgb(20, 20, 20);     // outline
  palette[2] = DemoRgb(240, 200, 160);  // skin
  palette[3] = cloth;
  palette[4] = hair;
  palette[5] = kDemoLegs;
  palette[6] = DemoRgb(255, 255, 200);  // facing dot
  // Direction codes: 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5
  // down-right, 6 right, 7 up-right.
  static constexpr int kDotX[8] = {15, 8, 5, 8, 15, 22, 25, 22};
  static constexpr int kDotY[8] = {4, 6, 10, 14, 16, 14, 10, 6};
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d) {
    for (int f = 0; f < framesPerDirection; ++f) {
      SpriteFrame fr = BlankFrame(kW, kH, static_cast<int16_t>(lift - kH));
      auto put = [&](int x, int y, uint8_t i) { PutIndex(fr, x, y, i); };
      // Head: a disc of radius 8 at (15, 10), hair on its upper half.
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < kW; ++x) {
          const int dx = x - 15, dy = y - 10;
          if (dx * dx + dy * dy <= 64) put(x, y, dx * dx + dy * dy >= 49 ? 1 : (dy < -2 ? 4 : 2));
        }
      if (d != 0) put(kDotX[d], kDotY[d], 6), put(kDotX[d] + 1, kDotY[d], 6);
      // Body: a trapezoid from row 19 to 44.
      for (int y = 19; y < 45; ++y) {
        const int half = 6 + (y - 19) / 4;
        for (int x = 15 - half; x <= 15 + half; ++x) put(x, y, x == 15 - half || x == 15 + half ? 1 : 3);
      }
      // Legs: apart or together by the frame.
      const int stride = (f % 4 == 1 || f % 4 == 3) ? 0 : (f % 4 == 0 ? 4 : -4);
      for (int y = 45; y < kH; ++y) {
        for (int x = 0; x < 4; ++x) {
          put(9 + x - stride / 2, y, 5);
          put(18 + x + stride / 2, y, 5);
        }
      }
      frames.push_back(std::move(fr));
    }
  }
  return SpriteSetEntry(frames, palette);
}

// A look worn over the figure of PersonSet: only what the look covers (part
// 0 a robe over the body, 1 a hat over the head, 2 a staff held on the
// side), in palette indexes 1 (edge) and 2 (fill); the colours come from the
// look's palette record.
std::string LookLayerSet(int32_t part, int32_t framesPerDirection, int16_t lift) {
  constexpr uint16_t kW = 30, kH = 62;
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < framesPerDirection; ++f) {
      SpriteFrame fr = BlankFrame(kW, kH, static_cast<int16_t>(lift - kH));
      auto put = [&](int x, int y, uint8_t i) { PutIndex(fr, x, y, i); };
      if (part == 0) {
        for (int y = 20; y < 50; ++y) {
          const int half = 7 + (y - 20) / 4;
          for (int x = 15 - half; x <= 15 + half; ++x) put(x, y, x == 15 - half || x == 15 + half ? 1 : 2);
        }
      } else if (part == 1) {
        for (int y = 0; y < 7; ++y)
          for (int x = 5; x < 25; ++x) put(x, y, y == 6 ? 1 : 2);
      } else {
        const int x0 = d < 4 ? 3 : 25;
        for (int y = 8 + f % 2; y < 58; ++y) put(x0, y, 1), put(x0 + 1, y, 2);
      }
      frames.push_back(std::move(fr));
    }
  return SpriteSetEntry(frames, std::vector<uint16_t>(256, 0));
}

// A figure's shadow: a dark oval at the feet, every direction alike.
std::string ShadowSet(int32_t framesPerDirection, int16_t lift) {
  constexpr uint16_t kW = 36, kH = 14;
  SpriteFrame fr = BlankFrame(kW, kH, static_cast<int16_t>(lift - kH / 2));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int dx = 2 * x - kW + 1, dy = 2 * y - kH + 1;
      if (dx * dx * kH * kH + dy * dy * kW * kW < kW * kW * kH * kH) fr.pixels[static_cast<size_t>(y) * kW + x] = 1;
    }
  std::vector<uint16_t> palette(256, 0);
  palette[1] = DemoRgb(16, 16, 24);
  return SpriteSetEntry(std::vector<SpriteFrame>(static_cast<size_t>(8 * framesPerDirection), fr), palette);
}

// The archive and the body entries' stem of a figure of kDemoFigures: men
// n in boy0n.mrg as "m" n "0000", women 128 + k in girl.mrg (k 0) or
// girl0(k + 1).mrg as "g" (k + 1) "0000".
struct FigureFiles {
  std::string archive, stem;
};
FigureFiles FilesOfFigure(uint8_t Figure) {
  if (Figure < 128) return {"boy0" + std::to_string(Figure) + ".mrg", "m" + std::to_string(Figure) + "0000"};
  const int32_t k = Figure - 127;
  return {k == 1 ? std::string("girl.mrg") : "girl0" + std::to_string(k) + ".mrg", "g" + std::to_string(k) + "0000"};
}

void WriteFigures(const std::string& dataDir, bool wardrobe = false) {
  const fs::path data(dataDir);
  for (const uint8_t figure : kDemoFigures) {
    const uint16_t coat = DemoFigureCoat(figure);
    const uint16_t hair = figure < 128 ? DemoRgb(30, 20, 10) : DemoRgb(90, 40, 20);
    // Standing (7) and walking (1); the drawing code lifts them 56 rows. The
    // new-character preview also plays actions 2 to 6: 15 frames a
    // direction, the most a set may hold (a longer set is refused whole).
    const std::string still = PersonSet(coat, hair, 8, 56);
    const std::string acts = PersonSet(coat, hair, 15, 56);
    const FigureFiles files = FilesOfFigure(figure);
    ArchiveWriter archive;
    archive.Add("role\\" + files.stem + ".cp1", still).Add("role\\" + files.stem + ".cp7", still);
    for (int action = 2; action <= 6; ++action)
      archive.Add("role\\" + files.stem + ".cp" + std::to_string(action), acts);
    if (figure == 1 && wardrobe) {
      // The three looks of the wardrobe on figure 1, walking, standing and acting.
      for (size_t k = 0; k < kDemoLookItems.size(); ++k) {
        const std::string model = kDemoLookModels[k];
        const std::string set = LookLayerSet(static_cast<int32_t>(k), 8, 56);
        const std::string lookActs = LookLayerSet(static_cast<int32_t>(k), 16, 56);
        archive.Add("role\\m1" + model + ".cp1", set).Add("role\\m1" + model + ".cp7", set);
        for (int action = 2; action <= 6; ++action)
          archive.Add("role\\m1" + model + ".cp" + std::to_string(action), lookActs);
      }
      // And figure 1's shadows.
      archive.Add("role\\b10s.cp1", ShadowSet(8, 56)).Add("role\\b10s.cp7", ShadowSet(8, 56));
      for (int action = 2; action <= 6; ++action)
        archive.Add("role\\b10s.cp" + std::to_string(action), ShadowSet(16, 56));
    }
    WriteDemoFile(data / "role" / files.archive, archive.Build());
  }
  std::string boyPalettes;
  if (wardrobe)
    for (size_t k = 0; k < kDemoLookItems.size(); ++k)
      boyPalettes += ScatteredPaletteRecord("M1" + std::string(kDemoLookModels[k]), 40 + static_cast<uint32_t>(k) * 6);
  // The NPC's figure: walking ("w") and standing ("s") sets. An appearance
  // drawn with its shadow allowed, as the map and the battle draw NPCs, has
  // its main piece placed 68 rows above the point: lifted 68 rows, the feet
  // stand on the point, as the men's do.
  const std::string npc = PersonSet(kDemoNpcCloth, DemoRgb(200, 200, 200), 8, 68);
  const std::string id = std::to_string(kDemoNpcFigure);
  WriteDemoFile(data / "role" / "NPC.mrg",
                ArchiveWriter().Add("role\\" + id + "w.cp", npc).Add("role\\" + id + "s.cp", npc).Build());
  // The compositor starts only with these palette files; the sets carry
  // their own colours, the wardrobe's looks take theirs from boy01.pal.
  for (const char* pal : {"girl.pal", "boy01.pal", "boy02.pal"})
    WriteDemoFile(data / "role" / pal, std::string(pal) == "boy01.pal" ? boyPalettes : std::string());
}

// The NPC of map 1000, its click event (a talk of one page) and the text.
void WriteDemoNpc(const std::string& dataDir) {
  const fs::path data(dataDir);
  NpcRecord r = MakeNpc(kDemoNpcKind, DemoNpcName());
  r.TalkValue = kDemoNpcFigure;
  NpcRecord seller = MakeNpc(kDemoSellerKind, DemoSellerName());
  seller.TalkValue = kDemoNpcFigure;
  NpcRecord drinkerRecord = MakeNpc(kDemoDrinkerKind, DemoDrinkerName());
  drinkerRecord.TalkValue = kDemoNpcFigure;
  NpcRecord masterRecord = MakeNpc(kDemoMasterKind, DemoMasterName());
  masterRecord.TalkValue = kDemoNpcFigure;
  NpcRecord stewardRecord = MakeNpc(kDemoStewardKind, DemoStewardName());
  stewardRecord.TalkValue = kDemoNpcFigure;
  WriteDemoFile(data / "dat" / "Npc3.Dat",
                NpcFile({MakeNpc(1, "demo"), r, seller, drinkerRecord, masterRecord, stewardRecord}));
  // The battle ground: scene 0001 with its ground picture (written with the
  // room's floor) and one battle block of open cells, and
  // the command bar's default button layout.
  std::vector<std::array<uint8_t, 4>> cells(40 * 40, {1, 0, 0, 1});
  SceneEntryBuilder scene(800, 600, 30, 40);
  scene.Element(2, {.name = kDemoBattleGround, .frameWidth = 800, .frameHeight = 600, .x = 0, .y = 0});
  scene.BattleBlock({.originX = 0, .originY = 0, .gridX = 900, .gridY = 900, .size = 40, .cells = cells});
  SceneFiles().Scene("0001", scene).WriteUnder(dataDir);
  PayloadBuilder layout;
  layout.Int(0).Int(0);
  for (int32_t k = 1; k < 35; ++k) layout.Int(DemoBarButtonX(k)).Int(DemoBarButtonY(k));
  WriteDemoFile(data / "FightDat" / "BtDefine.dat", layout.Bytes());
  // The drinking duel's background, sprites, counter digits and frames.
  WriteDemoFile(data / "pic" / "MarnGame.mrg", DigitBoardArchive());
  WriteDemoFile(data / "pic" / "MarnGB.mrg", DrinkAndAcupointBackArchive());
  WriteDemoFile(data / "pic" / "smlanti.mrg", AnimFrameArchive());
  // The seat panels of the board games.
  WriteDemoFile(data / "pic" / "PellGame.mrg", GoPanelArchive());

  ObjectListWriter objects("TileMap");
  ObjectSpec npc;
  npc.slot = kDemoNpcSlot;
  npc.x = kDemoNpcX / 48;  // the outdoor list counts 48-pixel tiles
  npc.y = kDemoNpcY / 48;
  npc.attr1 = 4;  // facing down
  npc.recordId = kDemoNpcKind;
  npc.name = DemoNpcName();
  npc.objType = 2;
  npc.events = {0};
  objects.Add(npc);
  // The seller: a click opens his shop (the server sends the goods).
  ObjectSpec shop = npc;
  shop.slot = kDemoSellerSlot;
  shop.x = kDemoSellerX / 48;
  shop.y = kDemoSellerY / 48;
  shop.recordId = kDemoSellerKind;
  shop.name = DemoSellerName();
  shop.events = {kDemoSellerEvent};
  objects.Add(shop);
  // The drinker by the pond: a click starts the drinking duel.
  ObjectSpec drinker = npc;
  drinker.slot = kDemoDrinkerSlot;
  drinker.x = kDemoDrinkerX / 48;
  drinker.y = kDemoDrinkerY / 48;
  drinker.recordId = kDemoDrinkerKind;
  drinker.name = DemoDrinkerName();
  drinker.events = {2};
  objects.Add(drinker);
  // The drill master: a click challenges him.
  ObjectSpec master = npc;
  master.slot = kDemoMasterSlot;
  master.x = kDemoMasterX / 48;
  master.y = kDemoMasterY / 48;
  master.recordId = kDemoMasterKind;
  master.name = DemoMasterName();
  master.events = {3};
  objects.Add(master);
  // The steward: a click takes the player into his house.
  ObjectSpec steward = npc;
  steward.slot = kDemoStewardSlot;
  steward.x = kDemoStewardX / 48;
  steward.y = kDemoStewardY / 48;
  steward.recordId = kDemoStewardKind;
  steward.name = DemoStewardName();
  steward.events = {4};
  objects.Add(steward);
  EventPackWriter events;
  for (int32_t k = 0; k < 5; ++k) events.Event(1, {}, {k});
  // Pages alternate between the own character (even) and the NPC (odd): the
  // keeper's words stand on page 1, page 0 is left empty and skipped.
  events.Effect(EffTexts(1, {-1, static_cast<int32_t>(kDemoNpcTextId)}));
  events.Effect(EffNumber(10, kDemoShopNumber));
  events.Effect(EffNumber(18, 0));  // stage game 1: the drinking duel
  WarSpec war;
  war.BattleId = kDemoChallengeMap;
  events.Effect(EffWar(war));
  events.Effect(EffMapChange(kDemoHomeMap, kDemoRoomCellX, kDemoRoomCellY, 4));
  // In the room (20-pixel cells) the door mat leads out of the house: an
  // area whose event runs when the player steps on it.
  ObjectListWriter roomObjects("Scene");
  ObjectSpec door;
  door.slot = 1;
  door.x = kDemoRoomDoorX / 20;
  door.y = kDemoRoomDoorY / 20;
  door.recordId = 1;
  door.name = GBK("出口");
  door.objType = 0;
  door.width = door.height = kDemoRoomDoorSize;
  door.events = {0};
  roomObjects.Add(door);
  EventPackWriter roomEvents;
  roomEvents.Event(1, {}, {0});
  roomEvents.Effect(EffNumber(19, 58));
  const std::string list = objects.Build(), pack = events.Build();
  // The room's list goes by its scene (type 3, first floor: 23004).
  const std::string room = "23004";
  WriteDemoFile(data / "pic" / "NpcMrg2.Mrg",
                ArchiveWriter().Add("1000", list).Add("1001", list).Add(room, roomObjects.Build()).Build());
  WriteDemoFile(data / "pic" / "EvtMrg2.Mrg", ArchiveWriter()
                                                  .Add("1000", pack)
                                                  .Add("1001", pack)
                                                  .Add(room, roomEvents.Build())
                                                  .Add(std::to_string(kDemoHomeMap), roomEvents.Build())
                                                  .Build());
  WriteDemoFile(data / "pic" / "TextMrg.mrg",
                ArchiveWriter().Add("Text", TextTableWriter().Add(kDemoNpcTextId, DemoNpcTalk()).Build()).Build());
}

// The bag's items: their table records (beside the table's first item) and
// their icons, a framed block of the item's colour with its last character.
void WriteDemoItems(const std::string& dataDir, const GlyphStamp* L, bool wardrobe = false) {
  const fs::path data(dataDir);
  std::vector<Item3Record> records = {MakeItem(1, "demo")};
  if (wardrobe)
    for (size_t k = 0; k < kDemoLookItems.size(); ++k) {
      // Colour variant k + 1 of the look's model, for men only.
      Item3Record r = MakeItem(kDemoLookItems[k], "look" + std::to_string(k + 1));
      r.LookName2.assign(std::string(kDemoLookModels[k]) + "0" + std::to_string(k + 1));
      records.push_back(r);
    }
  ArchiveWriter icons;
  std::vector<DemoBagItem> all = DemoBagItems();
  for (const DemoGoods& g : DemoShopGoods()) all.push_back(g.item);
  all.push_back(DemoCabinetItem());
  for (const DemoBagItem& item : all) {
    const std::string name = platform::Utf8ToGbk(item.name);
    Item3Record r = MakeItem(item.id, name);
    r.Kind = item.kind;
    r.PicNo = item.icon;
    r.FullDurability = 100;
    records.push_back(r);
    DemoPic icon(36, 36, DemoRgb(40, 32, 24));
    icon.Border(0, 0, 36, 36, DemoRgb(240, 220, 160)).Box(6, 6, 24, 24, item.rgb565);
    icon.Label(L, 10, 10, name.substr(name.size() - 2), DemoRgb(16, 16, 16));
    char entry[16];
    std::snprintf(entry, sizeof entry, "bm%05u", static_cast<unsigned>(item.icon));
    icons.Add(entry, icon.Entry());
    // The tooltip's large picture: the item's colour in a light frame.
    const uint8_t red = static_cast<uint8_t>((item.rgb565 >> 11) << 3),
                  green = static_cast<uint8_t>(((item.rgb565 >> 5) & 63) << 2),
                  blue = static_cast<uint8_t>((item.rgb565 & 31) << 3);
    std::vector<uint8_t> large = SolidPixels(120, 120, {blue, green, red});
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 120; ++x)
        if (x < 8 || y < 8 || x >= 112 || y >= 112)
          for (int32_t c = 0; c < 3; ++c) large[(static_cast<size_t>(y) * 120 + x) * 3 + c] = 230;
    std::snprintf(entry, sizeof entry, "jg%05u", static_cast<unsigned>(item.icon));
    icons.Add(entry, EncodeJpeg(large, 120, 120, 3));
  }
  WriteDemoFile(data / "dat" / "Item3.dat", ItemFile(records));
  WriteDemoFile(data / "pic" / "items.mrg", icons.Build());
}

// The house: the attributes window (its furniture cells where the bag's
// furniture shows), the arrangement toolbar, the interior's object tables
// (every template one piece of its own picture; only the cabinet's picture
// is drawn) and the cabinet, a wooden box standing on its cell.
// The battle command bar's buttons (entries 1 to 14 of the bar): one sheet
// of 50 x 48 cells 48 pixels apart, the normal row from y 48, the selected
// row (lighter) from y 96, each labelled with its command.
void AddCommandBarPictures(ArchiveWriter& archive, const GlyphStamp* L) {
  static const char* const kLabels[14] = {"移动", "攻击", "特殊", "暗器", "毒术", "医疗", "防御",
                                          "",     "养精", "逃跑", "",     "",     "",     ""};
  DemoPic sheet(770, 144, 0);
  for (int32_t n = 1; n <= 14; ++n) {
    const int32_t x = n == 6 ? 720 : n == 8 ? 672 : (n - 1) * 48;
    for (int32_t row = 1; row <= 2; ++row) {
      const uint16_t fill = row == 1 ? kDemoBarButton : DemoRgb(120, 150, 200);
      sheet.Box(x + 2, 48 * row + 2, 44, 44, fill).Border(x + 2, 48 * row + 2, 44, 44, DemoRgb(240, 220, 160));
      sheet.Label(L, x + 8, 48 * row + 16, platform::Utf8ToGbk(kLabels[n - 1]), DemoRgb(255, 255, 255));
    }
  }
  archive.Add("Table2", sheet.Entry());
}

void AddHousePictures(ArchiveWriter& archive, const GlyphStamp* L) {
  const uint16_t edge = DemoRgb(240, 220, 160), gold = DemoRgb(250, 210, 90), darkWood = DemoRgb(64, 44, 28),
                 button = DemoRgb(140, 98, 52), light = DemoRgb(176, 130, 70);
  DemoPic pad(535, 421, darkWood);
  // The arrangement's hint ("欲布置家…", dark blue) stands on a paper band
  // at the top, the title below it.
  pad.Border(0, 0, 535, 421, edge).Box(112, 14, 312, 28, kPaper).Border(112, 14, 312, 28, kPaperFrame);
  pad.Label(L, 230, 46, GBK("我的家"), gold);
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 4; ++i) pad.Border(56 + 40 * i, 223 + 40 * j, 40, 40, DemoRgb(120, 96, 60));
  archive.Add("pad001", pad.Entry());
  static const char* const kButtons[][2] = {{"home01", "出租"}, {"home02", "出售"}, {"home03", "授权"},
                                            {"home04", "取消"}, {"home08", "招牌"}, {"home06", "贷款"},
                                            {"home09", "贩卖"}};
  for (const auto& b : kButtons) {
    const std::string strip = DemoButtonStrip(L, 48, 20, 2, button, light, platform::Utf8ToGbk(b[1]));
    archive.Add(b[0], strip).Add(std::string(b[0]) + "s", strip);
  }
  for (const char* name : {"Market14", "Market15"})
    archive.Add(name, DemoButtonStrip(L, 48, 20, 2, button, light, GBK("收购")));
  for (const char* name : {"pad002", "pad003"}) archive.Add(name, DemoButtonStrip(L, 16, 20, 2, button, light, ""));
  for (const char* name : {"pad004", "pad005"}) archive.Add(name, DemoButtonStrip(L, 21, 18, 2, button, light, ""));
  archive.Add("home07", DemoPic(170 * 7, 113 * 3, DemoRgb(90, 120, 150)).Entry());
  // The toolbar: the category list over its upper part, the buttons below.
  archive.Add("Tolv001", DemoPic(140, 260, darkWood).Border(0, 0, 140, 260, edge).Entry());
  static const char* const kTools[][2] = {
      {"Tolv002", "存档"}, {"Tolv003", "复原"}, {"Tolv004", "删除"}, {"Tolv005", "搬移"}, {"Tolv006", "显示格子"}};
  for (const auto& t : kTools) {
    const int32_t w = std::string(t[0]) == "Tolv006" ? 130 : 57;
    const std::string strip = DemoButtonStrip(L, w, 20, 2, button, light, platform::Utf8ToGbk(t[1]));
    archive.Add(t[0], strip).Add(std::string(t[0]) + "s", strip);
  }
}

// The arrangement's marker sheet: four 96 x 33 bands, each the outline of a
// cell's diamond (48 pixels either side of the centre, 16 above and below)
// in its own colour: a plain cell, the blocked cell, the delete and the move
// cursor. Everything else is the key colour.
std::string CellMarkSheet() {
  constexpr int32_t kW = 96, kBand = 33;
  const std::array<uint16_t, 4> colours = {DemoRgb(200, 200, 200), kDemoBlockedCellMark, DemoRgb(250, 140, 40),
                                           DemoRgb(60, 140, 250)};
  std::vector<uint16_t> sheet(static_cast<size_t>(kW) * kBand * colours.size(), 0);
  for (size_t band = 0; band < colours.size(); ++band)
    for (int32_t y = 0; y < kBand; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const int32_t d = std::abs(x - 48) + 3 * std::abs(y - 16);
        if (d >= 42 && d <= 48)
          sheet[(band * kBand + static_cast<size_t>(y)) * kW + static_cast<size_t>(x)] = colours[band];
      }
  return Pixels8(kW, kBand * static_cast<int32_t>(colours.size()), sheet);
}

// A reaction sheet: Rows + 1 square frames of Side pixels stacked down (the
// drawing takes the frame of the reaction's row, 1..12), each a small disc
// in Colour at its centre over the key colour.
std::string ReactionSheet(int32_t Side, int32_t Rows, uint16_t Colour) {
  DemoPic sheet(Side, Side * (Rows + 1), 0);
  for (int32_t row = 1; row <= Rows; ++row) sheet.Disc(Side / 2, Side * row + Side / 2, kDemoHurtDiscRadius, Colour);
  return Pixels8(Side, Side * (Rows + 1), sheet.Pixels());
}

// A diamond of the battle grid (96 x 33, its corners at the middles of the
// cell's sides) drawn into Sheet with its top-left corner at (X, Y): the
// outline Width pixels thick and, with Dotted, every other pixel inside.
void CellDiamond(DemoPic& Sheet, int32_t X, int32_t Y, int32_t H, int32_t Width, bool Dotted, uint16_t Colour) {
  const double cx = 47.5, cy = (H - 1) / 2.0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < 96; ++x) {
      const double d = std::abs(x - cx) / 48 + std::abs(y - cy) / (H / 2.0);
      if (d > 1) continue;
      const bool edge = d > 1 - Width * (1.0 / 48 + 1.0 / H);
      if (edge || (Dotted && (x + y) % 2 == 0)) Sheet.Box(X + x, Y + y, 1, 1, Colour);
    }
}

// The sheet of the battle's cell marks ("Chip2"), cells of 96 x 33 read by
// column: 1 to 3 the blinking formation marks, 4 the reach of the chosen
// command, 5 the cursor cell (38 rows), 7 the aimed cell, 9 an exit; the
// row from 49 down holds the grid that Ctrl shows (column 4) and the
// cursor's blink on the own cell (columns 5 and 6). Column 8's ground holds
// the two gauges over a fighter's head, 35 pixels long from x 799: the
// readiness from row 11, the life from row 15, three rows each.
std::string CellMarkSheetOfBattle() {
  DemoPic sheet(96 * 10, 49 + 33, 0);
  const uint16_t blink[3] = {DemoRgb(250, 250, 120), DemoRgb(250, 170, 60), DemoRgb(250, 120, 200)};
  for (int32_t k = 0; k < 3; ++k) CellDiamond(sheet, 96 * (1 + k), 0, 33, 2, false, blink[k]);
  CellDiamond(sheet, 96 * 4, 0, 33, 2, true, kDemoReachMark);
  CellDiamond(sheet, 96 * 5, 0, 38, 2, false, DemoRgb(240, 240, 60));
  CellDiamond(sheet, 96 * 7, 0, 33, 3, true, kDemoAimMark);
  CellDiamond(sheet, 96 * 9, 0, 33, 2, true, DemoRgb(60, 220, 90));
  CellDiamond(sheet, 96 * 4, 49, 33, 1, false, DemoRgb(200, 190, 150));
  CellDiamond(sheet, 96 * 5, 49, 33, 2, false, DemoRgb(230, 230, 255));
  CellDiamond(sheet, 96 * 6, 49, 33, 2, false, DemoRgb(240, 240, 60));
  sheet.Box(799, 11, 35, 3, DemoRgb(250, 220, 40)).Box(799, 15, 35, 3, DemoRgb(230, 40, 40));
  return Pixels8(sheet.Width(), sheet.Height(), sheet.Pixels());
}

// The battle's second picture archive: the results window's picture (a
// panel of 188 x 108 with a three-pixel edge; the window draws its upper 74
// rows and, below them, its rows from 38 on, a panel of 188 x 144 in all)
// and the hurt ("092", frames of 150) and heal ("110", frames of 160)
// reactions, which the battle adds over the fighter.
void WriteDemoFightPictures(const std::string& dataDir) {
  constexpr int32_t kW = 188, kH = 108;
  DemoPic panel(kW, kH, kDemoResultsEdge);
  panel.Box(3, 3, kW - 6, kH - 6, kDemoResultsPanel);
  WriteDemoFile(fs::path(dataDir) / "FightPic" / "FightP2.mrg",
                ArchiveWriter()
                    .Add("Table6a", Pixels8(kW, kH, panel.Pixels()))
                    .Add("092", ReactionSheet(150, 12, kDemoHurtColour))
                    .Add("110", ReactionSheet(160, 12, DemoRgb(60, 250, 90)))
                    .Build());
  // The cell marks, and the movement range a fighter may walk to.
  WriteDemoFile(fs::path(dataDir) / "FightPic" / "FightPic.mrg",
                ArchiveWriter().Add("Chip2", CellMarkSheetOfBattle()).Build());
  DemoPic range(96, 33, 0);
  CellDiamond(range, 0, 0, 33, 1, true, kDemoMoveRangeMark);
  WriteDemoFile(fs::path(dataDir) / "FightPic" / "Chip2g.mrg",
                ArchiveWriter().Add("Chip2g", Pixels8(96, 33, range.Pixels())).Build());
}

void WriteDemoHomeAndBattleGround(const std::string& dataDir) {
  const fs::path data(dataDir);
  std::vector<TemplateRecord> templates(78);
  for (uint16_t id = 1; id < 78; ++id) templates[id].parts = {{static_cast<uint16_t>(100 + id), 0, 0, 0}};
  WriteDemoFile(data / "Pic" / "Sivo_Kbjs.pkb", PictureTableBytes({{kDemoCabinetPicture, 1, 1, 0}}));
  WriteDemoFile(data / "pic" / "Sivo_Kcbs.pkb", TemplateFileBytes(templates));
  constexpr int32_t kW = 40, kH = 56;
  std::vector<uint16_t> box(static_cast<size_t>(kW) * kH, kDemoCabinetColour);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      if (x < 2 || y < 2 || x >= kW - 2 || y >= kH - 2 || y == kH / 2)
        box[static_cast<size_t>(y) * kW + x] = DemoRgb(60, 30, 20);
  WriteDemoFile(data / "pic" / "HomeObj.mrg",
                ArchiveWriter()
                    .Add("t00" + std::to_string(kDemoCabinetPicture), Pixels8(kW, kH, box))
                    .Add("Mark12", CellMarkSheet())
                    .Build());
  // The room of the type-3 house (scene 23004): a plank floor, in an
  // archive of its own so that the rooms other tests write stay theirs.
  constexpr int32_t kRoomW = 960, kRoomH = 640;
  std::vector<uint16_t> floor(static_cast<size_t>(kRoomW) * kRoomH, kDemoRoomFloor);
  for (int32_t y = 0; y < kRoomH; ++y)
    for (int32_t x = 0; x < kRoomW; ++x)
      if (y % 32 == 0 || (x + (y / 32) * 48) % 160 == 0)
        floor[static_cast<size_t>(y) * kRoomW + x] = DemoRgb(110, 70, 40);
  for (int32_t y = 0; y < kDemoRoomDoorSize; ++y)
    for (int32_t x = 0; x < kDemoRoomDoorSize; ++x)
      floor[static_cast<size_t>(kDemoRoomDoorY + y) * kRoomW + kDemoRoomDoorX + x] =
          x < 3 || y < 3 || x >= kDemoRoomDoorSize - 3 || y >= kDemoRoomDoorSize - 3 ? DemoRgb(240, 220, 160)
                                                                                     : kDemoRoomDoorMat;
  SceneEntryBuilder room(kRoomW, kRoomH, 32, 48);
  room.Element(2, {.name = "demofloor", .frameWidth = kRoomW, .frameHeight = kRoomH, .x = 0, .y = 0});
  // The plain attack's effect (801201), which every strike of the battle
  // plays: a short burst over the struck fighter.
  DemoPic burst(48, 48, 0);
  burst.Disc(24, 24, 22, DemoRgb(250, 200, 60)).Disc(24, 24, 12, DemoRgb(255, 250, 220));
  WriteDemoFile(
      data / "dat" / "KKF.dat",
      ArchiveWriter().Add("801201", EffectEntryBytes(OnePictureEffect(1, 0, 4, "demoburst", 48, 48))).Build());
  WriteDemoFile(data / "pic" / "KongFu.mrg", ArchiveWriter().Add("demoburst", Pixels8(48, 48, burst.Pixels())).Build());
  // The battle map's ground: earth in diamonds along the battle grid.
  std::vector<uint16_t> ground(static_cast<size_t>(800) * 600, kDemoBattleEarth);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      if ((x + 2 * y) % 96 == 0 || (x - 2 * y + 1200) % 96 == 0)
        ground[static_cast<size_t>(y) * 800 + x] = DemoRgb(90, 70, 40);
  SceneFiles()
      .Scene("23004", room, "dat\\WSG11.dat")
      .Picture("demofloor", ScenePictureOf(kRoomW, kRoomH, floor))
      .Picture(kDemoBattleGround, ScenePictureOf(800, 600, ground))
      .WriteUnder(dataDir);
}

// The skills window (武功): the empty background a character without
// skills sees, the list arrows, the card scroll and the chosen-line mark.
// The Go board: a wooden board with its nineteen lines and star points,
// round stones, the point marker's ring and the four labelled buttons.
void WriteDemoGoBoard(const std::string& dataDir, const GlyphStamp* L) {
  using C = GoFixtureColours;
  constexpr int32_t kW = 537, kH = 487, kFirstX = 32, kFirstY = 55, kStep = 21;
  const uint16_t line = DemoRgb(60, 40, 20);
  std::vector<uint16_t> board(static_cast<size_t>(kW) * kH, kDemoGoBoard);
  auto dot = [&](std::vector<uint16_t>& px, int32_t w, int32_t x, int32_t y, uint16_t c) {
    px[static_cast<size_t>(y) * w + x] = c;
  };
  for (int32_t k = 0; k < 19; ++k)
    for (int32_t t = 0; t <= 18 * kStep; ++t) {
      dot(board, kW, kFirstX + t, kFirstY + k * kStep, line);
      dot(board, kW, kFirstX + k * kStep, kFirstY + t, line);
    }
  for (int32_t sx : {3, 9, 15})
    for (int32_t sy : {3, 9, 15})
      for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) dot(board, kW, kFirstX + sx * kStep + dx, kFirstY + sy * kStep + dy, line);
  // Two stones side by side, each a disc on the transparent ground.
  std::vector<uint16_t> stones(static_cast<size_t>(kGoStonesWidth) * kGoStonesHeight, 0);
  for (int32_t y = 0; y < kGoStonesHeight; ++y)
    for (int32_t x = 0; x < kGoStonesWidth; ++x) {
      const int32_t dx = 2 * (x % 20) - 19, dy = 2 * y - 19;
      if (dx * dx + dy * dy <= 400) dot(stones, kGoStonesWidth, x, y, x < 20 ? C::kBlack : C::kWhite);
    }
  std::vector<uint16_t> marker(static_cast<size_t>(kGoMarkerSize) * kGoMarkerSize, 0);
  for (int32_t y = 0; y < kGoMarkerSize; ++y)
    for (int32_t x = 0; x < kGoMarkerSize; ++x) {
      const int32_t dx = 2 * x - 23, dy = 2 * y - 23, d = dx * dx + dy * dy;
      if (d <= 529 && d >= 361) dot(marker, kGoMarkerSize, x, y, C::kMarker);
    }
  ArchiveWriter archive;
  archive.Add("BWBG1", Pixels8(kW, kH, board))
      .Add("BWBG2", Pixels8(kW, kH, board))
      .Add("BWSel", Pixels8(kGoMarkerSize, kGoMarkerSize, marker))
      .Add("BWChess", Pixels8(kGoStonesWidth, kGoStonesHeight, stones));
  // The buttons: three frames of 86 x 48 (normal, hover, pressed).
  static const char* const kButtons[4][2] = {
      {"chess3", "认输"}, {"chess2", "求和"}, {"BWHand", "停一手"}, {"BWStop", "中止"}};
  for (const auto& b : kButtons) {
    std::vector<uint16_t> px(static_cast<size_t>(86 * 3) * 48, 0);
    for (int32_t f = 0; f < 3; ++f) {
      const uint16_t fill = f == 0 ? DemoRgb(140, 98, 52) : f == 1 ? DemoRgb(176, 130, 70) : DemoRgb(110, 76, 40);
      for (int32_t y = 2; y < 46; ++y)
        for (int32_t x = 2; x < 84; ++x) dot(px, 86 * 3, 86 * f + x, y, fill);
      const std::string label = platform::Utf8ToGbk(b[1]);
      if (L) L->Draw(px, 86 * 3, 48, 86 * f + (86 - GlyphStamp::Width(label)) / 2, 16, label, DemoRgb(250, 230, 180));
    }
    const std::string entry = Pixels8(86 * 3, 48, px);
    archive.Add(b[0], entry).Add(std::string(b[0]) + "s", entry);
  }
  WriteDemoFile(fs::path(dataDir) / "pic" / "MarnGame4.mrg", archive.Build());
}

// The game hall: the game list and the small dialogs, the lobby with its
// tables, the seated figures and the join, leave and start buttons.
void AddGameHallPictures(ArchiveWriter& archive, const GlyphStamp* L) {
  const uint16_t gold = DemoRgb(250, 210, 90), edge = DemoRgb(240, 220, 160), darkWood = DemoRgb(64, 44, 28),
                 button = DemoRgb(140, 98, 52), buttonLight = DemoRgb(176, 130, 70), paper = DemoRgb(226, 214, 180),
                 felt = kDemoHallFelt;
  archive.Add(
      "cwugon2",
      DemoPic(295, 326, kPaper).Border(0, 0, 295, 326, kPaperFrame).Label(L, 110, 20, GBK("游戏大厅"), kInk).Entry());
  archive.Add("cwugon1", DemoPic(274, 184, kPaper).Border(0, 0, 274, 184, kPaperFrame).Entry());
  archive.Add("cwugon21", DemoPic(15, 200, DemoRgb(30, 20, 12)).Border(0, 0, 15, 200, edge).Entry());
  archive.Add("cwugon22", DemoButtonStrip(L, 15, 15, 2, button, buttonLight, ""));
  archive.Add("cwugon23", DemoButtonStrip(L, 15, 15, 2, button, buttonLight, ""));
  archive.Add("cwugon24", DemoButtonStrip(L, 13, 13, 1, buttonLight, edge, ""));
  archive.Add("cwugon8", DemoButtonStrip(L, 21, 31, 2, button, buttonLight, "<"));
  archive.Add("cwugon9", DemoButtonStrip(L, 21, 31, 2, button, buttonLight, ">"));
  // The lobby: the tables above, the own table's panel (dark words on
  // paper) and the people list below.
  DemoPic lobby(538, 507, darkWood);
  lobby.Border(0, 0, 538, 507, edge);
  lobby.Box(36, 320, 220, 100, paper).Box(270, 328, 210, 120, paper);
  archive.Add("amuse01", lobby.Entry());
  // A round table on its felt; the hovered table's ring.
  DemoPic table(102, 106, 0);
  for (int32_t y = 0; y < 106; ++y)
    for (int32_t x = 0; x < 102; ++x) {
      const int32_t dx = x - 51, dy = y - 53;
      if (dx * dx + dy * dy <= 34 * 34) table.Box(x, y, 1, 1, felt);
    }
  archive.Add("amuse02", table.Ring(51, 53, 35, edge).Entry());
  archive.Add("amuse11", DemoPic(102, 106, 0).Ring(51, 53, 40, gold).Entry());
  archive.Add("add013", DemoPic(196, 176, DemoRgb(28, 24, 36)).Border(0, 0, 196, 176, edge).Entry());
  // The seated figures: a head over a body, a few blink frames.
  for (int32_t k = 12; k <= 20; ++k) {
    DemoPic figure(26 * 4, 26, 0);
    for (int32_t f = 0; f < 4; ++f)
      figure.Box(26 * f + 9, 2, 8, 8, kDemoSkin)
          .Box(26 * f + 6, 10, 14, 14, k >= 17 ? kDemoHallManCoat : DemoRgb(200, 80, 140));
    archive.Add("amuse" + std::to_string(k), figure.Entry());
  }
  archive.Add("amuse04", DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("加入")));
  archive.Add("amuse05", DemoButtonStrip(L, 48, 20, 2, buttonLight, edge, GBK("加入")));
  archive.Add("amuse06", DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("离开")));
  for (const char* name : {"amuse07", "amuse09"})
    archive.Add(name, DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("开始")));
  for (const char* name : {"amuse08", "amuse10"})
    archive.Add(name, DemoButtonStrip(L, 48, 20, 2, buttonLight, edge, GBK("开始")));
  archive.Add("amuse21", DemoPic(353, 217, kPaper).Border(0, 0, 353, 217, kPaperFrame).Entry());
  archive.Add("amuse22", DemoPic(252, 100, DemoRgb(24, 20, 16)).Border(0, 0, 252, 100, edge).Entry());
  archive.Add("yes003", DemoPic(140, 22, DemoRgb(24, 20, 16)).Border(0, 0, 140, 22, edge).Entry());
}

void AddSkillWindowPictures(ArchiveWriter& archive, const GlyphStamp* L) {
  const uint16_t edge = DemoRgb(240, 220, 160), gold = DemoRgb(250, 210, 90);
  const uint16_t button = DemoRgb(140, 98, 52), light = DemoRgb(176, 130, 70);
  const std::string back = DemoPic(523, 458, DemoRgb(40, 48, 36))
                               .Border(0, 0, 523, 458, edge)
                               .Label(L, 245, 70, GBK("武功"), gold)
                               .Border(88, 112, 32, 282, DemoRgb(110, 90, 60))
                               .Border(140, 140, 290, 210, DemoRgb(110, 90, 60))
                               .Entry();
  archive.Add("frm002", back);
  archive.Add("frm002s", back);
  archive.Add("arr003", DemoButtonStrip(L, 24, 16, 3, button, light, ""));
  archive.Add("arr004", DemoButtonStrip(L, 24, 16, 3, button, light, ""));
  archive.Add("arr005", DemoButtonStrip(L, 12, 12, 3, button, light, ""));
  archive.Add("arr006", DemoButtonStrip(L, 12, 12, 3, button, light, ""));
  archive.Add("wug041", DemoPic(10, 15, gold).Entry());
}

// The portraits of the first five faces of each sex (the new-character
// form, the talk window's own side): a face on a dark ground.
void WriteDemoPortraits(const std::string& dataDir) {
  ArchiveWriter archive;
  archive.Add("demo01", SolidMenuPic(4, 4, 0xFFFF));
  for (int32_t sex = 0; sex < 2; ++sex)
    for (int32_t face = 1; face <= 5; ++face) {
      const uint16_t hair = sex == 0 ? DemoRgb(30, 20, 10) : DemoRgb(90, 40, 20);
      DemoPic pic(120, 120, DemoRgb(36, 30, 48));
      pic.Border(0, 0, 120, 120, DemoRgb(240, 220, 160));
      for (int32_t y = 20; y < 100; ++y)
        for (int32_t x = 25; x < 95; ++x) {
          const int32_t dx = x - 60, dy = y - 60;
          if (dx * dx * 36 + dy * dy * 25 <= 900 * 25) pic.Box(x, y, 1, 1, y < 40 + 3 * face ? hair : kDemoSkin);
        }
      pic.Box(45, 58, 6, 4, DemoRgb(20, 20, 20)).Box(69, 58, 6, 4, DemoRgb(20, 20, 20));
      pic.Box(52, 80, 16, 3, DemoRgb(160, 60, 60));
      archive.Add(std::string(sex == 0 ? "hbd00" : "hgd00") + std::to_string(face), pic.Entry());
    }
  WriteDemoFile(fs::path(dataDir) / "pic" / "menu.mrg", archive.Build());
}

// The intro picture (both sizes' names) with the hint that a key goes on:
// the labels are drawn into the pixels before the picture is encoded.
void WriteDemoIntro(const std::string& dataDir, const GlyphStamp& L) {
  constexpr int32_t w = kDemoIntroWidth, h = kDemoIntroHeight;
  std::vector<uint16_t> marks(static_cast<size_t>(w) * h, 0);
  const std::string title = GBK("苍岚演示"), hint = GBK("按任意键继续");
  L.Draw(marks, w, h, (w - GlyphStamp::Width(title)) / 2, 250, title, 1);
  L.Draw(marks, w, h, (w - GlyphStamp::Width(hint)) / 2 + 1, 521, hint, 2);
  L.Draw(marks, w, h, (w - GlyphStamp::Width(hint)) / 2, 520, hint, 1);
  std::vector<uint8_t> px = SolidPixels(w, h, {160, 60, 40});
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      if (((x / 40) + (y / 40)) % 2 == 0) p[1] = 100;
      const uint16_t m = marks[static_cast<size_t>(y) * w + x];
      if (m == 1) p[0] = p[1] = p[2] = 255;
      if (m == 2) p[0] = p[1] = p[2] = 0;
    }
  const std::string intro = EncodeJpeg(px, w, h, 3);
  WriteDemoFile(fs::path(dataDir) / "pic" / "newinfo.mrg",
                ArchiveWriter().Add("ver001s", intro).Add("ver001", intro).Build());
}

}  // namespace

const std::string& DemoNpcName() {
  static const std::string name = GBK("茶馆掌柜");
  return name;
}

const std::string& DemoSellerName() {
  static const std::string name = GBK("杂货商");
  return name;
}

const std::string& DemoDrinkerName() {
  static const std::string name = GBK("酒客");
  return name;
}

const std::string& DemoStewardName() {
  static const std::string name = GBK("房屋管家");
  return name;
}

const std::string& DemoMasterName() {
  static const std::string name = GBK("擂台教头");
  return name;
}

uint16_t DemoFigureCoat(uint8_t Figure) {
  switch (Figure) {
    case 1:
      return kDemoManCloth;
    case 2:
      return DemoRgb(40, 160, 90);
    case 3:
      return DemoRgb(150, 40, 40);
    case 4:
      return DemoRgb(110, 60, 170);
    case 6:
      return DemoRgb(30, 150, 160);
    case 7:
      return DemoRgb(200, 110, 30);
    case 8:
      return DemoRgb(96, 96, 96);
    case 128:
      return DemoRgb(200, 60, 120);
    case 129:
      return DemoRgb(230, 140, 180);
    case 130:
      return DemoRgb(160, 40, 160);
    case 132:
      return DemoRgb(100, 170, 230);
    case 133:
      return DemoRgb(170, 200, 60);
    case 134:
      return DemoRgb(120, 40, 90);
    default:
      return 0;
  }
}

int32_t DemoBarButtonX(int32_t K) {
  return 40 + 50 * ((K - 1) % 14);
}

int32_t DemoBarButtonY(int32_t K) {
  return 270 + 50 * ((K - 1) / 14);
}

const std::string& DemoNpcTalk() {
  static const std::string talk =
      GBK("客官好！这里是演示世界。点地面行走，在下方输入框里聊天，右边的按钮打开人物和物品。");
  return talk;
}

void WriteGameWindowPictures(const std::string& DataDir, const GlyphStamp* L) {
  ArchiveWriter archive;
  auto add = [&](const std::string& name, const std::string& entry) { archive.Add(name, entry); };
  const uint16_t gold = DemoRgb(250, 210, 90), edge = DemoRgb(240, 220, 160);
  const uint16_t wood = DemoRgb(92, 64, 40), darkWood = DemoRgb(64, 44, 28), button = DemoRgb(140, 98, 52),
                 buttonLight = DemoRgb(176, 130, 70);

  // The system buttons on the right: strips of nine frames (normal,
  // highlight, pressed, six hover steps), both display types.
  static const char* const kSysLabels[5] = {"武功", "人物", "物品", "指令", "系统"};
  for (int k = 0; k < 5; ++k) {
    const int32_t h = k == 4 ? 65 : 61;
    const std::string strip =
        DemoButtonStrip(L, 44, h, 9, button, buttonLight, platform::Utf8ToGbk(kSysLabels[k]), true);
    add("yu0" + std::to_string(31 + k), strip);
    add("yu0" + std::to_string(36 + k), strip);
  }
  add("yu013", DemoButtonStrip(L, 24, 24, 9, button, buttonLight, ""));
  add("yu012", SolidMenuPic(24, 24, darkWood));

  // The control bar (its top at 600; pictures placed from 426 down): the
  // status panel on the left, the bar's background, the clock, gauges and
  // small buttons.
  add("yu010", DemoPic(162, 66, darkWood).Border(0, 0, 162, 66, edge).Entry());
  add("yu009", DemoPic(162, 108, wood).Border(0, 0, 162, 108, edge).Entry());
  static const uint16_t kIcons[7] = {DemoRgb(200, 60, 60),  DemoRgb(60, 160, 220), DemoRgb(80, 180, 80),
                                     DemoRgb(220, 200, 60), DemoRgb(170, 90, 200), DemoRgb(230, 130, 50),
                                     DemoRgb(120, 120, 120)};
  for (int i = 0; i < 7; ++i)
    add("yu04" + std::to_string(i + 1), DemoPic(20, 20, kIcons[i]).Border(0, 0, 20, 20, edge).Entry());
  add("yu022", DemoPic(148, 19, DemoRgb(30, 20, 12)).Border(0, 0, 148, 19, edge).Entry());
  add("yu023", DemoPic(37, 24, DemoRgb(30, 20, 12)).Border(0, 0, 37, 24, edge).Entry());
  static const uint16_t kGauges[4] = {DemoRgb(210, 40, 40), DemoRgb(50, 110, 230), DemoRgb(60, 190, 80),
                                      DemoRgb(230, 200, 50)};
  static const char* const kLong[4] = {"yu016", "yu017", "yu014", "yu015"};
  static const char* const kShort[4] = {"yu020", "yu021", "yu018", "yu019"};
  for (int i = 0; i < 4; ++i) {
    add(kLong[i], SolidMenuPic(136, 15, kGauges[i]));
    add(kShort[i], SolidMenuPic(31, 18, kGauges[i]));
  }
  add("yu002", DemoPic(638, 31, darkWood).Box(0, 0, 638, 2, edge).Entry());
  add("yu003", DemoPic(638, 86, wood).Entry());
  add("yu001", DemoPic(638, 22, darkWood).Entry());
  add("yu008", DemoPic(252, 44, darkWood).Border(0, 0, 252, 44, edge).Label(L, 10, 14, GBK("苍岚时辰"), gold).Entry());
  struct BarButtonPic {
    const char* name;
    int32_t w, h;
  };
  for (const BarButtonPic& b : {BarButtonPic{"yu011", 19, 19},
                                {"yu004", 31, 21},
                                {"yu007", 19, 19},
                                {"yu006", 19, 18},
                                {"yu026", 18, 18},
                                {"yu024", 18, 17},
                                {"yu025", 18, 17},
                                {"yu027", 11, 13},
                                {"yu028", 11, 13}})
    add(b.name, DemoButtonStrip(L, b.w, b.h, 3, button, buttonLight, ""));

  // The system menu: its background, ten two-frame buttons of each display
  // type and the close button. The pictures name the action the menu binds
  // to each (traditional "sys002".."sys011", simplified "add031s".."add040s").
  static const char* const kMenuLabels[10] = {"上线时间", "清除对话", "帮助说明", "荧幕对话", "频道设定",
                                              "音效开关", "修改密码", "离开游戏", "音乐开关", "特殊设定"};
  add("sys001", DemoPic(523, 458, darkWood).Border(0, 0, 523, 458, edge).Label(L, 230, 20, GBK("系统"), gold).Entry());
  for (int k = 2; k <= 11; ++k) {
    const std::string strip =
        DemoButtonStrip(L, 140, 30, 2, button, buttonLight, platform::Utf8ToGbk(kMenuLabels[k - 2]));
    add(std::string(k < 10 ? "sys00" : "sys0") + std::to_string(k), strip);
    add("add0" + std::to_string(29 + k) + "s", strip);
  }
  add("cls002", DemoButtonStrip(L, 16, 16, 2, DemoRgb(200, 40, 40), DemoRgb(240, 80, 80), ""));
  // The chat log's column: its track, thumb, scroll arrows and the light
  // mode and clear buttons (the log writes the clear button's "c" on it).
  add("scr004", DemoPic(10, 296, darkWood).Border(0, 0, 10, 296, edge).Entry());
  add("scr005", DemoButtonStrip(L, 10, 10, 1, buttonLight, edge, ""));
  add("scr007", DemoButtonStrip(L, 12, 12, 2, button, buttonLight, ""));
  add("scr008", DemoButtonStrip(L, 12, 12, 2, button, buttonLight, ""));
  add("scr009", DemoButtonStrip(L, 12, 12, 2, DemoRgb(220, 200, 160), edge, ""));
  // The scroll arrows and thumb of the lists (the shop's grids, the
  // command panel).
  add("scr001", DemoButtonStrip(L, 18, 20, 2, button, buttonLight, "^"));
  add("scr002", DemoButtonStrip(L, 18, 20, 2, button, buttonLight, "v"));
  add("scr003", DemoButtonStrip(L, 18, 20, 1, buttonLight, edge, ""));
  // The shared OK/Cancel dialog.
  add("add009", DemoPic(194, 133, kPaper).Border(0, 0, 194, 133, kPaperFrame).Entry());
  add("yes002", DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("取消")));
  // The shared grounds of the small windows. "ash002" (the score window
  // 积分兑奖, the questions and choices of the events, the text prompts) and
  // "ash004" (特殊设定, the contest and history lists, the game boards'
  // menus) carry near-black, red and blue texts: paper. "add011" (练习武功,
  // the off-line study, the prison list, the note colours) carries white,
  // yellow, cyan and green ones: dark wood.
  add("ash002", DemoPic(254, 240, kPaper).Border(0, 0, 254, 240, kPaperFrame).Entry());
  add("ash004", DemoPic(300, 400, kPaper).Border(0, 0, 300, 400, kPaperFrame).Entry());
  add("add011", DemoPic(290, 300, darkWood).Border(0, 0, 290, 300, edge).Entry());
  // The housing dialogs: the offer's background and the answer buttons.
  add("add001", DemoPic(194, 133, kPaper).Border(0, 0, 194, 133, kPaperFrame).Entry());
  for (const char* name : {"flw002s", "flw002"})
    add(name, DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("确定")));
  for (const char* name : {"flw003s", "flw003"})
    add(name, DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("取消")));
  // The selling stall's buyer view: its background, buy and cancel.
  add("home12", DemoPic(629, 417, darkWood).Border(0, 0, 629, 417, edge).Entry());
  add("pad015", DemoButtonStrip(L, 76, 30, 2, button, buttonLight, GBK("购买")));
  add("pad016", DemoButtonStrip(L, 76, 30, 2, button, buttonLight, GBK("取消")));
  // The sect rule window's OK and its punishment-table buttons.
  add("yes001", DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("确定")));
  for (const char* name : {"myteam09", "myteam10"})
    add(name, DemoButtonStrip(L, 148, 28, 2, button, buttonLight, GBK("处罚")));

  // The talk window, the character sheet and the item window.
  add("tlk002",
      DemoPic(591, 339, DemoRgb(36, 30, 48)).Border(0, 0, 591, 339, edge).Border(4, 4, 583, 331, gold).Entry());
  add("arr202", DemoButtonStrip(L, 36, 20, 3, button, buttonLight, ">>"));
  add("arr201", DemoButtonStrip(L, 36, 20, 3, button, buttonLight, "<<"));
  add("inf007",
      DemoPic(523, 458, darkWood).Border(0, 0, 523, 458, edge).Label(L, 220, 70, GBK("人物属性"), gold).Entry());
  // The item window of each layout: its sun stats (日攻, 日防: pure blue)
  // stand on paper at x 82, under the bag (frm004, the bag without the pouch)
  // or above it (Nfrm004, with the pouch, whose title goes higher).
  add("frm004", DemoPic(523, 458, darkWood)
                    .Border(0, 0, 523, 458, edge)
                    .Label(L, 235, 70, GBK("物品"), gold)
                    .Box(76, 334, 75, 52, kPaper)
                    .Border(76, 334, 75, 52, kPaperFrame)
                    .Entry());
  add("Nfrm004", DemoPic(523, 458, darkWood)
                     .Border(0, 0, 523, 458, edge)
                     .Label(L, 235, 44, GBK("物品"), gold)
                     .Box(76, 71, 75, 52, kPaper)
                     .Border(76, 71, 75, 52, kPaperFrame)
                     .Entry());
  for (int i = 1; i <= 4; ++i)
    add("tab00" + std::to_string(i) + "s",
        DemoButtonStrip(L, 56, 20, 2, button, buttonLight, GBK("包") + std::to_string(i)));
  // The player trade window and its buttons, in both picture sets.
  // The bag's 5 x 4 cells on the left, each side's 2 x 6 offer on the right.
  DemoPic tradePic(549, 433, darkWood);
  tradePic.Border(0, 0, 549, 433, edge).Label(L, 250, 40, GBK("交易"), gold);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) tradePic.Border(55 + 40 * c, 133 + 40 * r, 38, 38, DemoRgb(120, 96, 60));
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      tradePic.Border(294 + 40 * c, 78 + 40 * r, 38, 38, DemoRgb(120, 96, 60));
      tradePic.Border(403 + 40 * c, 78 + 40 * r, 38, 38, DemoRgb(120, 96, 60));
    }
  const std::string trade = tradePic.Entry();
  add("frm005s", trade);
  add("frm005", trade);
  // The number box: its frame leaves the left edge open, where the window
  // writes the amount one pixel in.
  add("NumBx", DemoPic(100, 20, kDemoNumberField)
                   .Box(0, 0, 100, 1, edge)
                   .Box(0, 19, 100, 1, edge)
                   .Box(99, 0, 1, 20, edge)
                   .Entry());
  add("saf001", DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("确定")));
  add("saf002", DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("取消")));
  for (const char* name : {"sil001s", "sil001"})
    add(name, DemoButtonStrip(L, 38, 23, 2, button, buttonLight, GBK("钱")));
  for (const char* name : {"TrainP_s", "TrainP"})
    add(name, DemoButtonStrip(L, 76, 23, 2, button, buttonLight, GBK("点数")));
  for (const char* name : {"Pell_Coins", "Pell_Coin"})
    add(name, DemoButtonStrip(L, 76, 23, 2, button, buttonLight, GBK("娱乐币")));
  for (int i = 1; i <= 4; ++i)
    add("tab00" + std::to_string(i), DemoButtonStrip(L, 56, 20, 2, button, buttonLight, GBK("包") + std::to_string(i)));
  // The NPC shop window and its buttons.
  // The cells sit at fixed places: the bag's and the goods' 5 x 4 grids,
  // the buy list's 2 x 6, the money under the bag.
  DemoPic shopPic(737, 408, darkWood);
  shopPic.Border(0, 0, 737, 408, edge).Label(L, 330, 20, GBK("商店"), gold);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      shopPic.Border(71 + 40 * c, 127 + 40 * r, 38, 38, DemoRgb(120, 96, 60));
      shopPic.Border(319 + 40 * c, 127 + 40 * r, 38, 38, DemoRgb(120, 96, 60));
    }
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) shopPic.Border(571 + 40 * c, 70 + 40 * r, 38, 38, DemoRgb(120, 96, 60));
  shopPic.Label(L, 72, 106, GBK("背包"), gold).Label(L, 320, 106, GBK("货物"), gold);
  shopPic.Label(L, 286, 74, GBK("合计"), gold).Label(L, 100, 324, GBK("银两"), gold);
  shopPic.Box(154, 322, 100, 20, DemoRgb(24, 20, 16)).Box(343, 72, 100, 20, DemoRgb(24, 20, 16));
  const std::string shop = shopPic.Entry();
  add("buy001s", shop);
  add("buy001", shop);
  add("Buy002", DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("确定")));
  add("Buy003", DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("清除")));
  for (const char* name : {"Buy004s", "Buy004"})
    add(name, DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("买")));
  for (const char* name : {"Buy005s", "Buy005"})
    add(name, DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("卖")));
  // The item tooltip's background (the large item picture sits at (28, 28),
  // the description from (159, 34), the text lines below).
  add("add014", DemoPic(316, 288, DemoRgb(28, 24, 36))
                    .Border(0, 0, 316, 288, edge)
                    .Border(26, 26, 124, 124, gold)
                    .Border(155, 30, 140, 120, DemoRgb(90, 80, 60))
                    .Entry());
  AddCommandPanelPictures(archive, L);
  AddSkillWindowPictures(archive, L);
  AddGameHallPictures(archive, L);
  AddHousePictures(archive, L);
  AddCommandBarPictures(archive, L);
  const fs::path file = fs::path(DataDir) / "pic" / "menu3.mrg";
  WriteDemoFile(file, archive.Build());
}

void WriteDemoLook(const DemoInstallation& Demo, const std::string& FontDir) {
  const fs::path fonts = fs::path(Demo.DataDir) / "font";
  if (!FontDir.empty()) {
    for (const char* name : {"tatpc1.jpc", "tatpc2.jpc", "tatpc1.twn", "tatpc2.twn"}) {
      std::error_code ec;
      fs::copy_file(fs::path(FontDir) / name, fonts / name, fs::copy_options::overwrite_existing, ec);
    }
  }
  // Glyph files of the test builder have numbered bitmaps, not letters:
  // labels only come from a font's glyphs.
  std::optional<GlyphStamp> stamp;
  if (!FontDir.empty()) stamp = GlyphStamp::Load((fonts / "tatpc1.jpc").string());
  const GlyphStamp* labels = stamp ? &*stamp : nullptr;
  if (labels) WriteDemoIntro(Demo.DataDir, *labels);
  WriteDemoPortraits(Demo.DataDir);
  WriteLoginStagePictures(Demo.DataDir, labels);
  WriteGameWindowPictures(Demo.DataDir, labels);
  WriteFigures(Demo.DataDir);
  WriteDemoNpc(Demo.DataDir);
  WriteDemoItems(Demo.DataDir, labels);
  WriteDemoGoBoard(Demo.DataDir, labels);
  WriteDemoHomeAndBattleGround(Demo.DataDir);
  WriteDemoFightPictures(Demo.DataDir);
}

void WriteDemoWardrobe(const DemoInstallation& Demo) {
  WriteFigures(Demo.DataDir, true);
  WriteDemoItems(Demo.DataDir, nullptr, true);
  // Light masks of the four aura kinds, two variants each: round glows of
  // brightness factors up to 96 (kind 1) to 192 (kind 4).
  ArchiveWriter masks;
  for (int32_t kind = 1; kind <= 4; ++kind)
    for (int32_t variant = 0; variant < 2; ++variant) {
      const int32_t side = 120 + 20 * kind, r = side / 2;
      std::vector<uint16_t> glow(static_cast<size_t>(side) * side, 0);
      for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
          const int32_t d2 = (x - r) * (x - r) + (y - r) * (y - r);
          if (d2 < r * r)
            glow[static_cast<size_t>(y) * side + x] =
                static_cast<uint16_t>((64 + 32 * kind - variant * 8) * (r * r - d2) / (r * r));
        }
      masks.Add("mask" + std::to_string(2 * kind - 2 + variant), Pic16Entry(side, side, glow));
    }
  WriteDemoFile(fs::path(Demo.DataDir) / "pic" / "mask.mrg", masks.Build());
}

}  // namespace vdtest
