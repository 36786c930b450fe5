#include "support/login_replies.h"

#include <filesystem>
#include <fstream>

#include "platform/code_page.h"
#include "support/archive_writer.h"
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

// The login form's picture with its captions, and its three buttons (two
// frames each) with theirs; the other pictures plain.
std::string LabelledLoginPicture(const LoginStagePicture& p, const GlyphStamp& labels) {
  const std::string_view name = p.traditional;
  std::vector<uint16_t> px(static_cast<size_t>(p.width) * p.height, 0x39E7);
  auto frame = [&](int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) {
    for (int32_t i = x; i < x + w; ++i)
      px[static_cast<size_t>(y) * p.width + i] = px[static_cast<size_t>(y + h - 1) * p.width + i] = c;
    for (int32_t j = y; j < y + h; ++j)
      px[static_cast<size_t>(j) * p.width + x] = px[static_cast<size_t>(j) * p.width + x + w - 1] = c;
  };
  constexpr uint16_t kGold = 0xFEA0, kWhite = 0xFFFF, kEdge = 0xEF14;
  if (name == "log010") {
    frame(0, 0, p.width, p.height, kEdge);
    labels.Draw(px, p.width, p.height, 200, 36, GBK("欢迎来到苍岚  演示世界"), kGold);
    labels.Draw(px, p.width, p.height, 200, 97, GBK("账号"), kWhite);
    labels.Draw(px, p.width, p.height, 200, 157, GBK("密码"), kWhite);
    // The boxes the editors write in.
    frame(270, 90, 138, 30, kEdge);
    frame(270, 150, 138, 30, kEdge);
  } else if (name == "log011" || name == "log012" || name == "log013") {
    std::string caption = GBK("离开");
    if (name == "log011") caption = GBK("确定");
    if (name == "log012") caption = GBK("重填");
    for (int32_t k = 0; k < 2; ++k) {
      frame(48 * k, 0, 48, p.height, kEdge);
      labels.Draw(px, p.width, p.height, 48 * k + 8, 2, caption, kWhite);
    }
  }
  return MenuPicEntry(p.width, p.height, px);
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
  ArchiveWriter archive;
  for (const LoginStagePicture& p : LoginStagePictures()) {
    const std::string entry = Labels ? LabelledLoginPicture(p, *Labels) : SolidMenuPic(p.width, p.height, 0x39E7);
    archive.Add(p.simplified, entry);
    if (std::string_view(p.simplified) != p.traditional) archive.Add(p.traditional, entry);
  }
  const std::filesystem::path file = std::filesystem::path(dataDir) / "pic" / "menu2.mrg";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << archive.Build();
}

}  // namespace vdtest
