#include "support/login_replies.h"

#include <filesystem>
#include <fstream>

#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/demo_pic.h"
#include "support/glyph_stamp.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

std::string WithLength(std::string_view text) {
  return std::string(1, static_cast<char>(text.size())) + std::string(text);
}

std::string SevenBytesOf(const std::array<uint8_t, 7>& values) {
  return std::string(values.begin(), values.end());
}

constexpr uint16_t kLoginGrey = 0x39E7, kLoginGold = 0xFEA0, kLoginWhite = 0xFFFF, kLoginEdge = 0xEF14;
constexpr uint16_t kParchment = DemoRgb(236, 224, 190), kInk = DemoRgb(90, 56, 24), kBrown = DemoRgb(140, 98, 52),
                   kLightBrown = DemoRgb(176, 130, 70);
// The new-character form's ground.
constexpr uint16_t kFormGround = DemoRgb(52, 44, 40);

// The new-character form's background: the field and attribute labels, the
// boxes the editors write in and the panels of the looks and the figure, at
// the places the form puts its controls.
std::string NewCharacterBackground(const GlyphStamp* L, int32_t W, int32_t H) {
  DemoPic p(W, H, kFormGround);
  p.Border(0, 0, W, H, kLoginEdge).Border(3, 3, W - 6, H - 6, kLoginGold);
  p.Centred(L, 0, W, 30, GBK("创建新角色"), kLoginGold);
  p.Label(L, 120, 87, GBK("姓名"), kLoginWhite).Border(175, 83, 154, 24, kLoginEdge);
  p.Label(L, 120, 121, GBK("外号"), kLoginWhite).Border(175, 117, 154, 24, kLoginEdge);
  // The form writes its numbers in a dark colour: they stand on light fields.
  auto field = [&p](int32_t x, int32_t y, int32_t w) { p.Box(x, y, w, 21, kParchment).Border(x, y, w, 21, kInk); };
  p.Label(L, 120, 158, GBK("生日"), kLoginWhite).Label(L, 212, 158, GBK("月"), kLoginWhite);
  p.Label(L, 331, 158, GBK("日"), kLoginWhite);
  field(155, 155, 34);
  field(274, 155, 34);
  // The seven attributes: value column at 188, plus at 234, minus at 265.
  static const char* const kAttributes[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
  for (int32_t i = 0; i < 7; ++i) {
    p.Label(L, 120, 190 + 34 * i, platform::Utf8ToGbk(kAttributes[i]), kLoginWhite);
    field(184, 187 + 34 * i, 44);
  }
  p.Label(L, 120, 428, GBK("剩余点数"), kLoginGold);
  field(190, 425, 38);
  // The portrait above the face selector, the figure preview on the right.
  p.Border(311, 194, 128, 128, kLoginEdge).Label(L, 313, 325, GBK("脸型"), kLoginWhite);
  // 性别 between the two gender buttons (313 and 400, 40 wide, from row 378),
  // clear of the face selector above them.
  p.Label(L, 361, 390, GBK("性别"), kLoginWhite);
  p.Border(470, 190, 140, 160, kLoginEdge).Label(L, 474, 356, GBK("体型"), kLoginWhite);
  return p.Entry();
}

// The arrow buttons of the looks (two frames of 20 x 18): the face
// selector's buttons show 18 rows, the figure's forward button 16, so the
// face of the button fills the upper 16 and the two rows below it are the
// form's ground.
std::string LookArrowStrip(const GlyphStamp* L, const std::string& Label) {
  DemoPic p(40, 18, kFormGround);
  for (int32_t k = 0; k < 2; ++k) {
    p.Box(20 * k, 0, 20, 16, kBrown);
    if (k > 0) p.Box(20 * k + 2, 2, 16, 12, kLightBrown);
    p.Border(20 * k, 0, 20, 16, DemoRgb(240, 220, 160));
    p.Label(L, 20 * k + (20 - GlyphStamp::Width(Label)) / 2, 0, Label, DemoRgb(255, 255, 255));
  }
  return p.Entry();
}

// The start-place map: a field with the four places ringed and named.
std::string StartPlaceMap(const GlyphStamp* L, int32_t W, int32_t H) {
  DemoPic p(W, H, DemoRgb(70, 110, 60));
  p.Border(0, 0, W, H, kLoginEdge).Centred(L, 0, W, 280, GBK("请点选出生地"), kLoginGold);
  struct Place {
    int32_t x, y, r;
    const char* name;
  };
  for (const Place& c : {Place{125, 121, 30, "北村"}, Place{120, 522, 30, "南村"}, Place{742, 87, 50, "东城"},
                         Place{747, 457, 50, "港口"}})
    p.Ring(c.x, c.y, c.r, kLoginEdge).Centred(L, c.x - 40, 80, c.y - 8, platform::Utf8ToGbk(c.name), kLoginWhite);
  return p.Entry();
}

// The login stage's pictures; without a stamp the labels are left out and
// the frames stay.
std::string LoginStageEntry(const LoginStagePicture& p, const GlyphStamp* L) {
  const std::string_view name = p.traditional;
  const int32_t w = p.width, h = p.height;
  auto strip = [&](int32_t frames, const std::string& label) {
    return DemoButtonStrip(L, w / frames, h, frames, kBrown, kLightBrown, label);
  };
  if (name == "log010") {
    return DemoPic(w, h, kLoginGrey)
        .Border(0, 0, w, h, kLoginEdge)
        .Label(L, 200, 36, GBK("欢迎来到苍岚  演示世界"), kLoginGold)
        .Label(L, 200, 97, GBK("账号"), kLoginWhite)
        .Label(L, 200, 157, GBK("密码"), kLoginWhite)
        .Border(270, 90, 138, 30, kLoginEdge)  // the boxes the editors write in
        .Border(270, 150, 138, 30, kLoginEdge)
        .Entry();
  }
  if (name == "log011") return strip(2, GBK("确定"));
  if (name == "log012") return strip(2, GBK("重填"));
  if (name == "log013") return strip(2, GBK("离开"));
  // The shared message box: a light page with a double frame, a place for
  // the OK button that the form puts at (64, 98).
  if (name == "add004")
    return DemoPic(w, h, kParchment).Border(0, 0, w, h, kInk).Border(3, 3, w - 6, h - 6, kBrown).Entry();
  if (name == "yes001") return strip(2, GBK("确定"));
  if (name == "frm016") return NewCharacterBackground(L, w, h);
  if (name == "map006") return StartPlaceMap(L, w, h);
  if (name == "new005") return strip(3, "+");
  if (name == "new006") return strip(3, "-");
  if (name == "new007") return LookArrowStrip(L, "<");
  if (name == "new008") return LookArrowStrip(L, ">");
  if (name == "new009") return DemoPic(w, h, kLightBrown).Border(0, 0, w, h, kLoginEdge).Entry();
  if (name == "new010") return strip(2, "v");
  if (name == "add021") return strip(2, GBK("男"));
  if (name == "add022") return strip(2, GBK("女"));
  if (name == "add023") return strip(2, GBK("重掷"));
  if (name == "add024") return strip(2, GBK("创建角色"));
  if (name == "new011" || name == "new012") return DemoPic(w, h, kParchment).Border(0, 0, w, h, kInk).Entry();
  if (name == "crt007") return SolidMenuPic(w, h, kLoginWhite);
  return SolidMenuPic(w, h, kLoginGrey);
}

}  // namespace

