// One autopilot game on the shipped resort, headless at a fixed step on a phone's screen, watched
// frame by frame for what a player would see go wrong with visitors and managers:
//   - a visitor in a line walking away from its slot;
//   - a visitor removed while the camera shows it;
//   - a visitor in the surf line while no surf station is bought;
//   - how long each bought station waits for its mat or board while managers are hired.
//
//   sunbed_visitor_watch SECONDS SEED [REST_FROM REST_TO]
//
// With REST_FROM and REST_TO the autopilot plays nothing in between. Prints a report; exits 1 when a
// visitor walked away from its slot, vanished in view or waited in an unserved line.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AutopilotGame.h"
#include "app/run/Game.h"
#include "beach/Bot.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "beach/Visitors.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "platform/render/Camera.h"

namespace sunbed {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kAway = 0.01f;  // farther from its slot than a frame before, beyond rounding
constexpr float kVisitorHeight = 2.0f;

struct Wait {
    double since = -1.0;   // waiting since, or -1
    bool managed = false;  // managers were hired when it started
    double longest = 0.0;
    double longestFrom = 0.0;               // when the longest wait began
    int managers = 0, longestManagers = 0;  // hired when it began
    int claims = 0;
    bool claimed = false;
};

class VisitorWatch {
public:
    VisitorWatch(double seconds, uint32_t seed, double restFrom, double restTo)
        : seconds_(seconds), game_("visitor-watch", Options(seed, restFrom, restTo)) {}

    int Run() {
        while (game_->GetScene().clock.time + Clock::kTolerance < seconds_) {
            game_->Frame(kStep);
            WatchLines();
            WatchVisitors();
            WatchStations();
        }
        return Report();
    }

private:
    double Now() const { return game_->GetScene().clock.time; }

    void WatchLines() {
        Visitors* visitors = Visitors::s.get();
        if (!visitors) return;
        for (LineManager* line : {&visitors->firstLineManager, &visitors->secondLineManager}) {
            // The slot each visitor stands at by the line's geometry: `postions` is rebuilt only when
            // someone joins or the line moves up, so it lags when the front leaves to become ready.
            const float first = visitors->ReadyVisitor(*line) ? 1.0f : 0.0f;
            for (size_t i = 0; i < line->bots.size(); ++i) {
                const Bot* bot = line->bots[i].get();
                if (!bot) continue;
                const glm::vec3 at = bot->GetObject().Position();
                const glm::vec3 slot =
                    line->initialPosition + glm::vec3((first + static_cast<float>(i)) * line->boxSize, 0.0f, 0.0f);
                auto& [lastAt, lastSlot, away] = slots_[bot->number];
                const float d = glm::distance(at, slot);
                const bool moved = glm::distance(at, lastAt) > 1e-5f;
                const bool nowAway = moved && lastSlot == slot && d > glm::distance(lastAt, slot) + kAway;
                if (nowAway && !away) {
                    ++walksAway_;
                    if (walksAway_ <= 5)
                        std::printf(
                            "  walked away from its slot: visitor %d at %.1f s, %s line, at %.2f %.2f slot %.2f %.2f "
                            "wp %d\n",
                            bot->number, Now(), line == &visitors->firstLineManager ? "first" : "surf", at.x, at.z,
                            slot.x, slot.z, bot->walkPoint);
                }
                lastAt = at;
                lastSlot = slot;
                away = nowAway;
            }
        }
        const bool anyStation = Serfs::s && Serfs::s->serfsOpened > 0;
        if (!anyStation && (!visitors->secondLineManager.bots.empty() || visitors->botReadyToGoToSerfing))
            unservedSeconds_ += kStep;
    }

    void WatchVisitors() {
        Visitors* visitors = Visitors::s.get();
        if (!visitors) return;
        for (const Ref<Bot>& bot : visitors->bots)
            if (bot && !seen_.contains(bot->number)) seen_[bot->number] = {&bot->GetObject(), false, glm::vec3(0.0f)};
        const Camera* camera = Camera::Main(game_->GetScene());
        const glm::vec2 screen = game_->GetScene().screenSize;
        for (auto it = seen_.begin(); it != seen_.end();) {
            Seen& s = it->second;
            if (!s.object) {
                ++left_;
                if (s.inView) {
                    ++vanishedInView_;
                    if (vanishedInView_ <= 5)
                        std::printf("  removed in view at %.1f s, at %.1f, %.1f\n", Now(), s.at.x, s.at.z);
                }
                it = seen_.erase(it);
                continue;
            }
            s.at = s.object->Position();
            s.inView = false;
            if (camera && s.object->ActiveInHierarchy())
                for (const float h : {0.0f, kVisitorHeight}) {
                    const glm::vec3 p = camera->WorldToScreen(s.at + glm::vec3(0, h, 0));
                    s.inView = s.inView || (p.z > 0 && p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y);
                }
            ++it;
        }
    }

