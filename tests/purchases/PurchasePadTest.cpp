#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../audio/SoundManagerFixture.h"
#include "../player/FlightFixture.h"
#include "PadFixture.h"
#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "beach/BuffBuyZoneCollider.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/JuiceBuyZoneCollider.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "beach/Visitors.h"
#include "managers/AdditionalManagerCollider.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "money/MoneyText.h"
#include "persistence/Save.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/SaveStore.h"
#include "player/MatrassProgress.h"
#include "player/UI.h"
#include "purchases/Analytics.h"
#include "purchases/BuyCollider.h"
#include "purchases/UpgradePad.h"
#include "purchases/ZoneBuyCollider.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// frame after the entry delay -> {payment in that frame, total paid}
using PayTable = std::map<int, std::pair<int32_t, int32_t>>;

// How a pad's instalments grow: from a full wallet, from a wallet of five coins before more arrive,
// and towards a price of 11 (the last instalment cut to what is left).
struct GrowingByAFifth {
    static inline const PayTable kFullWallet{
        {1, {1, 1}},  {2, {1, 2}},   {3, {1, 3}},    {4, {2, 5}},     {5, {2, 7}},       {6, {2, 9}},
        {7, {3, 12}}, {10, {6, 27}}, {15, {15, 79}}, {20, {38, 214}}, {30, {237, 1404}}, {40, {1469, 8792}},
    };
    static inline const std::vector<int32_t> kFromFiveCoins{1, 1, 1, 2, 0, 0, 0, 0, 0, 0};
    // 1.2^5 and 1.2^6: the step resumes where it stopped
    static inline const std::vector<int32_t> kOnceMoneyArrives{2, 2};
    static inline const std::vector<int32_t> kTowardsEleven{1, 1, 1, 2, 2, 2, 2};
};

// The manager pads' rule: the step is taken before it grows by a tenth, in every frame.
struct GrowingByATenth {
    static inline const PayTable kFullWallet{
        {1, {1, 1}},   {2, {1, 2}},   {3, {1, 3}},   {4, {1, 4}},     {8, {1, 8}},     {9, {2, 10}},
        {10, {2, 12}}, {13, {3, 19}}, {20, {6, 49}}, {30, {15, 150}}, {40, {41, 425}},
    };
    static inline const std::vector<int32_t> kFromFiveCoins{1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    // 1.1^10 and 1.1^11: the step grew while the wallet was empty
    static inline const std::vector<int32_t> kOnceMoneyArrives{2, 2};
    static inline const std::vector<int32_t> kTowardsEleven{1, 1, 1, 1, 1, 1, 1, 1, 2, 1};
};

// Every kind of pad: how its group is built, whether it turns, and what its purchase shows. A kind
// states only where it differs from these.
struct PadKind {
    static constexpr bool kTurns = true;
    using Instalments = GrowingByAFifth;
    static constexpr bool kAcceptsBeforeTheFirstMattress = false;
    static constexpr bool kAnnounces = true;  // on `PurchasePad::purchased`
    static constexpr std::optional<Clip> kSound{};
    static constexpr bool kFliesAfterAPurchaseShortOfAFlight = false;  // see OnePurchaseShortOfACameraFlight
    static const SpriteRenderer& Tinted(const PurchasePad& pad) { return *pad.GetObject().Get<SpriteRenderer>(); }
    static Color IdleTint(const PurchasePad& pad) { return pad.yellowColor; }
    static std::string PriceShownAfterPurchase(const PurchasePad&) { return "0"; }
};

struct StationPad : PadKind {
    using Pad = BuyCollider;
    static constexpr bool kAcceptsBeforeTheFirstMattress = true;
    static constexpr bool kAnnounces = false;  // a plain station pad only unlocks
    static Pad& Build(PadScene& s, Object&, int32_t price) { return s.PadGroup<Pad>("Station", price); }
    static void ExpectBought(const PadScene&, const Pad& pad) {
        // These companions are created inactive, so finding them active shows that the purchase
        // switched them on.
        for (const char* shown : {"Bottom Round", "Place Zone", "Confetti3DBlastShapes"})
            EXPECT_TRUE(PadScene::Active(pad, shown)) << shown;
        for (const char* hidden : {"Bottom Buy", "Bottom Buy Price"}) EXPECT_FALSE(PadScene::Active(pad, hidden));
    }
};

struct MattressPad : PadKind {
    using Pad = MatrassBuyCollider;
    static constexpr std::optional<Clip> kSound = Clip::MatrassBought;
    static constexpr bool kFliesAfterAPurchaseShortOfAFlight = true;
    // The group hangs under the object that carries Matrasses, which counts the purchase, and its
    // root gets an animator with the MatrassAppear state that the purchase plays.
    static Pad& Build(PadScene& s, Object& allMatrasses, int32_t price) {
        Pad& pad = s.PadGroup<Pad>("Matrass 1", price, &allMatrasses);
        PadScene::AddAnimator(*pad.GetObject().Parent(),
                              R"({"states": [{"name": "Idle"}, {"name": "MatrassAppear"}]})");
        return pad;
    }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        EXPECT_EQ(pad.matrassAnim->CurrentState(), "MatrassAppear");
        EXPECT_EQ(Matrasses::s->matrassesBought, 1);
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{"location_1_point_1"});
    }
};

