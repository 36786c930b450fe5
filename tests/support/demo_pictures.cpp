#include "support/demo_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/code_page.h"
#include "platform/files.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/demo_pic.h"
#include "support/demo_world.h"
#include "support/event_pack_writer.h"
#include "support/glyph_stamp.h"
#include "support/login_replies.h"
#include "support/menu_pic_writer.h"
#include "support/object_list_writer.h"
#include "support/sprite_writer.h"
#include "support/text_table_writer.h"

namespace vdtest {

namespace {

namespace fs = std::filesystem;

// Folders already there are reused whatever their case, as the client finds them.
void WriteDemoFile(const fs::path& given, const std::string& bytes) {
  const fs::path path(platform::ResolvePath(given.string()));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
  palette[5] = DemoRgb(60, 40, 30);     // legs
  palette[6] = DemoRgb(255, 255, 200);  // facing dot
  // Direction codes: 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5
  // down-right, 6 right, 7 up-right.
  static constexpr int kDotX[8] = {15, 8, 5, 8, 15, 22, 25, 22};
  static constexpr int kDotY[8] = {4, 6, 10, 14, 16, 14, 10, 6};
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d) {
    for (int f = 0; f < framesPerDirection; ++f) {
      SpriteFrame fr;
      fr.width = kW;
      fr.height = kH;
      fr.dx = -static_cast<int16_t>(kW / 2);
      fr.dy = static_cast<int16_t>(lift - kH);
      fr.pixels.assign(size_t{kW} * kH, 0);
      auto put = [&](int x, int y, uint8_t i) {
        if (x >= 0 && x < kW && y >= 0 && y < kH) fr.pixels[static_cast<size_t>(y) * kW + x] = i;
      };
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

void WriteFigures(const std::string& dataDir) {
  const fs::path data(dataDir);
  // Figure 1 (men: the own character and Bob) and 128 (women: Ann):
  // standing (7) and walking (1); the drawing code lifts them 56 rows.
  const std::string man = PersonSet(DemoRgb(40, 90, 200), DemoRgb(30, 20, 10), 8, 56);
  const std::string woman = PersonSet(DemoRgb(200, 60, 120), DemoRgb(90, 40, 20), 8, 56);
  WriteDemoFile(data / "role" / "boy01.mrg",
                ArchiveWriter().Add("role\\m10000.cp1", man).Add("role\\m10000.cp7", man).Build());
  WriteDemoFile(data / "role" / "girl.mrg",
                ArchiveWriter().Add("role\\g10000.cp1", woman).Add("role\\g10000.cp7", woman).Build());
  // The NPC's figure: walking ("w") and standing ("s") sets, lifted 52 rows.
  const std::string npc = PersonSet(DemoRgb(220, 170, 40), DemoRgb(200, 200, 200), 8, 52);
  const std::string id = std::to_string(kDemoNpcFigure);
  WriteDemoFile(data / "role" / "NPC.mrg",
                ArchiveWriter().Add("role\\" + id + "w.cp", npc).Add("role\\" + id + "s.cp", npc).Build());
  // The compositor starts only with these palette files; the sets carry
  // their own colours.
  for (const char* pal : {"girl.pal", "boy01.pal", "boy02.pal"}) WriteDemoFile(data / "role" / pal, "");
}

// The NPC of map 1000, its click event (a talk of one page) and the text.
void WriteDemoNpc(const std::string& dataDir) {
  const fs::path data(dataDir);
  NpcRecord r = MakeNpc(kDemoNpcKind, DemoNpcName());
  r.TalkValue = kDemoNpcFigure;
  WriteDemoFile(data / "dat" / "Npc3.Dat", NpcFile({MakeNpc(1, "demo"), r}));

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
  EventPackWriter events;
  events.Event(1, {}, {0});
  events.Effect(EffTexts(1, {static_cast<int32_t>(kDemoNpcTextId), -1}));
  const std::string list = objects.Build(), pack = events.Build();
  WriteDemoFile(data / "pic" / "NpcMrg2.Mrg", ArchiveWriter().Add("1000", list).Add("1001", list).Build());
  WriteDemoFile(data / "pic" / "EvtMrg2.Mrg", ArchiveWriter().Add("1000", pack).Add("1001", pack).Build());
  WriteDemoFile(data / "pic" / "TextMrg.mrg",
                ArchiveWriter().Add("Text", TextTableWriter().Add(kDemoNpcTextId, DemoNpcTalk()).Build()).Build());
}

// The bag's items: their table records (beside the table's first item) and
// their icons, a framed block of the item's colour with its last character.
void WriteDemoItems(const std::string& dataDir, const GlyphStamp* L) {
  const fs::path data(dataDir);
  std::vector<Item3Record> records = {MakeItem(1, "demo")};
  ArchiveWriter icons;
  for (const DemoBagItem& item : DemoBagItems()) {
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
  }
  WriteDemoFile(data / "dat" / "Item3.dat", ItemFile(records));
  WriteDemoFile(data / "pic" / "items.mrg", icons.Build());
}

}  // namespace

const std::string& DemoNpcName() {
  static const std::string name = GBK("茶馆掌柜");
  return name;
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
  // The shared OK/Cancel dialog.
  add("add009", DemoPic(194, 133, darkWood).Border(0, 0, 194, 133, edge).Entry());
  add("yes002", DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("确定")));
  // The housing dialogs: the offer's background and the answer buttons.
  add("add001", DemoPic(194, 133, darkWood).Border(0, 0, 194, 133, edge).Entry());
  for (const char* name : {"flw002s", "flw002"}) add(name, DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("确定")));
  for (const char* name : {"flw003s", "flw003"}) add(name, DemoButtonStrip(L, 48, 20, 2, button, buttonLight, GBK("取消")));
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
  const std::string items =
      DemoPic(523, 458, darkWood).Border(0, 0, 523, 458, edge).Label(L, 235, 70, GBK("物品"), gold).Entry();
  add("frm004", items);
  add("Nfrm004", items);
  for (int i = 1; i <= 4; ++i)
    add("tab00" + std::to_string(i) + "s",
        DemoButtonStrip(L, 56, 20, 2, button, buttonLight, GBK("包") + std::to_string(i)));
  // The player trade window and its buttons, in both picture sets.
  const std::string trade =
      DemoPic(549, 433, darkWood).Border(0, 0, 549, 433, edge).Label(L, 250, 40, GBK("交易"), gold).Entry();
  add("frm005s", trade);
  add("frm005", trade);
  add("NumBx", DemoPic(100, 20, DemoRgb(24, 20, 16)).Border(0, 0, 100, 20, edge).Entry());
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
  const std::string shop =
      DemoPic(737, 408, darkWood).Border(0, 0, 737, 408, edge).Label(L, 330, 20, GBK("商店"), gold).Entry();
  add("buy001s", shop);
  add("buy001", shop);
  add("Buy002", DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("确定")));
  add("Buy003", DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("清除")));
  for (const char* name : {"Buy004s", "Buy004"})
    add(name, DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("买")));
  for (const char* name : {"Buy005s", "Buy005"})
    add(name, DemoButtonStrip(L, 56, 30, 2, button, buttonLight, GBK("卖")));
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
  WriteLoginStagePictures(Demo.DataDir, labels);
  WriteGameWindowPictures(Demo.DataDir, labels);
  WriteFigures(Demo.DataDir);
  WriteDemoNpc(Demo.DataDir);
  WriteDemoItems(Demo.DataDir, labels);
}

}  // namespace vdtest