std::string LoginForCreation(std::string_view marker, const std::array<uint8_t, 7>& values, int32_t ownId,
                             std::optional<uint8_t> serverKind) {
  std::string out = WithLength(marker);
  out += WithLength("unused");
  out += SevenBytesOf(values);
  out += PayloadBuilder().Int(ownId).Bytes();
  out.push_back('\x00');  // not read
  if (serverKind) out.push_back(static_cast<char>(*serverKind));
  return out;
}

std::string LoginForEntry(std::string_view nameOrMarker, const std::string& loginText,
                          const std::array<uint8_t, 7>& bytes, int32_t ownId, std::optional<uint8_t> serverKind) {
  std::string out = WithLength(nameOrMarker);
  out += WithLength(loginText);
  out += SevenBytesOf(bytes);
  out += PayloadBuilder().Int(ownId).Bytes();
  if (serverKind) {
    out.push_back(static_cast<char>(*serverKind));
    out.push_back('\x00');
  }
  return out;
}

std::string AcceptedLogin(const std::string& seed, const std::string& rest) {
  return std::string(1, '\x01') + seed + rest;
}

std::string RefusedLogin(uint8_t reason) {
  return std::string{'\x00', static_cast<char>(reason)};
}

const std::vector<LoginStagePicture>& LoginStagePictures() {
  static const std::vector<LoginStagePicture> pictures = {
      {"log010s", "log010", 591, 284},
      {"log011s", "log011", 96, 20},
      {"log012s", "log012", 96, 20},
      {"log013s", "log013", 96, 20},
      {"xchgpss", "xchgps", 591, 588},
      {"pserrs", "pserr", 400, 110},
      {"dpserrs", "dpserr", 400, 110},
      {"psscopes", "psscope", 400, 110},
      {"dpsscops", "dpsscope", 400, 110},
      {"crt007", "crt007", 2, 24},
      {"map006s", "map006", 800, 600},
      {"map007", "map007", 126, 86},
      {"map008", "map008", 62, 42},
      {"map009", "map009", 68, 40},
      {"home18", "home18", 124, 58},
      {"frm016s", "frm016", 707, 579},
      {"new005", "new005", 45, 15},
      {"new006", "new006", 45, 15},
      {"new007", "new007", 40, 18},
      {"new008", "new008", 40, 18},
      {"new009", "new009", 24, 20},
      {"new010", "new010", 36, 20},
      {"new001s", "add021", 80, 40},
      {"new002s", "add022", 80, 40},
      {"new003s", "add023", 104, 28},
      {"new004s", "add024", 160, 28},
      {"new011", "new011", 40, 220},
      {"new012", "new012", 130, 150},
      // The shared message box tells the refusals of the login stage.
      {"add004", "add004", 196, 144},
      {"yes001", "yes001", 96, 20},
  };
  return pictures;
}

void WriteLoginStagePictures(const std::string& dataDir, const GlyphStamp* Labels) {
  auto build = [Labels] {
    ArchiveWriter archive;
    for (const LoginStagePicture& p : LoginStagePictures()) {
      const std::string entry = LoginStageEntry(p, Labels);
      archive.Add(p.simplified, entry);
      if (std::string_view(p.simplified) != p.traditional) archive.Add(p.traditional, entry);
    }
    return archive.Build();
  };
  const std::filesystem::path file = std::filesystem::path(dataDir) / "pic" / "menu2.mrg";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (Labels) {
    out << build();
    return;
  }
  // The unlabelled archive is the same for every test: built once per process.
  static const std::string unlabelled = build();
  out << unlabelled;
}

}  // namespace vdtest