// A surf station's pad, the first of the surf beach's groups.
struct SurfStationPad : StationPad {
    using Pad = SerfBuyCollider;
    static constexpr bool kAnnounces = true;
    static constexpr std::optional<Clip> kSound = Clip::MatrassBought;
    static constexpr bool kFliesAfterAPurchaseShortOfAFlight = true;
    static Pad& Build(PadScene& s, Object&, int32_t price) {
        Object& beach = s.scene.CreateObject("Serfs");
        beach.Add<Serfs>();
        return s.PadGroup<Pad>("Serf 0", price, &beach);
    }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        StationPad::ExpectBought(s, pad);
        EXPECT_EQ(Serfs::s->serfsOpened, 1);
        EXPECT_TRUE(pad.GetObject().Parent()->ActiveSelf());
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{"location_2_point_1"});
    }
};

struct SpecialPad : PadKind {
    using Pad = ZoneBuyCollider;
    static constexpr std::optional<Clip> kSound = Clip::SpecialPurchased;
    static Pad& Build(PadScene& s, Object&, int32_t price) { return s.PadGroup<Pad>("Special", price); }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        EXPECT_TRUE(PadScene::Active(pad, "Confetti3DBlastShapes"));
        EXPECT_TRUE(PadScene::Active(pad, "Bottom Buy"));  // nothing listed to hide: the pad stays
        EXPECT_TRUE(s.EventNames().empty());
    }
};

// Static members are hidden, not overridden. The tests reach this turning flag and this Build
// through the type they are given, while the pad type and the purchase check come unchanged from
// SpecialPad.
struct SquarePad : SpecialPad {
    static constexpr bool kTurns = false;
    static Pad& Build(PadScene& s, Object& all, int32_t price) {
        Pad& pad = SpecialPad::Build(s, all, price);
        // Set while the scene is still loading; with this flag the pad keeps its heading while the
        // player stands on it.
        pad.circleOrSquare = true;
        return pad;
    }
};

template <class T, const char* kAttraction, const char* kIcon, const char* kEvent, bool Visitors::*kOpened>
struct AttractionPad : PadKind {
    using Pad = T;
    static constexpr std::optional<Clip> kSound = Clip::SpecialPurchased;
    static Pad& Build(PadScene& s, Object&, int32_t price) { return s.AttractionGroup<Pad>(price, kAttraction, kIcon); }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        for (const char* shown : {kAttraction, "Confetti3DBlastShapes", "PickZone"})
            EXPECT_TRUE(PadScene::Active(pad, shown)) << shown;
        for (const char* hidden : {"Bottom Buy", "Bottom Buy Price", kIcon})
            EXPECT_FALSE(PadScene::Active(pad, hidden)) << hidden;
        EXPECT_EQ(pad.boughtAnimation->CurrentState(), "Appear");
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{kEvent});
        EXPECT_TRUE((*Visitors::s).*kOpened);
    }
};

constexpr char kCart[] = "Ice cream Cart", kCartIcon[] = "Ice Cream Icon", kCartEvent[] = "location_1_special";
constexpr char kBuff[] = "Buff House", kBuffIcon[] = "Buff Icon", kBuffEvent[] = "location_2_special";
using IceCreamPad = AttractionPad<IceCreamBuyZoneCollider, kCart, kCartIcon, kCartEvent, &Visitors::iceCreamOpened>;
using BuffPad = AttractionPad<BuffBuyZoneCollider, kBuff, kBuffIcon, kBuffEvent, &Visitors::buffOpened>;
constexpr char kStand[] = "Juice Stand", kStandIcon[] = "Juice Icon", kStandEvent[] = "location_3_special";
using JuicePad = AttractionPad<JuiceBuyZoneCollider, kStand, kStandIcon, kStandEvent, &Visitors::juiceOpened>;

