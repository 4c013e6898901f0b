#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Maths.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color{1.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float spin = 0.0f;  // degrees about the view axis
};

/// A particle effect: a confetti burst (one shower of coloured squares) or sparkles that rise
/// steadily around the object. It keeps its own random numbers, so it never shifts the game's.
class ParticleEffect : public Component {
    SUNBED_COMPONENT(ParticleEffect)

public:
    enum class Style { Confetti, Sparkles };

    // The bounds a scene may give: every particle is kept and drawn, and a short life makes the flow fast.
    static constexpr int32_t kMostParticles = 10000;
    static constexpr float kShortestLifetime = 0.05f;
    static constexpr float kLongestLifetime = 60.0f;

    Style style = Style::Confetti;
    Color startColor{1.0f};
    bool randomColors = false;  // confetti: each piece a bright colour of its own
    bool playOnStart = false;
    int32_t count = 40;  // pieces of a burst; sparkles alive at a time
    float lifetime = 1.5f;
    float speed = 4.0f;
    float size = 0.12f;
    float radius = 0.5f;  // the area the particles start from
    float gravity = 6.0f;

    void Reflect(Reflector& r) override;
    void FirstFrame() override;
    void EachFrame() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Starts a burst, or starts the sparkles flowing.
    void Play();
    /// Sparkles stop flowing; particles in the air finish their lives.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// The colour of particles born from now on (a constant colour).
    void SetStartColor(const Color& c) { startColor = c; }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Advances every particle by `delta` seconds; each frame does this with the frame's time step.
    void Advance(float delta);

private:
    void Emit(int n);

    std::vector<Particle> particles_;
    std::minstd_rand random_{12345u};
    bool playing_ = false;
    float emitDebt_ = 0.0f;  // sparkles owed to the flow since the last one
};

// Styles are written by name in scene files, "confetti" or "sparkles", or by their value 0 or 1.
template <>
struct FieldTraits<ParticleEffect::Style> {
    static constexpr bool holdsRefs = false;
    static void Remap(ParticleEffect::Style&, const RefRemap&) {}
    static void ToJson(const ParticleEffect::Style& v, Json& out);
    static void FromJson(ParticleEffect::Style& v, const Json& j, LoadContext&, const std::string& p);
};

}  // namespace sunbed
