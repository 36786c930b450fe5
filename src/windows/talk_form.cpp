/*
 * Holds the state of the dialogue window and ends a talk. A caller fills in the texts and then
 * calls one of three Show methods, which record the form of talk in FShown and make the window
 * visible. ChooseReply and Close undo that, and both finish through EndEventTalk, which releases
 * the map event that opened the talk.
 */
#include "windows/talk_form.h"

#include <algorithm>

#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace talk_form_detail {

// The talk of a map event has ended: no talk is open any more, and the
// effect that opened it is done.
void EndEventTalk() {
  if (Keld_Event) Keld_Event->CloseFight = false;
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}

// Cuts the list to Count entries: with three texts, 5 gives all three and -1 gives none.
std::vector<std::string> FirstOf(int32_t Count, const std::vector<std::string>& Texts) {
  const auto n = static_cast<size_t>(std::clamp<int64_t>(Count, 0, static_cast<int64_t>(Texts.size())));
  return std::vector<std::string>(Texts.begin(), Texts.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace talk_form_detail

void Tvr_TalkForm::Clear() {
  FReplies.clear();
  FSpeakerName.clear();
  FFirstPage.clear();
  FPages.clear();
  FSpeakerIds.clear();
  FPaged = 0;
}

void Tvr_TalkForm::SetReplies(int32_t Count, const std::vector<std::string>& Replies) {
  FReplies = talk_form_detail::FirstOf(Count, Replies);
}

void Tvr_TalkForm::ShowPages(int32_t Count, const std::vector<std::string>& Pages) {
  FPages = talk_form_detail::FirstOf(Count, Pages);
  FShown = 1;
  Visible = 1;
}

void Tvr_TalkForm::ShowSpeakerPages(int32_t Count, const std::vector<int32_t>& SpeakerIds,
                                    const std::vector<std::string>& Texts) {
  FPages = talk_form_detail::FirstOf(Count, Texts);
  FSpeakerIds.assign(SpeakerIds.begin(),
                     SpeakerIds.begin() + static_cast<std::ptrdiff_t>(std::min(FPages.size(), SpeakerIds.size())));
  FShown = 2;
  Visible = 1;
}

void Tvr_TalkForm::ShowWithCallback(std::function<uint8_t(uint32_t Index)> Callback) {
  FOnReply = std::move(Callback);
  FShown = 3;
  Visible = 1;
}

void Tvr_TalkForm::ChooseReply(uint32_t Index) {
  // The callback is taken first: the reply may open the next talk.
  std::function<uint8_t(uint32_t)> reply = std::move(FOnReply);
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
  FOnReply = nullptr;
  // Hidden before the callback runs, so a talk the callback shows stays visible.
  FShown = 0;
  Visible = 0;
  if (reply) reply(Index);
  talk_form_detail::EndEventTalk();
}

// The pending reply callback is dropped without being run.
void Tvr_TalkForm::Close() {
  FOnReply = nullptr;
  FShown = 0;
  Visible = 0;
  talk_form_detail::EndEventTalk();
}