// A zone's square pad in front of two closed zones.
struct ZonePad : PadKind {
    using Pad = NewZoneBuyCollider;
    static constexpr bool kTurns = false;
    static constexpr std::optional<Clip> kSound = Clip::LocationBought;
    static Pad& Build(PadScene& s, Object&, int32_t price) {
        Object& keeper = s.scene.CreateObject("New Zones");
        NewZonesManager& zones = keeper.Add<NewZonesManager>();
        // A gate and a wall with the same index belong to one zone. Two of each are made so that
        // the purchase check can tell opening the next zone from opening all of them.
        for (const char* part : {"Gate 0", "Gate 1"}) zones.gates.emplace_back(&s.scene.CreateObject(part, &keeper));
        for (const char* part : {"Wall 0", "Wall 1"})
            zones.invisibleWalls.emplace_back(&s.scene.CreateObject(part, &keeper));
        zones.serfsManager = &s.scene.CreateObject("Serfs", &keeper);
        // Switched off beforehand, so that finding it active later shows the work of the purchase.
        zones.serfsManager->SetActive(false);
        return s.PadGroup<Pad>("Zone 2", price);
    }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        const NewZonesManager& zones = *NewZonesManager::s;
        EXPECT_FALSE(pad.GetObject().Parent()->ActiveSelf()) << "the whole pad group goes";
        EXPECT_FALSE(zones.gates[0]->ActiveSelf() || zones.invisibleWalls[0]->ActiveSelf());
        EXPECT_TRUE(zones.gates[1]->ActiveSelf() && zones.invisibleWalls[1]->ActiveSelf());
        EXPECT_TRUE(zones.serfsManager->ActiveSelf());
        EXPECT_TRUE(Visitors::s->serfingOpened);
        // The number in the event is the count of opened zones plus one, so the first purchase
        // gives 2.
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{"location_open_2"});
    }
};

// The pad of a managers' pool, "Collider Additional Manager" beside its tower and circle: it hires
// the pool's next manager and stays for the one after, at the next price of the pool's ladder.
template <class Pool, const char* kEvent>
struct ManagerPadOf : PadKind {
    using Pad = AdditionalManagerCollider;
    static constexpr bool kTurns = false;
    using Instalments = GrowingByATenth;
    static constexpr std::optional<Clip> kSound = Clip::ManagerBought;
    static constexpr Color kIdleCircle{1.0f, 0.9f, 0.5f, 1.0f};  // the scene's own, not the pads' yellow

    static Pad& Build(PadScene& s, Object&, int32_t price) {
        Object& group = s.scene.CreateObject("Managers");
        Pool& pool = group.Add<Pool>();
        s.scene.CreateObject("Managers Parent", &group);
        pool.managerPrices = {price, 2 * price, 3 * price};
        Object& manager = s.scene.CreateTemplate("AdditionalManager");
        s.scene.CreateObject("Confetti3DBlastShapes", &manager);
        pool.managerPrefab = &manager;
        Object& padObject = s.scene.CreateObject("Collider Additional Manager", &group);
        Pad& pad = padObject.Add<Pad>();
        pad.price = price;
        Object& cosmetics = s.scene.CreateObject("Bottom Cosmetics", &group);
        s.scene.CreateObject("Bottom Round", &cosmetics).Add<SpriteRenderer>().SetColor(kIdleCircle);
        Object& priceDisplay = s.PriceDisplay(group);
        pool.objectsToTurnOffIfAllBought = {&padObject, &cosmetics, &priceDisplay};
        return pad;
    }
    static const SpriteRenderer& Tinted(const PurchasePad& pad) { return *static_cast<const Pad&>(pad).circle; }
    static Color IdleTint(const PurchasePad& pad) { return static_cast<const Pad&>(pad).yellowColorLight; }
    static std::string PriceShownAfterPurchase(const PurchasePad& pad) {
        return std::to_string(static_cast<const Pad&>(pad).additionalManagers->managerPrices.at(1));
    }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        const AdditionalManagers& pool = *pad.additionalManagers;
        EXPECT_EQ(pool.GetObject().Find("Managers Parent")->Children().size(), 1u) << "one manager hired";
        EXPECT_EQ(pool.bought, 1);
        EXPECT_EQ(pad.price, pool.managerPrices.at(1));
        EXPECT_EQ(pad.paid, 0);
        for (const Ref<Object>& part : pool.objectsToTurnOffIfAllBought)
            EXPECT_TRUE(part->ActiveSelf()) << part->Name() << ": the pad stays for the next hire";
        EXPECT_EQ(pad.circle->GetColor(), kIdleCircle);
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{kEvent});
    }
};