    void WatchStations() {
        const int mattressManagers = AdditionalManagers::s ? AdditionalManagers::s->bought : 0;
        const int surfManagers = AdditionalManagersSerfing::s ? AdditionalManagersSerfing::s->bought : 0;
        if (Matrasses* all = Matrasses::s.get())
            for (size_t i = 0; i < all->allPlaceZones.size(); ++i) {
                const MatrassPlaceZone* station = all->allPlaceZones[i].get();
                if (!station || !station->GetObject().ActiveInHierarchy()) continue;
                const bool waiting = station->waitingForMat || station->claimedBy;
                Track(mats_[i], waiting, mattressManagers, static_cast<bool>(station->claimedBy));
            }
        if (Serfs* serfs = Serfs::s.get())
            for (size_t i = 0; i < serfs->serfZones.size(); ++i) {
                const SerfsZone* station = serfs->serfZones[i].get();
                if (!station || !station->GetObject().ActiveInHierarchy()) continue;
                const bool waiting = station->serfWaitingCircle && station->serfWaitingCircle->ActiveInHierarchy();
                Track(boards_[i], waiting, surfManagers, waiting && station->serfPlaced);
            }
    }

    void Track(Wait& w, bool waiting, int managers, bool claimed) {
        const bool managed = managers > 0;
        if (claimed && !w.claimed) ++w.claims;
        w.claimed = claimed;
        if (waiting && w.since < 0) {
            w.since = Now();
            w.managed = managed;
            w.managers = managers;
        }
        // A wait still open at the end counts too.
        if (w.since >= 0 && w.managed && Now() - w.since > w.longest) {
            w.longest = Now() - w.since;
            w.longestFrom = w.since;
            w.longestManagers = w.managers;
        }
        if (!waiting) w.since = -1.0;
    }

    void Print(const char* kind, const std::map<size_t, Wait>& waits) const {
        const Wait* longest = nullptr;
        std::printf("%s, longest wait while managers are hired (and claims):", kind);
        for (const auto& [i, w] : waits) {
            std::printf(" %zu: %.1f s (%d)", i + 1, w.longest, w.claims);
            if (!longest || w.longest > longest->longest) longest = &w;
        }
        if (longest)
            std::printf("; longest %.1f s, from %.1f s with %d hired", longest->longest, longest->longestFrom,
                        longest->longestManagers);
        std::printf("\n");
    }

    int Report() {
        std::printf("game of %.0f s: %d visitors left the resort, %zu still in it\n", Now(), left_, seen_.size());
        std::printf("walks away from a line slot: %d\n", walksAway_);
        std::printf("visitors removed within the camera's view: %d\n", vanishedInView_);
        std::printf("seconds with visitors in the surf line and no surf station bought: %.1f\n", unservedSeconds_);
        Print("mattresses", mats_);
        Print("surf stations", boards_);
        if (AdditionalManagers::s) std::printf("mattress managers hired: %d\n", AdditionalManagers::s->bought);
        if (AdditionalManagersSerfing::s)
            std::printf("surf managers hired: %d\n", AdditionalManagersSerfing::s->bought);
        return walksAway_ == 0 && vanishedInView_ == 0 && unservedSeconds_ == 0.0 ? 0 : 1;
    }

    struct Seen {
        Ref<Object> object;
        bool inView = false;
        glm::vec3 at{0.0f};
    };
    struct Slot {
        glm::vec3 at{0.0f}, slot{0.0f};
        bool away = false;
    };

    static RunOptions Options(uint32_t seed, double restFrom, double restTo) {
        RunOptions options;
        options.seed = seed;
        options.newGame = true;
        options.width = 390;
        options.height = 844;
        if (restTo > restFrom) options.autopilotRest = std::pair{restFrom, restTo};
        return options;
    }

    double seconds_;
    AutopilotGame game_;
    std::map<int32_t, Slot> slots_;  // by visitor number
    std::map<int32_t, Seen> seen_;
    std::map<size_t, Wait> mats_, boards_;
    int walksAway_ = 0, vanishedInView_ = 0, left_ = 0;
    double unservedSeconds_ = 0.0;
};

}  // namespace
}  // namespace sunbed

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    if (!(seconds > 0.0) || argc == 4) {
        std::fprintf(stderr, "usage: sunbed_visitor_watch SECONDS SEED [REST_FROM REST_TO]\n");
        return 2;
    }
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    const double restFrom = argc > 4 ? std::atof(argv[3]) : 0.0, restTo = argc > 4 ? std::atof(argv[4]) : 0.0;
    try {
        return sunbed::VisitorWatch(seconds, seed, restFrom, restTo).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sunbed_visitor_watch: %s\n", e.what());
        return 2;
    }
}
