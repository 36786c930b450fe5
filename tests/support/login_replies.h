#pragma once
// The server side of the login stage: the payloads of the login reply that
// follow the session seed (the gateway's SendHandshake sends result and seed
// before them), the refused login, and the fixtures the login-stage windows
// draw with (their menu pictures under the installation's data folder).
//
//   gw.SendHandshake(seed, vdtest::LoginForCreation(protocol::kLoginMarkerCreate, {10, 11, 12, 13, 14, 15, 16}, 42));
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vdtest {

class GlyphStamp;

// After the seed, for the markers that lead to a new character: the marker,
// an unused text, the seven base values, the own id, a byte the client does
// not read and, when given, the server kind.
std::string LoginForCreation(std::string_view marker, const std::array<uint8_t, 7>& values, int32_t ownId,
                             std::optional<uint8_t> serverKind = std::nullopt);
// After the seed, for the marker that enters with the existing character
// and for a character's name: the name or marker, the login text, the seven
// login bytes, the own id and, when given, the server kind (preceded by one
// byte more, which the client needs before it reads the kind).
std::string LoginForEntry(std::string_view nameOrMarker, const std::string& loginText,
                          const std::array<uint8_t, 7>& bytes, int32_t ownId,
                          std::optional<uint8_t> serverKind = std::nullopt);
// A whole login reply payload: result 1, the seed, then the rest.
std::string AcceptedLogin(const std::string& seed, const std::string& rest);
// A refused login: result 0 and the reason.
std::string RefusedLogin(uint8_t reason);

// The menu pictures of the login, first-password and new-character forms,
// of the birthday pickers and of the shared message box: both names of each (simplified first; equal
// when the picture has one name) and the size. Button strips are two frames
// wide, the plus and minus strips three.
struct LoginStagePicture {
  const char* simplified;
  const char* traditional;
  int32_t width, height;
};
const std::vector<LoginStagePicture>& LoginStagePictures();
// Those pictures written as pic\menu2.mrg under dataDir (a folder ending in
// '/'). Each is opaque all over, so every control is hit anywhere on it.
// With Labels, the login form's captions and buttons are written on them.
void WriteLoginStagePictures(const std::string& dataDir, const GlyphStamp* Labels = nullptr);

}  // namespace vdtest