constexpr char kMattressManagerEvent[] = "location_1_manager_1", kSurfManagerEvent[] = "location_2_manager_1";
using ManagerPad = ManagerPadOf<AdditionalManagers, kMattressManagerEvent>;
using SurfManagerPad = ManagerPadOf<AdditionalManagersSerfing, kSurfManagerEvent>;

// An upgrade track's pad: it raises its track one level and stays for the next, at the next price of
// its ladder.
struct UpgradeTrackPad : PadKind {
    using Pad = UpgradePad;
    static constexpr bool kTurns = false;
    static constexpr std::optional<Clip> kSound = Clip::SpecialPurchased;
    static Pad& Build(PadScene& s, Object&, int32_t price) {
        Pad& pad = s.PadGroup<Pad>("Upgrade Carry", price);
        for (const char* text : {"Track Text", "Level Text"})
            s.scene.CreateObject(text, pad.GetObject().Parent()->Find("Bottom Buy Price")).Add<UiText>();
        pad.track = "stack";
        pad.label = "Carry";
        pad.raises = "playerStack";
        pad.levels = 3;
        pad.basePrice = price;
        pad.growth = 1.5;
        pad.start = 3.0;
        pad.step = 1.0;
        return pad;
    }
    static std::string PriceShownAfterPurchase(const PurchasePad& pad) {
        return MoneyText(static_cast<const Pad&>(pad).PriceAt(1));
    }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        EXPECT_EQ(pad.level, 1);
        EXPECT_EQ(pad.paid, 0);
        EXPECT_TRUE(PadScene::Active(pad, "Bottom Buy")) << "the pad stays for the next level";
        EXPECT_EQ(pad.trackText->text, "Carry");
        EXPECT_EQ(pad.levelText->text, "level 2/3");
        EXPECT_EQ(Character::s->matsCapacity, 4);
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{"upgrade_stack_1"});
    }
};

constexpr int kEntryDelayFrames = 29;  // the 0.5 s wait ends in the 30th frame after entering

/// The payments of the first `frames` frames after the entry delay, read from a pay table.
std::vector<int32_t> FirstPayments(const PayTable& table, int frames) {
    std::vector<int32_t> out;
    for (int frame = 1; frame <= frames; ++frame) out.push_back(table.at(frame).first);
    return out;
}

template <class Kind>
struct PurchasePadTest : PadScene {
    PurchasePadTest() { InstallAudio(scene, registry, ""); }
    ~PurchasePadTest() override {
        if (!saveFolder.empty()) std::filesystem::remove_all(saveFolder);
    }

