// Alt+P: the composed frame saved as a 24-bit bitmap with the date and the
// server written into it, and the server name lookup of server.ini. The
// file name and folder are built only from our fixed parts and numbers.
#include <algorithm>
#include <cstdio>

#include "base/data_root.h"
#include "features/growth/ph_camera.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/host.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/input_world.h"
#include "ui/menu_handler.h"
#include "ui/widget_colours.h"

namespace {

constexpr int32_t kShotWidth = 800, kShotHeight = 600;
constexpr int32_t kFirstNumber = 10001, kLastNumber = 99999;
using widget_colour::kBlue;
constexpr int32_t kBattleKindCamp = 6;

void Put16(std::string& S, uint32_t V) {
  S.push_back(static_cast<char>(V & 0xFF));
  S.push_back(static_cast<char>((V >> 8) & 0xFF));
}
void Put32(std::string& S, uint32_t V) {
  Put16(S, V & 0xFFFF);
  Put16(S, V >> 16);
}

// Bottom-up 24-bit rows; every colour byte's lowest bit carries the pixel's
// parity mark ((x + y) mod 2), so a saved picture can be told from an edited one.
std::string EncodeBitmap(const Tvr_PlainPic& Frame) {
  const uint32_t rowBytes = kShotWidth * 3;
  const uint32_t imageBytes = rowBytes * kShotHeight;
  std::string s = "BM";
  Put32(s, 54 + imageBytes);
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, kShotWidth);
  Put32(s, kShotHeight);
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);
  Put32(s, imageBytes);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  s.reserve(s.size() + imageBytes);
  for (int32_t y = kShotHeight - 1; y >= 0; --y)
    for (int32_t x = 0; x < kShotWidth; ++x) {
      uint16_t p = (y < Frame.Height && x < Frame.Width && Frame.Pixels) ? Frame.PixelAt(x, y) : 0;
      uint8_t r = static_cast<uint8_t>(((p >> 11) & 0x1F) << 3);
      uint8_t g = static_cast<uint8_t>(((p >> 5) & 0x3F) << 2);
      uint8_t b = static_cast<uint8_t>((p & 0x1F) << 3);
      uint8_t mark = static_cast<uint8_t>((x + y) & 1);
      s.push_back(static_cast<char>((b & 0xFE) | mark));
      s.push_back(static_cast<char>((g & 0xFE) | mark));
      s.push_back(static_cast<char>((r & 0xFE) | mark));
    }
  return s;
}

}  // namespace

bool Tvr_MenuHandler::LookupServerName(const std::string& Address, std::string& Name) {
  std::string text;
  if (!platform::ReadFile(ProgramRoot + "server.ini", text)) return false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t star = line.find('*');
    std::string name = star == std::string::npos ? std::string() : line.substr(0, star);
    std::string rest = star == std::string::npos ? line : line.substr(star + 1);
    std::string address = rest.substr(0, rest.find('*'));
    if (address == Address) {
      Name = name;
      return true;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

std::string Tvr_MenuHandler::SaveScreenshot(const Tvr_PlainPic& Frame) {
  Tvr_InputWorld* w = World;
  bool second = w && w->SecondServer();
  std::string address = w ? w->ServerAddress() : std::string();
  std::string prefix = DataRoot + "bmp";
  const platform::LocalTime now = platform::Now();
  bool special = w && w->GameMaster() && StaffSets.F.Contains(w->OwnManId()) && w->InBattle() &&
                 w->BattleKind() == kBattleKindCamp;
  if (special) {
    // The folder's name is made of numbers only: the server part is 0 for the
    // second server and 1 for the others, never the text of server.ini.
    std::string folder = std::to_string(now.month) + "-" + std::to_string(now.day) + "-" +
                         std::to_string(second ? 0 : 1) + "-" + std::to_string(w->BattleNumber());
    platform::CreateDirectory(DataRoot + folder);
    prefix = DataRoot + folder + "\\" + folder + "_";
  }
  std::string path;
  for (int32_t n = kFirstNumber; n <= kLastNumber && path.empty(); ++n) {
    std::string candidate = prefix + std::to_string(n) + ".bmp";
    if (!platform::FileExists(candidate)) path = candidate;
  }
  if (path.empty()) return {};

  Tvr_PlainPic shot(kShotWidth, kShotHeight);
  std::fill(shot.Pixels, shot.Pixels + kShotWidth * kShotHeight, uint16_t{0});
  for (int32_t y = 0; y < std::min(Frame.Height, kShotHeight); ++y)
    for (int32_t x = 0; x < std::min(Frame.Width, kShotWidth); ++x) shot.Row(y)[x] = Frame.PixelAt(x, y);
  std::string dateText = w ? w->DateTimeText() : std::string();
  if (vr_Chinese) {
    vr_Chinese->DrawText16(0, 0, 0, kBlue, 0, kShotWidth, 16, dateText, shot, true);
    vr_Chinese->DrawText16(0, 16, 0, kBlue, 0, kShotWidth, 16, second ? std::string("ZAD_PKServer") : address, shot,
                           true);
  }
  if (!platform::WriteFileAtomic(path, EncodeBitmap(shot))) return {};
  // The companion writes the side record of the file it was made for.
  const bool battle = w && w->InBattle();
  if (!vr_PhCamera) {
    vr_PhCamera = new SIVO_PhCamera();
    vr_PhCamera->WriteSideFile(path, battle ? 2 : 1, platform::EncodeDateTime(now));
  }
  if (w) w->ScreenshotSaved(path, battle);
  return path;
}
