// The small life of the pet companion: hunger and fatigue of the own pet,
// its mood, the speech bubble of any pet, and the own pet's errands with the
// request for its return and the notice when it comes back.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/message_sink.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "ui/now_time.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"

namespace qe_pet_needs_detail {

// The own pet's lines: classes 0..5 of seven lines each.
const std::array<std::array<std::string, 7>, 6>& OwnPetLines() {
  // The row order is a contract with PickSpeech, which picks the row: 0 for mood 2, 1 for other
  // moods, 2 for mood 4, 3 for mood 3, 4 for sick, 5 for hungry. The table is built once, on the
  // first call.
  static const std::array<std::array<std::string, 7>, 6> lines = {{
      {GBK("你好！你好！"), GBK("来！来！来！我们一起玩！"), GBK("啦~~啦~~啦~~心情好，唱唱歌。"),
       GBK("祝~~世界和平~~~"), GBK("主人！我好喜欢你！"), GBK("能做你的Q宝，真的好幸福喔！"),
       GBK("主人！主人！我爱你唷！")},
      {GBK("我是最Q的Q宝，要多多爱护我喔！"), GBK("你在看我水汪汪的大眼睛吗？"), GBK("我看起来可爱吗？"), GBK("好困喔"),
       GBK("好想出去玩！"), GBK("偷偷..睡一下……."), GBK("有没有刺激的事情发生？")},
      {GBK("呜~~呜~~呜~~主人都欺负我！"), GBK("今天的天空，看起来特别blue！"), GBK("为什么要这样伤害我的心？"),
       GBK("我的主人一点都不了解我。"), GBK("呜………主人都不让我出去玩！"), GBK("唉~~我心里的忧郁，主人都不明白。"),
       GBK("!@#$%^&*")},
      {GBK("看什么！想PK吗？"), GBK("不要摸我！我会咬人！"), GBK("气死我！吼~~吼~~吼~~~~"),
       GBK("如果想讨打，你可以再靠近我。"), GBK("做你的Q宝真的有够悲哀的~~~"), GBK("还吵！小心我咬你喔！"),
       GBK("!@#$%^&*")},
      {GBK("我病了！我觉得好难过喔！"), GBK("我的头晕晕的！不想吃东西！"),
       GBK("我觉得好累！主人我们可不可以休息一下？"), GBK("呜~~~都是主人没照顾好我，害我生病了！"),
       GBK("不要跟我说话,我不舒服"), GBK("医生呢? 医生在那里"), GBK("!@#$%^&*")},
      {GBK("我好饿！我好饿！"), GBK("我好几餐没吃了！"), GBK("咕噜~~咕噜~~Q宝饿饿…."),
       GBK("主人！我们什么时候可以吃饭？"), GBK("吼~~给我食物，不然咬你！"), GBK("主人大大，你今天还没喂我喔！"),
       GBK("主人，我还不算胖，为什么不给我吃呢？")},
  }};
  return lines;
}

// Another man's pets: kinds 52001..52007, then 52011..52019.
const std::array<std::string, 7>& AnimalSoundsA() {
  // Indexed by kind minus 52001, so the order must follow the kind numbers.
  static const std::array<std::string, 7> lines = {GBK("？？？"),        GBK("呀～呀～呀～"), GBK("汪！汪！汪！"),
                                                   GBK("沙..沙..沙..."), GBK("吼！！！"),     GBK("叽！吱！叽！"),
                                                   GBK("嘶～嘶～嘶～")};
  return lines;
}
const std::array<std::string, 9>& AnimalSoundsB() {
  // Indexed by kind minus 52011; a line moved here gives its sound to another kind.
  static const std::array<std::string, 9> lines = {GBK("呼～呼～呼"), GBK("呼噜.. 呼噜.."), GBK("吼！！！"),
                                                   GBK("吼！！！"),   GBK("嗷！嗷！嗷！ "), GBK("? ? ?"),
                                                   GBK("呦～呦～呦"), GBK("咩..咩..咩..."), GBK("沙..沙..沙...")};
  return lines;
}

// The speech bubble's height above the pet by kind; 0 keeps the last one.
int32_t SpeechOffsetY(int32_t Kind) {
  // Offsets are negative because screen Y grows downwards. Kind 52019 needs its own case, since
  // the default range ends at 52018.
  switch (Kind) {
    case 52002:
    case 52005:
      return -108;
    case 52003:
    case 52014:
      return -88;
    case 52004:
      return -55;
    case 52006:
      return -98;
    case 52007:
    case 52019:
      return -78;
    case 52011:
      return -130;
    default:
      return Kind >= 52001 && Kind <= 52018 ? -110 : 0;
  }
}

// The errand's duration D in seconds from the level of the errand's skill
// plus the pet's speed: 2500 / L rounded half to even, 10..278. A pet with
// neither skill nor speed takes the longest errand.
int32_t ErrandSeconds(int32_t L) {
  // This test also keeps the division below away from zero. A level of 40 gives 62.5, rounded to
  // 62; a level of 8 gives 312, held at 278.
  if (L <= 0) return 278;
  const int32_t d = static_cast<int32_t>(std::nearbyint(2500.0 / L));
  return d <= 10 ? 10 : d >= 278 ? 278 : d;
}

// Null while there is no man manager, no own man or no pet. The man keeps ownership, so the
// pointer must not be stored or freed.
Tqe_Pet* OwnPet() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FPet ? own->FPet.get() : nullptr;
}

}  // namespace qe_pet_needs_detail

