#pragma once
// The escort agency (镖局): one visit at a time sends bag items to another
// player for a fee, collects the items others sent, takes a package, cart or
// guard job (or a precious one) and delivers the job goods. The server
// decides every outcome; the visit asks, shows the answers and sends the
// player's choices.
#include <cstdint>
#include <string>
#include <vector>

class Tvr_Man;
class TVQ_BodyGaurdItemForm;
class TVQ_BodyGaurdReciveObjForm;
class TVQ_BodyGaurdListCanSendForm;

// One item waiting at the agency (message 73).
struct TVQ_BodyGaurdSelfBoj {
  uint8_t NameLength = 0;
  std::string Name;  // GBK, the sender
  uint16_t ItemId = 0;
  uint16_t ItemValue = 0;
  uint8_t ItemByte = 0;
};

class TVQ_BodyGaurdHandle {
 public:
  // Services of a visit.
  static constexpr uint8_t kSend = 1, kCollect = 2, kJob = 3, kDeliver = 4;
  // Job kinds.
  static constexpr uint8_t kPackageJob = 2, kCartJob = 3, kGuardJob = 4, kPreciousGuardJob = 5, kPreciousCartJob = 6;
  static constexpr int32_t kMostSameItems = 255;

  // The pick lists emptied; the left button assumed.
  explicit TVQ_BodyGaurdHandle(uint8_t Kind);
  // Empties the pick lists.
  ~TVQ_BodyGaurdHandle();
  TVQ_BodyGaurdHandle(const TVQ_BodyGaurdHandle&) = delete;
  TVQ_BodyGaurdHandle& operator=(const TVQ_BodyGaurdHandle&) = delete;

  // The visit of an entry point: the one there is, taking Kind and starting
  // as a new visit does (its job goods kept), else a new one of Kind.
  static TVQ_BodyGaurdHandle& Visit(uint8_t Kind);
  // A new visit of Kind in place of the one there is, which ends first.
  static TVQ_BodyGaurdHandle& NewVisit(uint8_t Kind);
  // Closes the agency's windows, frees the visit and empties its global.
  static void EndVisit();

  // -- Entry operations ----------------------------------------------------------
  void OpenItemForm();
  void SendPickupListRequest();
  void SendDeliverRequest();
  void AskJobKind();
  void AskPreciousJobKind();
  // The thresholds of precious jobs, each refusal with its notice. They are
  // the own character's, so a visit need not exist to ask.
  static bool CanCarryPrecious();

  // -- Sending items -------------------------------------------------------------
  // A slot of the item window picked (the pick mode says which button).
  void SelectItem(int32_t Bag, uint16_t ItemId, uint8_t ItemByte, uint16_t ItemValue);
  // Every entry of the bag with this id and value into the pick lists; the
  // number found, at most 255.
  static int32_t CollectSameItems(int32_t Bag, uint16_t ItemId, uint16_t ItemValue);
  // The first pick keeps the smallest byte in front; the others go second.
  static void AddPickEntry(uint16_t ItemId, uint16_t ItemValue, uint8_t ItemByte);
  // The fee of one item: 5% of its price, at least 100.
  static int64_t FeePerItem(uint16_t ItemId);
  void QuantityEntered(bool OK, int32_t N);
  void AskFee();
  void FeeAnswered(int32_t Reply);
  void NameEntered(bool OK, const std::string& Name);
  // One request 61 per run of equal bytes among the first FCount picks.
  void SendItems(const std::string& Name);

  // -- Collecting ----------------------------------------------------------------
  // Message 73: a new waiting-items window listing Items.
  void ShowWaitingItems(const std::vector<TVQ_BodyGaurdSelfBoj>& Items);
  // The line of a waiting item: its name padded to 25 bytes and the sender
  // (cut after 10 bytes and marked "..").
  static std::string WaitingLine(const TVQ_BodyGaurdSelfBoj& Item);

  // -- Jobs ----------------------------------------------------------------------
  void JobKindChosen(int32_t Reply);
  void PreciousJobKindChosen(int32_t Reply);
  void RequestJobs(uint8_t JobKind);
  void RequestPackageJobs() { RequestJobs(kPackageJob); }
  void RequestCartJobs() { RequestJobs(kCartJob); }
  void RequestGuardJobs() { RequestJobs(kGuardJob); }
  void RequestPreciousGuardJobs() { RequestJobs(kPreciousGuardJob); }
  void RequestPreciousCartJobs() { RequestJobs(kPreciousCartJob); }
  // Message 77: a new job list window, one line per reward.
  void ShowJobList();
  void JobChosen(int32_t Line);

  // Ends the service: the window of the visit's kind is closed and the visit
  // ends (a delivering visit stays).
  void Close();

  // -- Checks --------------------------------------------------------------------
  // The first job goods of bag 3 (up to its used length), then of bag 5 (its
  // filled count), into FJobGoods*.
  bool HasJobGoods();
  // 1 when V equals the attribute, 2 when V is below it, 0 when above.
  static uint8_t CompareCombatExp(int32_t V);
  static uint8_t CompareFame(int32_t V);
  static uint8_t ComparePractice(int32_t V);
  // Mode 0: 2 for a carried item 50522, 1 for 51321, else 0. Mode 1: 2 when
  // the man under the mouse (HoverMan) has a follower of kind 0 or 6.
  static uint8_t EscortGoodsKind(int32_t Mode, const Tvr_Man* HoverMan = nullptr);
  static bool IsJobGoods(uint16_t ItemId);

  uint8_t FCount = 0;
  uint8_t FKind = 0;
  uint16_t FItemId = 0;
  uint16_t FItemValue = 0;
  uint8_t FItemByte = 0;
  uint16_t FJobGoodsId = 0;
  uint16_t FJobGoodsValue = 0;
  uint8_t FJobGoodsByte = 0;
  uint8_t FJobKind = 0;
  std::vector<TVQ_BodyGaurdSelfBoj> FWaiting;
  std::vector<int32_t> FRewards;
};

// The visit; none outside the agency.
inline TVQ_BodyGaurdHandle* vr_BodyGaurdHandle = nullptr;
// The items picked for sending, in three parallel lists.
inline std::vector<uint16_t> EscortPickIds;
inline std::vector<uint16_t> EscortPickValues;
inline std::vector<uint8_t> EscortPickBytes;
// 1 when the last pick in the item window was made with the left button, 2
// with the right.
inline uint8_t EscortPickMode = 1;
