#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "PadFixture.h"
#include "beach/BuffBuyZoneCollider.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "beach/Visitors.h"
#include "player/UI.h"
#include "purchases/Analytics.h"
#include "purchases/BuyCollider.h"
#include "purchases/ZoneBuyCollider.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

// Every kind of pad: how its group is built, whether it turns, and what its purchase shows.

struct StationPad {
    using Pad = BuyCollider;
    static constexpr bool kTurns = true;
    static Pad& Build(PadScene& s, Object&, int32_t price) { return s.PadGroup<Pad>("Station", price); }
    static void ExpectBought(const PadScene&, const Pad& pad) {
        for (const char* shown : {"Bottom Round", "Place Zone", "Confetti3DBlastShapes"})
            EXPECT_TRUE(PadScene::Active(pad, shown)) << shown;
        for (const char* hidden : {"Bottom Buy", "Bottom Buy Price"}) EXPECT_FALSE(PadScene::Active(pad, hidden));
    }
};

struct MattressPad {
    using Pad = MatrassBuyCollider;
    static constexpr bool kTurns = true;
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

struct SpecialPad {
    using Pad = ZoneBuyCollider;
    static constexpr bool kTurns = true;
    static Pad& Build(PadScene& s, Object&, int32_t price) { return s.PadGroup<Pad>("Special", price); }
    static void ExpectBought(const PadScene& s, const Pad& pad) {
        EXPECT_TRUE(PadScene::Active(pad, "Confetti3DBlastShapes"));
        EXPECT_TRUE(PadScene::Active(pad, "Bottom Buy"));  // nothing listed to hide: the pad stays
        EXPECT_TRUE(s.EventNames().empty());
    }
};

struct SquarePad : SpecialPad {
    static constexpr bool kTurns = false;
    static Pad& Build(PadScene& s, Object& all, int32_t price) {
        Pad& pad = SpecialPad::Build(s, all, price);
        pad.circleOrSquare = true;
        return pad;
    }
};

template <class T, const char* kAttraction, const char* kIcon, const char* kEvent, bool Visitors::*kOpened>
struct AttractionPad {
    using Pad = T;
    static constexpr bool kTurns = true;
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

// A zone's square pad in front of two closed zones.
struct ZonePad {
    using Pad = NewZoneBuyCollider;
    static constexpr bool kTurns = false;
    static Pad& Build(PadScene& s, Object&, int32_t price) {
        Object& keeper = s.scene.CreateObject("New Zones");
        NewZonesManager& zones = keeper.Add<NewZonesManager>();
        for (const char* part : {"Gate 0", "Gate 1"}) zones.gates.emplace_back(&s.scene.CreateObject(part, &keeper));
        for (const char* part : {"Wall 0", "Wall 1"})
            zones.invisibleWalls.emplace_back(&s.scene.CreateObject(part, &keeper));
        zones.serfsManager = &s.scene.CreateObject("Serfs", &keeper);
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
        EXPECT_EQ(s.EventNames(), std::vector<std::string>{"location_open_2"});
    }
};

constexpr int kEntryDelayFrames = 29;  // the 0.5 s wait ends in the 30th frame after entering

template <class Kind>
struct PurchasePadTest : PadScene {
    /// The player with `money` and its counter, an open resort (its first mattress bought) and one pad of this kind.
    void Build(int32_t money, int32_t price) {
        scene.BeginLoad();
        player = &Player(money);
        UI& ui = scene.CreateObject("UI").Add<UI>();
        counter = &scene.CreateObject("Money Text").Add<UiText>();
        ui.money = counter;
        player->ui = &ui;
        Object& all = scene.CreateObject("All Matrasses");
        all.Add<Matrasses>();
        scene.CreateObject("Analytics").Add<Analytics>();
        scene.CreateObject("Visitors").Add<Visitors>();
        pad = &Kind::Build(*this, all, price);
        scene.EndLoad();
        Matrasses::s->firstMatrassBought = true;
        Frames(1);
    }
    void Enter() { pad->TriggerEnter(player->GetObject()); }
    void Leave() { pad->TriggerLeave(player->GetObject()); }
    /// The amount paid in each of the next `frames` frames.
    std::vector<int32_t> Payments(int frames) {
        std::vector<int32_t> out;
        for (int i = 0; i < frames; ++i) {
            const int32_t before = pad->paid;
            Frames(1);
            out.push_back(pad->paid - before);
        }
        return out;
    }
    float Heading() const { return pad->GetObject().LocalEulerAngles().y; }
    std::string Price() const { return PriceText(pad->GetObject()); }
    Color Tint() const { return pad->GetObject().template Get<SpriteRenderer>()->GetColor(); }

    Character* player = nullptr;
    UiText* counter = nullptr;
    typename Kind::Pad* pad = nullptr;
};

using PadKinds = ::testing::Types<StationPad, MattressPad, SpecialPad, SquarePad, IceCreamPad, BuffPad, ZonePad>;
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

