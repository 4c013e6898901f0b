// A long autopilot run, headless at a fixed step, with the checks that only hours of play show:
// resident memory that stops growing, every coin accounted for, nothing that stands still.
//
//   sunbed_soak HOURS [SEED]
//
// Prints one line per hour and a summary; exits 1 when a check fails.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AutopilotGame.h"
#include "app/run/Game.h"
#include "platform/scene/StateDump.h"

namespace sunbed {
namespace {

constexpr double kStep = 1.0 / 60.0;
// Watched often enough to see a station's shortest states (a made-up mattress waits seconds for its
// visitor): seen only once a minute, a station that cycles looked the same at every look.
constexpr double kWatchSeconds = 1.0;
constexpr double kHourSeconds = 3600.0;
constexpr double kStallSeconds = 600.0;
constexpr double kMemoryTolerance = 0.10;

// What is watched for standing still, by component type.
const std::map<std::string, const char*> kWatched{
    {"Bot", "visitor"},
    {"MatrassPlaceZone", "station"},
    {"PickZone", "station"},
    {"PlaceZone", "station"},
    {"SerfsZone", "station"},
    {"AdditionalManager", "manager"},
    {"AdditionalManagerSerfing", "manager"},
};

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// The discrete part of a component's state (flags, counts, references) and, for a visitor, where it
// stands to half a metre; timers and smooth motion would make every sample look new.
std::string Signature(const Json& object, const Json& fields, bool withPlace) {
    Json kept = Json::object();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const Json& v = it.value();
        const bool discrete = v.is_boolean() || v.is_number_integer() || v.is_string() || v.is_null() ||
                              (v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& e) {
                                   return e.is_number_integer() || e.is_string() || e.is_null();
                               }));
        if (discrete) kept[it.key()] = v;
    }
    if (withPlace)
        for (const Json& axis : object["position"]) kept["place"].push_back(std::lround(axis.get<double>() * 2.0));
    return kept.dump();
}

struct Watch {
    std::string what;  // "visitor /Visitors/Bots/BotNew(Clone)"
    std::string signature;
    double since = 0.0;
    double seen = 0.0;
    bool reported = false;
};

struct Money {
    long thrown = 0, onFloor = 0, inTransit = 0, wallet = 0, spent = 0;
};

Money CountMoney(const Json& dump) {
    Money m;
    std::vector<const Json*> pools;           // of the mattress managers and of the surf managers
    std::map<std::string, const Json*> pads;  // each pool's one pad, by its reference
    for (const Json& object : dump["objects"])
        for (const Json& c : object["components"]) {
            const Json& f = c["fields"];
            const std::string type = c["type"];
            if (type == "Character") m.wallet = f["money"];
            if (type == "MoneyCollider") m.onFloor += f["amount"].get<long>();
            if (type == "UI") m.inTransit = f["moneyInTransit"];
            if (type == "Visitors") m.thrown = f["moneyThrown"];
            // A manager pad is one pad reused for each manager of its pool: its "paid" holds only the current one.
            if (type == "AdditionalManagers" || type == "AdditionalManagersSerfing") pools.push_back(&f);
            if (type == "AdditionalManagerCollider")
                pads[object["path"].get<std::string>() + "#" + type] = &f;
            else if (f.contains("paid") && f["paid"].is_number_integer())
                m.spent += f["paid"].get<long>();
        }
    for (const Json* pool : pools) {
        const Json& prices = (*pool)["managerPrices"];
        const long bought = (*pool)["bought"].get<long>();
        for (long i = 0; i < bought && i < static_cast<long>(prices.size()); ++i) m.spent += prices[i].get<long>();
        // Once the last manager is bought the pad keeps its price and payment instead of moving on.
        const auto pad = (*pool)["managerCollider"].is_string() ? pads.find((*pool)["managerCollider"]) : pads.end();
        const bool sellingNext = pad != pads.end() && bought < static_cast<long>(prices.size()) &&
                                 (*pad->second)["price"] == prices[static_cast<size_t>(bought)];
        if (sellingNext) m.spent += (*pad->second)["paid"].get<long>();
    }
    return m;
}

class Soak {
public:
    Soak(double hours, uint32_t seed) : hours_(hours), game_("soak", Options(seed)) {}

    int Run() {
        game_->Frame(kStep);
        startingMoney_ = CountMoney(DumpState(game_->GetScene())).wallet;
        const double end = hours_ * kHourSeconds;
        double nextWatch = kWatchSeconds, nextHour = kHourSeconds;
        while (Time() + Clock::kTolerance < end) {
            game_->Frame(kStep);
            if (Time() + Clock::kTolerance >= nextWatch) {
                WatchForStandingStill();
                nextWatch += kWatchSeconds;
            }
            if (Time() + Clock::kTolerance >= nextHour) {
                Hourly(DumpState(game_->GetScene()));
                nextHour += kHourSeconds;
            }
        }
        return Report();
    }

private:
    double Time() const { return game_->GetScene().clock.time; }

