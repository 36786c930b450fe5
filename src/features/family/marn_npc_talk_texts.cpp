// The texts of the scripted talks. The roadside situations and the first
// encounter's reactions and outcomes are the game's; the first encounter's
// fourth outcome and the summit battle's question, choice and warning are
// this client's own wording. The other encounters' reactions and outcomes
// and the story pages are lines of the game's story that the client does not
// carry: numbered stand-ins of the same shape (11 rows of 1 + 4 + 4 texts,
// the story kinds' page counts) take their place, so that a talk can still
// be answered and paged through.
#include <array>
#include <string>

#include "features/family/marn_npc_talk.h"
#include "platform/code_page.h"
#include "world/scene/keld_event_pack.h"

namespace npc_talk_texts {

namespace {

constexpr int32_t kRoadsideRows = 11;

const std::string& TalkTextNone() {
  static const std::string none;
  return none;
}

// Stand-in: "反应" / "结果" + row + "-" + column, both counted from 1.
std::string RoadsideStandIn(const std::string& Word, int32_t Row, int32_t Column) {
  return Word + std::to_string(Row + 1) + "-" + std::to_string(Column + 1);
}

}  // namespace

const std::string& RoadsidePrompt(int32_t Row) {
  static const std::array<std::string, kRoadsideRows> prompts = {
      GBK("有位大胡子路人以不友善的眼神瞟你。"),
      GBK("似乎有东西凌空朝你射来。"),
      GBK("走路突然踢到一个空酒瓶。"),
      GBK("路边有个怪异小土堆。"),
      GBK("路旁有根破损的铁杖。"),
      GBK("有只被泥沙覆盖的破鞋。"),
      GBK("有影子掠过。"),
      GBK("有人骑著一匹雪白的骏马跑过。"),
      GBK("水边有个大木箱浮浮沉沉。"),
      GBK("远方的石头上有个闪闪发亮的东西。"),
      GBK("芦苇丛里有一根芦苇怎么看就是不对劲。"),
  };
  return Row >= 0 && Row < kRoadsideRows ? prompts[static_cast<size_t>(Row)] : TalkTextNone();
}

const std::string& RoadsideReaction(int32_t Row, int32_t Column) {
  static const std::array<std::array<std::string, 4>, kRoadsideRows> rows = [] {
    std::array<std::array<std::string, 4>, kRoadsideRows> r;
    for (int32_t i = 0; i < kRoadsideRows; ++i)
      for (int32_t j = 0; j < 4; ++j)
        r[static_cast<size_t>(i)][static_cast<size_t>(j)] = RoadsideStandIn(GBK("反应"), i, j);
    r[0] = {GBK("走过去质问他要做什么。"), GBK("以更凶狠的眼神瞟回去。"), GBK("给他一个友善的微笑。"),
            GBK("莫名其妙的人真多，懒得理他。")};
    return r;
  }();
  if (Row < 0 || Row >= kRoadsideRows || Column < 0 || Column > 3) return TalkTextNone();
  return rows[static_cast<size_t>(Row)][static_cast<size_t>(Column)];
}

const std::string& RoadsideOutcome(int32_t Row, int32_t Column) {
  static const std::array<std::array<std::string, 4>, kRoadsideRows> rows = [] {
    std::array<std::array<std::string, 4>, kRoadsideRows> r;
    for (int32_t i = 0; i < kRoadsideRows; ++i)
      for (int32_t j = 0; j < 4; ++j)
        r[static_cast<size_t>(i)][static_cast<size_t>(j)] = RoadsideStandIn(GBK("结果"), i, j);
    r[0][0] = GBK("路人不语，递来一面令牌。");
    r[0][1] = GBK("跟路人一言不合打起架来。");
    r[0][2] = GBK("两人瞪了一会儿，觉得无聊而作罢。(什么事都没发生)");
    r[0][3] = GBK("路人冲你微微一笑，还眨了眨眼。(难道他看上你了？)");
    return r;
  }();
  if (Row < 0 || Row >= kRoadsideRows || Column < 0 || Column > 3) return TalkTextNone();
  return rows[static_cast<size_t>(Row)][static_cast<size_t>(Column)];
}

std::string StoryPage(int32_t Kind, int32_t Page) {
  if (!TMarn_NpcTalk::IsStoryKind(Kind) || Page < 0 || Page >= TMarn_NpcTalk::StoryPageCount(Kind))
    return std::string();
  // The last chapter's pages are texts of the event text table.
  if (Kind == 39) return Keld_Event ? Keld_Event->GetText(66796 + Page) : std::string();
  if (Kind == 40) return Keld_Event ? Keld_Event->GetText(66803 + Page) : std::string();
  // Stand-in: "剧情" + kind + "-" + page counted from 1.
  return GBK("剧情") + std::to_string(Kind) + "-" + std::to_string(Page + 1);
}

// The summit battle's talk. The battle is called by what it is, the summit
// battle; the question is asked while it is under way.
const std::string& SummitQuestion() {
  static const std::string text = GBK("巅峰之战正在进行中，你要加入战局吗？");
  return text;
}

// The choice that joins the battle follows "1.".
const std::string& SummitJoinChoice() {
  static const std::string text = GBK("加入巅峰之战");
  return text;
}

// Shown while the battle is not under way: its field is left full of traps.
const std::string& SummitWarning() {
  static const std::string text = GBK("这里是巅峰之战的护旗战场，到处都是陷阱，千万别乱闯！");
  return text;
}

}  // namespace npc_talk_texts