    /// The next Build saves into a real save store, in an empty folder of this test's own: a new game.
    void WithSaveStore() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string suite = test->test_suite_name();  // "PurchasePadTest/3"
        std::replace(suite.begin(), suite.end(), '/', '_');
        saveFolder =
            ::testing::TempDir() + "sunbed_pad_save_" + suite + "_" + test->name() + "_" + std::to_string(::getpid());
        std::filesystem::remove_all(saveFolder);
    }

    /// The player with `money` and its counter, an open resort (its first mattress bought), the
    /// joystick with its camera flights, the sound manager and one pad of this kind.
    void Build(int32_t money, int32_t price) {
        scene.BeginLoad();
        if (!saveFolder.empty()) {
            store = &scene.AddSystem<SaveStore>(scene.log, saveFolder);
            scene.CreateObject("Save").Add<Save>();
        }
        player = &Player(money);
        UI& ui = scene.CreateObject("UI").Add<UI>();
        counter = &scene.CreateObject("Money Text").Add<UiText>();
        ui.money = counter;
        player->ui = &ui;
        joyStick = &JoyStickWithFlights(scene, *player);
        Sounds();
        Object& all = scene.CreateObject("All Matrasses");
        all.Add<Matrasses>();
        scene.CreateObject("Analytics").Add<Analytics>();
        scene.CreateObject("Visitors").Add<Visitors>();
        vibration = &scene.CreateObject("Vibration").Add<Vibration>();
        pad = &Kind::Build(*this, all, price);
        scene.EndLoad();
        MatrassProgress::s->firstMatrassBought = true;
        PurchasePad::purchased.Listen(*pad, [this](PurchasePad& from, const std::string&) {
            if (&from == pad) ++announcements;
        });
        Frames(1);
    }
    void Enter() { pad->TriggerEnter(player->GetObject()); }
    void Leave() { pad->TriggerLeave(player->GetObject()); }
    /// The amount taken from the wallet in each of the next `frames` frames (a manager pad's `paid`
    /// starts again at each hire).
    std::vector<int32_t> Payments(int frames) {
        std::vector<int32_t> out;
        for (int i = 0; i < frames; ++i) {
            const int32_t before = player->Money();
            Frames(1);
            out.push_back(before - player->Money());
        }
        return out;
    }
    float Heading() const { return pad->GetObject().LocalEulerAngles().y; }
    std::string Price() const { return PriceText(pad->GetObject()); }
    Color Tint() const { return Kind::Tinted(*pad).GetColor(); }

    /// The resort one purchase short of a camera flight: a mattress or a surf station bought next
    /// shows the managers' pad.
    void OnePurchaseShortOfACameraFlight() {
        Matrasses::s->matrassesBought = 1;
        if (Serfs::s) Serfs::s->serfsOpened = 2;
    }

    /// A step onto the pad does what `Accepts()` says: a pad that takes the player starts paying and
    /// shows it; one that does not leaves everything as it was. The player steps off again.
    void ExpectAStepDoesWhatAcceptsSays() {
        const bool accepts = pad->Accepts();
        const Color tint = Tint();
        const float heading = Heading();
        const int32_t paid = pad->paid;
        Enter();
        EXPECT_EQ(pad->charBuyingCOR.Running(), accepts);
        EXPECT_EQ(Tint(), accepts ? pad->greenColor : tint);
        Frames(kEntryDelayFrames + 1);
        EXPECT_EQ(pad->paid - paid, accepts ? 1 : 0);
        EXPECT_EQ(pad->rotate, accepts && Kind::kTurns);
        EXPECT_EQ(Heading() != heading, accepts && Kind::kTurns);
        Leave();
    }

    /// The names of the effect sounds started so far (every clip lasts longer than any test).
    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> names;
        const double now = scene.System<AudioSystem>()->Now();
        for (const auto& source : soundSources->Children())
            for (const AudioVoice& v : source->Get<AudioSource>()->VoicesAt(now))
                if (v.clip && v.clip->Name() != ClipName(Clip::AmbienceMusic)) names.push_back(v.clip->Name());
        return names;
    }
    static std::string ClipName(Clip clip) { return "clip " + std::to_string(static_cast<int>(clip)); }

    Character* player = nullptr;
    UiText* counter = nullptr;
    JoyStick* joyStick = nullptr;
    Object* soundSources = nullptr;
    SaveStore* store = nullptr;
    std::string saveFolder;
    int announcements = 0;  // on `PurchasePad::purchased`, from this pad
    Vibration* vibration = nullptr;
    typename Kind::Pad* pad = nullptr;

private:
    /// The sound manager with its pool of sources and a long clip for each of the purchases' sounds.
    void Sounds() {
        soundSources = &AddSoundManager(scene,
                                        {Clip::AmbienceMusic, Clip::MatrassBought, Clip::ManagerBought,
                                         Clip::LocationBought, Clip::SpecialPurchased},
                                        ClipName);
    }
};

using PadKinds = ::testing::Types<StationPad, MattressPad, SurfStationPad, SpecialPad, SquarePad, IceCreamPad, BuffPad,
                                  JuicePad, ZonePad, ManagerPad, SurfManagerPad, UpgradeTrackPad>;
// Each typed test is compiled and run once per kind in the list. A new kind joins by supplying the
// same four names and an entry there.
TYPED_TEST_SUITE(PurchasePadTest, PadKinds);