    void WatchForStandingStill() {
        game_->GetScene().ForEachObject([&](Object& o) {
            if (!o.ActiveInHierarchy()) return;
            const bool watched = std::any_of(o.Components().begin(), o.Components().end(),
                                             [](const auto& c) { return kWatched.contains(c->TypeName()); });
            if (watched) Look(DumpObject(o));
        });
        // Forget what has gone (visitors leave): a later visitor may reuse its number.
        for (auto it = watches_.begin(); it != watches_.end();)
            it = it->second.seen < Time() - Clock::kTolerance ? watches_.erase(it) : std::next(it);
    }

    void Look(const Json& object) {
        for (const Json& c : object["components"]) {
            auto kind = kWatched.find(c["type"]);
            if (kind == kWatched.end()) continue;
            const bool visitor = std::string(kind->second) == "visitor";
            // Visitors share one name; their number tells them apart.
            std::string key = object["path"].get<std::string>() + "#" + kind->first;
            if (visitor) key += "#" + c["fields"]["number"].dump();
            Watch& w = watches_[key];
            const std::string signature = Signature(object, c["fields"], visitor);
            if (w.what.empty()) w.what = std::string(kind->second) + " " + key;
            if (signature != w.signature) {
                w.signature = signature;
                w.since = Time();
                w.reported = false;
            }
            w.seen = Time();
            if (!w.reported && Time() - w.since > kStallSeconds) {
                w.reported = true;
                ++stallCount_;
                stalls_[w.what].push_back(Minutes(w.since) + " to " + Minutes(Time()));
            }
        }
    }

    void Hourly(const Json& dump) {
        const long rss = ResidentKilobytes();
        if (firstHourKb_ < 0) firstHourKb_ = rss;
        lastKb_ = rss;
        const Money m = CountMoney(dump);
        std::printf(
            "hour %2.0f: resident %6.1f MB, objects %zu, mattresses bought %s, money thrown %ld, collected %ld\n",
            Time() / 3600.0, rss / 1024.0, dump["objects"].size(), Bought(dump).c_str(), m.thrown,
            m.wallet - startingMoney_ + m.spent);
        std::fflush(stdout);
    }

    static std::string Bought(const Json& dump) {
        for (const Json& object : dump["objects"])
            for (const Json& c : object["components"])
                if (c["type"] == "Matrasses") return c["fields"]["matrassesBought"].dump();
        return "?";
    }

    static std::string Minutes(double seconds) { return std::to_string(static_cast<long>(seconds / 60.0)) + " min"; }

    int Report() {
        const Money m = CountMoney(DumpState(game_->GetScene()));
        const long collected = m.wallet - startingMoney_ + m.spent;
        const bool moneyExact = m.thrown == m.onFloor + m.inTransit + collected;
        const double growth = firstHourKb_ > 0 ? double(lastKb_ - firstHourKb_) / double(firstHourKb_) : 0.0;
        const bool memoryFlat = hours_ < 2.0 || growth <= kMemoryTolerance;
        if (hours_ < 2.0)
            std::printf("memory: not judged in a run of less than two hours\n");
        else
            std::printf("memory: %.1f MB after the first hour, %.1f MB at the end (%+.1f %%): %s\n",
                        firstHourKb_ / 1024.0, lastKb_ / 1024.0, 100.0 * growth,
                        memoryFlat ? "ok" : "FAILED (more than 10 %)");
        std::printf("money: thrown %ld = on the floor %ld + in transit %ld + collected %ld: %s\n", m.thrown, m.onFloor,
                    m.inTransit, collected, moneyExact ? "ok" : "FAILED");
        std::printf("standing still for more than ten minutes: %zu%s\n", stallCount_, stalls_.empty() ? ": ok" : "");
        // Each thing once, with how often and its first few spells.
        for (const auto& [what, spells] : stalls_) {
            std::printf("  %s: %zu times, unchanged from", what.c_str(), spells.size());
            for (size_t i = 0; i < spells.size() && i < 3; ++i) std::printf("%s %s", i ? "," : "", spells[i].c_str());
            std::printf("%s\n", spells.size() > 3 ? ", ..." : "");
        }
        return memoryFlat && moneyExact && stalls_.empty() ? 0 : 1;
    }

    double hours_;
    static RunOptions Options(uint32_t seed) {
        RunOptions options;
        options.seed = seed;
        return options;
    }

    AutopilotGame game_;
    long startingMoney_ = 0;
    long firstHourKb_ = -1;
    long lastKb_ = -1;
    std::map<std::string, Watch> watches_;
    std::map<std::string, std::vector<std::string>> stalls_;  // by what stood still: its spells
    size_t stallCount_ = 0;
};

}  // namespace
}  // namespace sunbed

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 0.0;
    if (!(hours > 0.0 && hours <= 1000.0)) {
        std::fprintf(stderr, "usage: sunbed_soak HOURS [SEED]   (HOURS of game time, above 0)\n");
        return 2;
    }
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    try {
        return sunbed::Soak(hours, seed).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sunbed_soak: %s\n", e.what());
        return 2;
    }
}
