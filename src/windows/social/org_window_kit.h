#pragma once
// What the organisation windows (rank view, rank entry, rules, invitation,
// members online) share: their picture pairs, the own organisation and post,
// centring of texts in fixed boxes, and closing a window from its own
// button.
#include <cstdint>
#include <functional>
#include <string>

class Tvr_Form;
class Tvr_Organization;

namespace org_windows {

// The answer a window hands to its opener: OK flag and text.
using TOrgAnswer = std::function<void(bool Ok, const std::string& Text)>;

// Picture number of Name, or of Name + "s" with the simplified character set.
int32_t PairPicture(const std::string& Name);
// The own character's organisation record; nullptr when none is known.
const Tvr_Organization* OwnOrganization();
// The own post: that of the last officer place holding the own character's
// id; -1 without organisation record or place.
int32_t OwnOrgPost();
// The own organisation's name, empty when unknown.
std::string OwnOrgName();
// Left offset that centres N bytes of 8-pixel glyphs in a box W wide;
// 0 when the text fills the box.
int32_t CentreOffset(int32_t N, int32_t W);
// Blanks and control bytes off both ends (GBK bytes are never among them).
std::string TrimBlanks(const std::string& Text);
std::string TrimRightBlanks(const std::string& Text);
// The byte length of a number's decimal text (with its sign).
int32_t DecimalWidth(int64_t Value);
// The longest front of Text that is at most Limit bytes and does not end
// between the two bytes of a double-byte character.
std::string CutAtChar(const std::string& Text, size_t Limit);
// Ends the window's modality, takes it from the window manager and queues it
// for freeing (after the handler that asks it returns).
void CloseOrgWindow(Tvr_Form* Form);
// Request 36, 5, 1: the organisation dialog is closed.
void SendDialogClosed();

}  // namespace org_windows