    // frame after the entry delay -> {payment in that frame, total paid}
    const std::map<int, std::pair<int32_t, int32_t>> table{
        {1, {1, 1}},  {2, {1, 2}},   {3, {1, 3}},    {4, {2, 5}},     {5, {2, 7}},       {6, {2, 9}},
        {7, {3, 12}}, {10, {6, 27}}, {15, {15, 79}}, {20, {38, 214}}, {30, {237, 1404}}, {40, {1469, 8792}},
    };
    const std::vector<int32_t> payments = this->Payments(40);
    int32_t total = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        total += payments[frame - 1];
        if (auto row = table.find(frame); row != table.end()) {
            EXPECT_EQ(payments[frame - 1], row->second.first) << "frame " << frame;
            EXPECT_EQ(total, row->second.second) << "frame " << frame;
        }
    }
    EXPECT_EQ(this->player->Money(), 1000000 - 8792);
    EXPECT_EQ(this->Price(), std::to_string(1000000 - 8792));
}

TYPED_TEST(PurchasePadTest, LeavingMidwayKeepsWhatWasPaidAndAReturnStartsAgainAfterTheDelay) {
    this->Build(1000, 500);
    this->Enter();
    this->Frames(kEntryDelayFrames + 10);
    this->Leave();
    EXPECT_EQ(this->pad->paid, 27);
    EXPECT_EQ(this->Price(), "473");
    EXPECT_EQ(this->Tint(), this->pad->yellowColor);
    EXPECT_FALSE(this->pad->rotate);
    EXPECT_FALSE(this->pad->charBuyingCOR.Running());
    const float heading = this->Heading();
    this->Frames(60);  // off the pad nothing is taken any more
    EXPECT_EQ(this->pad->paid, 27);
    EXPECT_EQ(this->player->Money(), 1000 - 27);
    EXPECT_FLOAT_EQ(this->Heading(), heading);

    this->Enter();
    this->Frames(kEntryDelayFrames);
    EXPECT_EQ(this->pad->paid, 27);
    EXPECT_EQ(this->Payments(4), (std::vector<int32_t>{1, 1, 1, 2}));
}

TYPED_TEST(PurchasePadTest, LeavingDuringTheEntryDelayPaysNothing) {
    this->Build(100, 50);
    this->Enter();
    this->Frames(18);  // 0.3 s
    this->Leave();
    EXPECT_EQ(this->Tint(), this->pad->yellowColor);
    this->Frames(60);
    EXPECT_EQ(this->pad->paid, 0);
    EXPECT_EQ(this->player->Money(), 100);
}

TYPED_TEST(PurchasePadTest, AnEmptyWalletPaysNothingAndTheStepWaitsUntilMoneyArrives) {
    this->Build(5, 100);
    this->Enter();
    this->Frames(kEntryDelayFrames);
    EXPECT_EQ(this->Payments(10), (std::vector<int32_t>{1, 1, 1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(this->player->Money(), 0);
    EXPECT_EQ(this->Price(), "95");
    EXPECT_TRUE(this->pad->charBuyingCOR.Running());

    this->player->Money(100);
    EXPECT_EQ(this->Payments(2), (std::vector<int32_t>{2, 2}));  // 1.2^5 and 1.2^6: the step resumes where it stopped
}

TYPED_TEST(PurchasePadTest, TheLastInstalmentIsThePriceLeftAndThePurchaseCompletesOnce) {
    this->Build(100, 10);
    EXPECT_EQ(this->Price(), "10");
    this->Enter();
    this->Frames(kEntryDelayFrames);
    EXPECT_EQ(this->Payments(7), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 1}));
    EXPECT_EQ(this->player->Money(), 90);
    EXPECT_EQ(this->Price(), "0");
    EXPECT_FALSE(this->pad->rotate);
    EXPECT_FALSE(this->pad->charBuyingCOR.Running());
    this->Frames(60);  // standing on a paid pad buys nothing more
    EXPECT_EQ(this->player->Money(), 90);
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
    EXPECT_EQ(this->pad->paid, 3);
}

TYPED_TEST(PurchasePadTest, AQuickStepOffAndOnStillTurnsThePadOneDegreeAFrame) {
    this->Build(0, 100);
    const float heading = this->Heading();
    this->Enter();
    this->Frames(5);
    this->Leave();
    this->Enter();  // in the same frame: the turning task from before is still waiting for its next step
    this->Frames(10);
    EXPECT_NEAR(this->Heading(), heading + (TypeParam::kTurns ? 16.0f : 0.0f), 1e-3f);
}

TYPED_TEST(PurchasePadTest, ARestoredAmountShowsThePriceStillOpenAndADamagedOneIsHeldToThePrice) {
    this->Build(0, 300);
    // saved amount -> {paid, price text}
    for (const auto& [saved, paid, text] :
         {std::tuple{120, 120, "180"}, std::tuple{400, 300, "0"}, std::tuple{-5, 0, "300"}}) {
        this->pad->LoadPaid(saved);
        EXPECT_EQ(this->pad->paid, paid) << saved;
        EXPECT_EQ(this->Price(), text) << saved;
    }
}

}  // namespace

namespace {

using ZonePadTest = PurchasePadTest<ZonePad>;

TEST_F(ZonePadTest, TheSecondZoneBoughtOpensOnlyTheSecondGateAndSendsTheEventEndingInThree) {
    Build(1000, 50);
    NewZonesManager::s->OpenNewZone();  // the first zone is open already
    Enter();
    Frames(kEntryDelayFrames + 40);
    const NewZonesManager& zones = *NewZonesManager::s;
    EXPECT_EQ(zones.zonesOpened, 2);
    EXPECT_FALSE(zones.gates[1]->ActiveSelf() || zones.invisibleWalls[1]->ActiveSelf());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_open_3"});
}

}  // namespace