TYPED_TEST(PurchasePadTest, EnteringTintsAndTurnsThePadAndTheFirstInstalmentComesHalfASecondLater) {
    this->Build(100, 50);
    const float heading = this->Heading();
    this->Enter();
    EXPECT_EQ(this->Tint(), this->pad->greenColor);
    EXPECT_TRUE(this->pad->charBuyingCOR.Running());
    EXPECT_EQ(this->pad->rotate, TypeParam::kTurns);
    this->Frames(kEntryDelayFrames);
    EXPECT_EQ(this->pad->paid, 0);
    // One degree on entry plus 29 frames gives 30; a kind that does not turn must keep its
    // heading.
    EXPECT_NEAR(this->Heading(), heading + (TypeParam::kTurns ? 30.0f : 0.0f), 1e-3f);  // one degree a frame
    this->Frames(1);
    EXPECT_EQ(this->pad->paid, 1);
    EXPECT_EQ(this->player->Money(), 99);
    EXPECT_EQ(this->counter->GetText(), "99");  // spending shows at once
    EXPECT_EQ(this->Price(), "49");
}

TYPED_TEST(PurchasePadTest, APlayerWithEnoughMoneyPaysTheInstalmentsOfThePayTable) {
    this->Build(1000000, 1000000);
    this->Enter();
    this->Frames(kEntryDelayFrames);

    const PayTable& table = TypeParam::Instalments::kFullWallet;
    const std::vector<int32_t> payments = this->Payments(40);
    int32_t total = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        total += payments[frame - 1];
        if (auto row = table.find(frame); row != table.end()) {
            EXPECT_EQ(payments[frame - 1], row->second.first) << "frame " << frame;
            EXPECT_EQ(total, row->second.second) << "frame " << frame;
        }
    }
    const int32_t paid = table.at(40).second;
    EXPECT_EQ(this->player->Money(), 1000000 - paid);
    EXPECT_EQ(this->Price(), MoneyText(1000000 - paid));
}

// A big price reads short, as the wallet does, and the bar under it shows how much is paid.
TYPED_TEST(PurchasePadTest, TheBarUnderThePriceFillsAsItIsPaidAndABigPriceReadsShort) {
    this->Build(1'000'000, 2'000'000);
    EXPECT_EQ(this->Price(), "2.00M");
    EXPECT_EQ(this->PaidFill(this->pad->GetObject()), 0.0f);
    this->Enter();
    this->Frames(kEntryDelayFrames + 40);
    const int32_t paid = TypeParam::Instalments::kFullWallet.at(40).second;
    EXPECT_EQ(this->Price(), MoneyText(2'000'000 - paid));
    EXPECT_FLOAT_EQ(this->PaidFill(this->pad->GetObject()), paid / 2'000'000.0f);
    EXPECT_EQ(this->counter->GetText(), MoneyText(1'000'000 - paid));  // the wallet reads short too
    this->Leave();
    this->pad->LoadPaid(1'500'001);
    EXPECT_EQ(this->Price(), "499K");  // never more than is still open
    EXPECT_NEAR(this->PaidFill(this->pad->GetObject()), 0.75f, 1e-6f);
}

TYPED_TEST(PurchasePadTest, LeavingMidwayKeepsWhatWasPaidAndAReturnStartsAgainAfterTheDelay) {
    this->Build(1000, 500);
    this->Enter();
    this->Frames(kEntryDelayFrames + 10);
    this->Leave();
    const PayTable& table = TypeParam::Instalments::kFullWallet;
    const int32_t paid = table.at(10).second;
    EXPECT_EQ(this->pad->paid, paid);
    EXPECT_EQ(this->Price(), std::to_string(500 - paid));
    EXPECT_EQ(this->Tint(), TypeParam::IdleTint(*this->pad));
    EXPECT_FALSE(this->pad->rotate);
    EXPECT_FALSE(this->pad->charBuyingCOR.Running());
    const float heading = this->Heading();
    this->Frames(60);  // off the pad nothing is taken any more
    EXPECT_EQ(this->pad->paid, paid);
    EXPECT_EQ(this->player->Money(), 1000 - paid);
    EXPECT_FLOAT_EQ(this->Heading(), heading);

    this->Enter();
    this->Frames(kEntryDelayFrames);
    EXPECT_EQ(this->pad->paid, paid);
    EXPECT_EQ(this->Payments(4), FirstPayments(table, 4));
}

