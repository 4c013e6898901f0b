#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "purchases/UpgradePad.h"

namespace sunbed {

/// The upgrade corner: its tracks' pads, hidden until the first zone is complete, then shown with a
/// camera flight; the managers and the attractions ask it what their tracks raise.
class Upgrades : public Behaviour {
    SUNBED_COMPONENT(Upgrades)

public:
    static inline Ref<Upgrades> s;  ///< the corner

    std::vector<Ref<Object>> groups;    // the tracks' groups: the children of "Pads", in order
    std::vector<Ref<UpgradePad>> pads;  // their pads, found once the corner shows
    Ref<Object> camPosition;            // "Cam Upgrades": where the flight looks from
    bool shown = false;

    void Reflect(Reflector& r) override;
    void Create() override;

    /// Shows the corner; `fly` with a camera flight, silently at a restore.
    void Appear(bool fly);
    /// The value of the first track that raises `raised` for the object named `target`, or
    /// `otherwise` when no track does.
    double TrackValue(UpgradePad::Raises raised, const std::string& target, double otherwise) const;
    /// The value of the track that raises `raised` for `target` (a factor, or a manager's stack): 1
    /// without upgrades.
    static double Value(UpgradePad::Raises raised, const std::string& target);
    /// The factor of the income track of the attraction that `place` lies in: 1 when none names it.
    static double IncomeFactor(const Object& place);

private:
    void ShowGroups();
};

}  // namespace sunbed