void AddQPetMessage(const std::string& Text, int32_t Type) {
  // Any Type other than 0 and 1 falls through to kind 10.
  const int32_t kind = Type == 0 ? 11 : Type == 1 ? 14 : 10;
  vd::RaiseLine(GBK("<Q宝讯息>") + Text, kind, -1, true);
}

void Tqe_Pet::CheckNeeds() {
  if (!IsOwnPet() || !vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  const uint32_t now = vr_NowTime;
  // The unsigned difference stays right when the tick counter wraps round.
  if (now - FLastNeedsCheck > FNeedsInterval) {
    if (!FHidden) {
      // Satiety is read again before each of the two steps, so 1 stops at 0 instead of wrapping to
      // 255 in the byte cast.
      for (int i = 0; i < 2; ++i)
        if (GetCurQPetSatiety() > 0) role.SetCurQPetSatiety(static_cast<uint8_t>(GetCurQPetSatiety() - 1));
    }
    // This stands outside the FHidden test: a hidden pet gets no hungrier, but one already at 0
    // still loses health and tameness. It reads satiety after the fall above, so reaching 0 costs
    // health in the same check.
    if (GetCurQPetSatiety() == 0) {
      if (GetCurQPetHealth() > 0) role.SetCurQPetHealth(static_cast<uint8_t>(GetCurQPetHealth() - 1));
      if (GetCurQPetTameness() > 0) role.SetCurQPetTameness(static_cast<uint8_t>(GetCurQPetTameness() - 1));
    }
    if (!FHidden) {
      const std::string name = GetCurQPetName();
      const int32_t satiety = GetCurQPetSatiety();
      if (satiety <= 30) {
        vd::RaiseNotice(name + GBK("需要喂食......"), 0);
        if (satiety == 0) AddQPetMessage(name + GBK("饿到快生病了!"), 2);
      } else if (satiety <= 50) {
        AddQPetMessage(name + GBK("肚子饿了......"), 1);
      }
      // The share of 200 the fatigue has reached; past 200 it is no share
      // at all and nothing is said.
      const int32_t fatigue = GetCurQPetFatigue();
      // Integer division sets the bounds: 120 gives 60, 179 gives 89, 180 gives 90, and only
      // exactly 200 gives 100.
      const int32_t p = fatigue <= 200 ? fatigue * 100 / 200 : -1;
      if (p >= 60 && p <= 89) {
        AddQPetMessage(name + GBK("宠物看起来有点疲倦!"), 1);
      } else if (p >= 90 && p <= 99) {
        AddQPetMessage(name + GBK("宠物看起来很累的样子"), 1);
        vd::RaiseNotice(GBK("宠物需要休息........  宠物需要休息........"), 0);
      } else if (p == 100) {
        AddQPetMessage(name + GBK("宠物累到快要生病!"), 2);
      }
    }
    // The clock restarts from now rather than advancing by one interval, so a long pause costs a
    // single check, not a burst of them.
    FLastNeedsCheck = now;
  }
  if (!role.CurQPet()) return;
  // Runs on every call, not just when the interval has passed. Health 20 sets mood 3 and health 60
  // sets mood 0; above 100 the mood is left as it was.
  const int32_t c = GetCurQPetHealth();
  if (c < 25)
    role.SetCurQPetMood(3);
  else if (c <= 49)
    role.SetCurQPetMood(4);
  else if (c <= 75)
    role.SetCurQPetMood(0);
  else if (c <= 100)
    role.SetCurQPetMood(2);
}

void Tqe_Pet::PickSpeech(std::string& Text) {
  using namespace qe_pet_needs_detail;
  Text.clear();
  if (IsOwnPet()) {
    size_t cls = 1;
    // Sickness outranks hunger, and hunger outranks mood: a sick pet with satiety 10 speaks from
    // class 4, not 5.
    if (GetCurQPetState() == 1) {
      cls = 4;
    } else if (GetCurQPetSatiety() < 50) {
      cls = 5;
    } else {
      switch (GetCurQPetMood()) {
        case 2:
          cls = 0;
          break;
        case 3:
          cls = 3;
          break;
        case 4:
          cls = 2;
          break;
        default:
          cls = 1;
          break;
      }
    }
    // The 7 must match the row length of OwnPetLines, as the drawn number indexes the row
    // directly.
    Text = OwnPetLines()[cls][vd::Rng().Next(7)];
    return;
  }
  // Kinds outside both ranges, such as 52008, leave Text empty, and Speak then opens no bubble.
  if (FKind >= 52001 && FKind <= 52007)
    Text = AnimalSoundsA()[static_cast<size_t>(FKind - 52001)];
  else if (FKind >= 52011 && FKind <= 52019)
    Text = AnimalSoundsB()[static_cast<size_t>(FKind - 52011)];
}

void Tqe_Pet::ShowSpeech(const std::string& Text) {
  FSpeechX = kSpeechOffsetX;
  // A kind without a height of its own returns 0, which keeps the earlier FSpeechY.
  if (const int32_t y = qe_pet_needs_detail::SpeechOffsetY(FKind)) FSpeechY = y;
  FSpeechShown = 1;
  // Update measures kSpeechLife from this time, so a new line during an open bubble restarts its
  // full life.
  FSpeechTime = vr_NowTime;
  FSpeechText = Text;
}

void Tqe_Pet::Speak() {
  if (FOwner && FOwner->FPublicCart != 0) return;
  std::string text;
  PickSpeech(text);
  if (!text.empty()) ShowSpeech(text);
}

uint32_t Tqe_Pet::ErrandLimit() const {
  // The play flags are tested before the activity flags and override them. The 0 tells ErrandDone
  // that the errand cannot be over yet.
  if (FPlayFlags[1] != 0) return FPlayFlags[0] == 0 ? 0 : 22000;
  int32_t d = 0;
  // The first flag set decides the duration; later ones are ignored because of the break.
  for (size_t i = 0; i < FActivity.size(); ++i) {
    if (FActivity[i] == 0) continue;
    // Activity flag i + 1 trains the Q-pet's skill i + 2.
    const int32_t level = QPetSkillLevel(GetCurQPetSkill(static_cast<int32_t>(i) + 2)) + GetCurQPetSpeed();
    d = qe_pet_needs_detail::ErrandSeconds(level);
    break;
  }
  // With no activity flag set d is still 0, and this raises it to 10, giving a limit of 12,000 ms.
  d = d <= 10 ? 10 : d >= 278 ? 278 : d;
  return static_cast<uint32_t>(d) * 1000 + 2000;
}

bool Tqe_Pet::ErrandDone(uint32_t ErrandStart) {
  const uint32_t limit = ErrandLimit();
  if (limit == 0) return false;
  const uint32_t e = FErrandElapsed;
  // The first test must come first: with e above limit, limit - e would wrap to a huge unsigned
  // value. With a limit of 64,000 and 4,000 already spent, the errand is over once more than
  // 60,000 ms have passed since ErrandStart.
  const bool over = e > limit || vr_NowTime - ErrandStart > limit - e;
  // Starts the interval once per arming. Draw arms the flag again whenever it sends a request, so
  // the next call here starts the wait for the following one.
  if (over && FReturnRequestArmed == 1) {
    if (FReturnTimer) FReturnTimer->StartInterval();
    FReturnRequestArmed = 0;
  }
  return over;
}

void DrawQPetSpeechAndReturn(Tqe_Pet& Pet, int32_t VL, int32_t VT) {
  // The text, not FSpeechShown, decides whether the bubble is drawn; Update clears both together
  // when its life ends.
  if (!Pet.FSpeechText.empty()) {
    const int32_t l = Pet.FX + Pet.FSpeechX - VL, t = Pet.FY + Pet.FSpeechY - VT;
    TManTextLine name;
    name.X = l + 10;
    name.Y = t + 8;
    name.Fore = 0x07FF;
    name.LineHeight = 18;
    name.Wrap = 128;
    name.Text = Pet.FName;
    ManDrawText(name);
    TManTextLine text;
    text.X = l + 6;
    text.Y = t + 26;
    text.Fore = 0xFFFF;
    text.LineHeight = 18;
    text.Wrap = 168;
    text.Text = Pet.FSpeechText;
    ManDrawText(text);
  }
  // The notice of the own pet's return, over the own pet.
  Tqe_Pet* own = qe_pet_needs_detail::OwnPet();
  // This function runs for any pet drawn, so the comparison keeps the notice from appearing over
  // other men's pets.
  if (own != &Pet || !own->FReturnNotice) return;
  own->FReturnNoticePicture =
      vr_CachePicDB ? vr_CachePicDB->GetPictureId(own->FGoodSpirits ? "ptface1" : "ptface2") : -1;
  const uint32_t elapsed = vr_NowTime - own->FReturnNoticeTime;
  // The notice is cleared only here, while the own pet is being drawn; Draw sets it and its start
  // time when it places the returned pet.
  if (elapsed >= Tqe_Pet::kReturnNoticeLife) {
    own->FReturnNotice = 0;
    return;
  }
  // Four pictures of 88 pixels lie side by side, each shown for 200 ms: at 1,000 ms the frame is
  // 1, source columns 88 to 176.
  const int32_t frame = static_cast<int32_t>((elapsed / 200) % 4);
  const int32_t x = own->FX - VL - 50, y = own->FY - VT - 125;
  ManDrawPicture(own->FReturnNoticePicture, TRect{frame * 88, 0, frame * 88 + 88, 88}, TRect{x, y, x + 88, y + 88});
  // The words appear only when the elapsed milliseconds are even, so they flicker with the timing
  // of the frames while the picture stays steady.
  if (elapsed % 2 == 0) {
    const std::string words =
        own->FGoodSpirits ? GBK("Q宝回来了精神看起来很不错") : GBK("Q宝回来了精神看起来不是很好!");
    TManTextLine line;
    line.X = own->FX - VL - 65;
    line.Y = own->FY - VT - 145;
    line.Fore = 0xFFFF;
    line.LineHeight = 18;
    line.Wrap = 128;
    line.Text = words;
    ManDrawText(line);
  }
}