TYPED_TEST(PurchasePadTest, LeavingDuringTheEntryDelayPaysNothing) {
    this->Build(100, 50);
    this->Enter();
    this->Frames(18);  // 0.3 s
    this->Leave();
    EXPECT_EQ(this->Tint(), TypeParam::IdleTint(*this->pad));
    this->Frames(60);
    EXPECT_EQ(this->pad->paid, 0);
    EXPECT_EQ(this->player->Money(), 100);
}

TYPED_TEST(PurchasePadTest, AnEmptyWalletPaysNothingAndTheStepWaitsUntilMoneyArrives) {
    this->Build(5, 100);
    this->Enter();
    this->Frames(kEntryDelayFrames);
    EXPECT_EQ(this->Payments(10), TypeParam::Instalments::kFromFiveCoins);
    EXPECT_EQ(this->player->Money(), 0);
    EXPECT_EQ(this->Price(), "95");
    EXPECT_TRUE(this->pad->charBuyingCOR.Running());

    this->player->Money(100);
    EXPECT_EQ(this->Payments(2), TypeParam::Instalments::kOnceMoneyArrives);
}

TYPED_TEST(PurchasePadTest, TheLastInstalmentIsThePriceLeftAndThePurchaseCompletesOnce) {
    this->Build(100, 11);
    EXPECT_EQ(this->Price(), "11");
    this->Enter();
    this->Frames(kEntryDelayFrames);
    const std::vector<int32_t>& instalments = TypeParam::Instalments::kTowardsEleven;
    EXPECT_EQ(this->Payments(static_cast<int>(instalments.size())), instalments);
    EXPECT_EQ(this->player->Money(), 89);
    EXPECT_EQ(this->Price(), TypeParam::PriceShownAfterPurchase(*this->pad));
    EXPECT_FALSE(this->pad->rotate);
    EXPECT_FALSE(this->pad->charBuyingCOR.Running());
    this->Frames(60);  // standing on a paid pad buys nothing more
    EXPECT_EQ(this->player->Money(), 89);
    TypeParam::ExpectBought(*this, *this->pad);
}

TYPED_TEST(PurchasePadTest, OnlyThePlayerUsesThePadAndARepeatedReportStartsNoSecondPayTask) {
    this->Build(100, 50);
    Object& visitor = this->scene.CreateObject("BotNew(Clone)");
    this->pad->TriggerEnter(visitor);
    this->Frames(60);
    EXPECT_FALSE(this->pad->rotate);
    EXPECT_EQ(this->pad->paid, 0);

    this->Enter();
    this->Frames(10);
    this->Enter();
    this->Frames(kEntryDelayFrames + 3);
    EXPECT_EQ(this->pad->paid, TypeParam::Instalments::kFullWallet.at(3).second);
}

TYPED_TEST(PurchasePadTest, AQuickStepOffAndOnStillTurnsThePadOneDegreeAFrame) {
    // An empty wallet keeps payments out of this test and leaves only the turning.
    this->Build(0, 100);
    const float heading = this->Heading();
    this->Enter();
    this->Frames(5);
    this->Leave();
    this->Enter();  // in the same frame: the turning task from before is still waiting for its next step
    this->Frames(10);
    // One degree from the first entry, then 5 and 10 from the frames, makes 16. The second entry
    // adds none at once, and a second turning task would have doubled the last 10.
    EXPECT_NEAR(this->Heading(), heading + (TypeParam::kTurns ? 16.0f : 0.0f), 1e-3f);
}

TYPED_TEST(PurchasePadTest, ARestoredAmountShowsThePriceStillOpenAndADamagedOneIsHeldToThePrice) {
    this->Build(0, 300);
    // saved amount -> {paid, price text}
    for (const auto& [saved, paid, text] :
         {std::tuple{120, 120, "180"}, std::tuple{400, 300, "0"}, std::tuple{-5, 0, "300"}}) {
        // The pad is reused, so each load replaces the amount before it: 120 leaves 300 - 120 =
        // 180 to pay, 400 is held at 300, and -5 is held at 0.
        this->pad->LoadPaid(saved);
        EXPECT_EQ(this->pad->paid, paid) << saved;
        EXPECT_EQ(this->Price(), text) << saved;
    }
}

