#pragma once
// Small helpers the login-stage forms share for the texts they collect:
// passwords and second codes are upper-cased in place (vd::GbkUpperInPlace,
// so no second copy of a secret is made) and the editors that held them are
// overwritten, not just emptied, when their texts are no longer needed.
#include <string>

class Tvr_Editor;

namespace vd {

// Makes room for a short secret once, so that typing it never moves the text
// to a new buffer and leaves a copy behind in the old one.
void ReserveSecretRoom(Tvr_Editor& Editor);

// Overwrites every buffer of the editor that held typed bytes, then empties it.
void WipeEditor(Tvr_Editor& Editor);

}  // namespace vd
