#include "managers/AwayEarnings.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "beach/Matrasses.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"
#include "catalogue/Constants.h"
#include "managers/AdditionalManager.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "money/MoneyCollector.h"
#include "purchases/Upgrades.h"

namespace sunbed {

namespace {

// What a visitor throws on average: 5 or 6 bricks of 2 for a tan, 2 or 3 of 2 for an ice cream, 8 to
// 11 of 24 for a surf ride, 4 or 5 of 24 for a buff and 5 or 6 of 30 for a juice.
constexpr double kMatrassPayment = 5.5 * 2;
constexpr double kIceCreamPayment = 2.5 * 2;
constexpr double kSerfPayment = 9.5 * 24;
constexpr double kBuffPayment = 4.5 * 24;
constexpr double kJuicePayment = 5.5 * 30;
// The visitor's turn before each walk.
constexpr double kVisitorTurnSeconds = 0.3;

/// The round trips of a pool's hired managers to each of `places`, averaged over the managers (each
/// walks from a pick point of its own), nearest first; `longest` gets the longest of any manager.
std::vector<double> RoundTrips(const AdditionalManagers& pool, const std::vector<glm::vec3>& places, float speed,
                               double& longest) {
    const size_t hired = std::min(pool.pickPoints.size(), static_cast<size_t>(std::max(0, pool.bought)));
    std::vector<double> trips;
    longest = 0.0;
    for (const glm::vec3& place : places) {
        double sum = 0.0;
        size_t counted = 0;
        for (size_t m = 0; m < hired; ++m) {
            if (!pool.pickPoints[m]) continue;
            const double trip =
                2.0 * AdditionalManager::WalkSeconds(glm::distance(pool.pickPoints[m]->Position(), place), speed);
            longest = std::max(longest, trip);
            sum += trip;
            ++counted;
        }
        if (counted > 0) trips.push_back(sum / static_cast<double>(counted));
    }
    std::sort(trips.begin(), trips.end());
    return trips;
}

/// The speed that a pool's managers walk at: the visitors' times the pool's speed upgrade.
float ManagersSpeed(const AdditionalManagers& pool, float visitorSpeed) {
    return visitorSpeed * static_cast<float>(pool.Upgrade(UpgradePad::Raises::kManagerSpeed));
}

/// What the income upgrade of the attraction that `place` lies in multiplies its payments by.
double Income(const Object* place) { return place ? Upgrades::IncomeFactor(*place) : 1.0; }

/// Where these objects stand, skipping missing ones.
std::vector<glm::vec3> Places(const std::vector<Object*>& objects) {
    std::vector<glm::vec3> places;
    for (const Object* object : objects)
        if (object) places.push_back(object->Position());
    return places;
}

}  // namespace

void AwayEarnings::Reflect(Reflector& r) {
    r.Field("matrassBusySeconds", matrassBusySeconds);
    r.Field("serfRideSeconds", serfRideSeconds);
    r.Field("fewestSecondsAway", fewestSecondsAway);
    r.Field("mostSecondsAway", mostSecondsAway);
    r.State("matrassVisitsPerMinute", matrassVisitsPerMinute);
    r.State("serfRidesPerMinute", serfRidesPerMinute);
    r.State("moneyPerMinute", moneyPerMinute);
}

void AwayEarnings::Create() { ClaimSlot(s, *this); }

// Each station is served at least once per its managers' longest round trip past its visit (a station
// waiting that long goes first); what time the managers have left goes to the nearest stations, each
// at most once per visit and round trip.
double AwayEarnings::VisitsPerSecond(std::vector<double> trips, double longestTrip, double busySeconds, int managers) {
    if (managers <= 0 || trips.empty()) return 0.0;
    std::sort(trips.begin(), trips.end());
    std::vector<double> visits;
    double managersTime = 0.0;
    for (const double trip : trips) {
        visits.push_back(1.0 / (busySeconds + longestTrip + trip));
        managersTime += visits.back() * trip;
    }
    // Too few managers for even that: they share their time out in the same proportion.
    const double scale = std::min(1.0, managers / managersTime);
    for (double& v : visits) v *= scale;
    double timeLeft = managers - managersTime * scale;
    for (size_t i = 0; i < trips.size() && timeLeft > 0.0; ++i) {
        const double more = std::min(std::max(0.0, 1.0 / (busySeconds + trips[i]) - visits[i]), timeLeft / trips[i]);
        visits[i] += more;
        timeLeft -= more * trips[i];
    }
    double total = 0.0;
    for (const double v : visits) total += v;
    return total;
}

double AwayEarnings::MatrassVisitsPerSecond() const {
    const Matrasses* matrasses = Matrasses::s.get();
    const AdditionalManagers* pool = AdditionalManagers::s.get();
    if (!matrasses || !pool || !Visitors::s || Visitors::s->visitorSpeed <= 0.0f) return 0.0;
    std::vector<Object*> walkPoints;
    const auto bought = std::clamp<size_t>(static_cast<size_t>(std::max(0, matrasses->matrassesBought)), 0,
                                           matrasses->allMatrasses.size());
    for (size_t i = 0; i < bought; ++i)
        if (Object* root = matrasses->allMatrasses[i].get()) walkPoints.push_back(root->Find("Walk Point In"));
    double longest = 0.0;
    const std::vector<double> trips =
        RoundTrips(*pool, Places(walkPoints), ManagersSpeed(*pool, Visitors::s->visitorSpeed), longest);
    return VisitsPerSecond(trips, longest, matrassBusySeconds, pool->bought);
}

double AwayEarnings::SerfRidesPerSecond() const {
    const Serfs* serfs = Serfs::s.get();
    const AdditionalManagers* pool = AdditionalManagersSerfing::s.get();
    const Visitors* visitors = Visitors::s.get();
    if (!serfs || !pool || !visitors || !visitors->serfingOpened || visitors->visitorSpeed <= 0.0f) return 0.0;
    std::vector<Object*> walkPoints;
    double walkToOcean = 0.0;
    const auto opened =
        std::clamp<size_t>(static_cast<size_t>(std::max(0, serfs->serfsOpened)), 0, serfs->serfZones.size());
    for (size_t i = 0; i < opened; ++i) {
        const SerfsZone* zone = serfs->serfZones[i].get();
        if (!zone || !zone->moveToZone) continue;
        walkPoints.push_back(zone->moveToZone.get());
        if (zone->moveToOcean)
            walkToOcean = std::max(walkToOcean, kVisitorTurnSeconds + glm::distance(zone->moveToZone->Position(),
                                                                                    zone->moveToOcean->Position()) /
                                                                          visitors->visitorSpeed);
    }
    double longest = 0.0;
    const std::vector<double> trips =
        RoundTrips(*pool, Places(walkPoints), ManagersSpeed(*pool, visitors->visitorSpeed), longest);
    // The surfer walks from the station to the water and back again.
    return VisitsPerSecond(trips, longest, serfRideSeconds + 2.0 * walkToOcean, pool->bought);
}

double AwayEarnings::MoneyPerMinute() {
    const Visitors* visitors = Visitors::s.get();
    const double tans = MatrassVisitsPerSecond();
    // Every visitor surfs after the tan, so no more ride than tan.
    const double rides = tans > 0.0 ? std::min(tans, SerfRidesPerSecond()) : 0.0;
    const bool iceCream = visitors && visitors->iceCreamOpened;
    const bool buff = visitors && visitors->buffOpened;
    const bool juice = visitors && visitors->juiceOpened;
    matrassVisitsPerMinute = 60.0 * tans;
    serfRidesPerMinute = 60.0 * rides;
    // Each attraction's payment as its income upgrade raises it.
    const Constants* constants = Constants::s.get();
    const auto pile = [](const Ref<MoneyCollector>& collector) -> const Object* {
        return collector ? &collector->GetObject() : nullptr;
    };
    const double matrass = kMatrassPayment * Income(Matrasses::s ? &Matrasses::s->GetObject() : nullptr);
    const double iceCreamPaid =
        kIceCreamPayment * Income(constants ? pile(constants->moneyCollectorIceCream) : nullptr);
    const double serf = kSerfPayment * Income(Serfs::s ? &Serfs::s->GetObject() : nullptr);
    const double buffPaid = kBuffPayment * Income(constants ? pile(constants->moneyCollectorBuff) : nullptr);
    const double juicePaid = kJuicePayment * Income(constants ? pile(constants->moneyCollectorJuice) : nullptr);
    moneyPerMinute = 60.0 * (tans * (matrass + (iceCream ? iceCreamPaid : 0.0)) +
                             rides * (serf + (buff ? buffPaid : 0.0) + (juice ? juicePaid : 0.0)));
    return moneyPerMinute;
}

int64_t AwayEarnings::EarnedIn(int64_t secondsAway) {
    const double away = static_cast<double>(secondsAway);
    if (!(away >= fewestSecondsAway)) return 0;
    return static_cast<int64_t>(std::floor(MoneyPerMinute() * std::min(away, mostSecondsAway) / 60.0));
}

}  // namespace sunbed