// Before the first mattress is bought most pads refuse the player; the first mattress's own pad and
// a pad marked to work from the start take them anyway.
TYPED_TEST(PurchasePadTest, BeforeTheFirstMattressAPadThatDoesNotAcceptThePlayerIgnoresTheirStep) {
    this->Build(100, 50);
    MatrassProgress::s->firstMatrassBought = false;
    EXPECT_EQ(this->pad->Accepts(), TypeParam::kAcceptsBeforeTheFirstMattress);
    this->ExpectAStepDoesWhatAcceptsSays();
    if constexpr (requires { this->pad->firstMatrass; }) {
        this->pad->firstMatrass = true;
        EXPECT_TRUE(this->pad->Accepts());
        this->ExpectAStepDoesWhatAcceptsSays();
    }
}

TYPED_TEST(PurchasePadTest, ACompletedPurchasePlaysItsSoundBuzzesAndAnnouncesItselfExactlyOnce) {
    this->Build(100, 11);
    this->OnePurchaseShortOfACameraFlight();
    this->Enter();
    this->Frames(kEntryDelayFrames + 60);
    ASSERT_EQ(this->player->Money(), 100 - 11) << "the price is paid";
    EXPECT_EQ(this->announcements, TypeParam::kAnnounces ? 1 : 0);
    const std::optional<Clip> sound = TypeParam::kSound;
    EXPECT_EQ(this->SoundsPlayed(), sound ? std::vector{this->ClipName(*sound)} : std::vector<std::string>{});
    EXPECT_EQ(this->vibration->buzzes, 1);
    EXPECT_EQ(this->joyStick->cinematicAnimation, TypeParam::kFliesAfterAPurchaseShortOfAFlight);
}

TYPED_TEST(PurchasePadTest, ARestoredPadPaidInFullPlaysNoSoundNorBuzzStartsNoCameraFlightAndAnnouncesNothing) {
    this->Build(100, 11);
    this->OnePurchaseShortOfACameraFlight();
    const glm::vec3 camera = this->joyStick->cam->Position();
    this->pad->Restore(11);
    this->Frames(60);
    EXPECT_EQ(this->pad->paid, 11);
    EXPECT_EQ(this->Price(), "0");
    EXPECT_EQ(this->announcements, 0);
    EXPECT_EQ(this->SoundsPlayed(), std::vector<std::string>{});
    EXPECT_EQ(this->vibration->buzzes, 0);
    EXPECT_FALSE(this->joyStick->cinematicAnimation);
    EXPECT_EQ(this->joyStick->cam->Position(), camera);
    EXPECT_EQ(this->player->Money(), 100);
}

// Only a completed purchase saves: a pad that saved whenever its tint changed once wrote a save in
// the middle of a hire, with the hire counted and the old price still shown as paid.
TYPED_TEST(PurchasePadTest, SteppingOnAndOffWithAnEmptyWalletWritesNoSave) {
    this->WithSaveStore();
    this->Build(0, 50);
    this->Enter();
    this->Frames(kEntryDelayFrames + 30);
    EXPECT_EQ(this->Tint(), this->pad->greenColor);
    this->Leave();
    this->Frames(1);
    EXPECT_FALSE(std::filesystem::exists(this->store->FilePath()));
    EXPECT_FALSE(this->store->FileExists());
    this->scene.SendAppPause(true);  // the save is in place: a pause writes
    EXPECT_TRUE(std::filesystem::exists(this->store->FilePath()));
}

}  // namespace

namespace {

using ZonePadTest = PurchasePadTest<ZonePad>;

TEST_F(ZonePadTest, TheSecondZoneBoughtOpensOnlyTheSecondGateAndSendsTheEventEndingInThree) {
    Build(1000, 50);
    // Opening a zone directly on the manager sends no event, which is why the list at the end
    // holds only the one from the pad.
    NewZonesManager::s->OpenNewZone();  // the first zone is open already
    Enter();
    // The price of 50 is met by the 13th instalment: twelve make 42, and the next is cut from 10
    // to 8.
    Frames(kEntryDelayFrames + 40);
    const NewZonesManager& zones = *NewZonesManager::s;
    EXPECT_EQ(zones.zonesOpened, 2);
    EXPECT_FALSE(zones.gates[1]->ActiveSelf() || zones.invisibleWalls[1]->ActiveSelf());
    // Two opened zones plus one give the 3 in the name.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_open_3"});
}

}  // namespace
