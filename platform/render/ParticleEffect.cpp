/*
 * Simulates short-lived particles on the CPU, holding them in world space for a renderer to read.
 * Enabling lists the effect with the scene's rendering system; disabling removes it and drops its
 * particles. Play either throws one burst through Emit or raises a flag that lets Advance call
 * Emit a little at a time. Advance ages, moves and removes particles before emitting, so a new
 * sparkle is first moved on the following call.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"

namespace sunbed {

void FieldTraits<ParticleEffect::Style>::ToJson(const ParticleEffect::Style& v, Json& out) {
    out = v == ParticleEffect::Style::Confetti ? "confetti" : "sparkles";
}

void FieldTraits<ParticleEffect::Style>::FromJson(ParticleEffect::Style& v, const Json& j, LoadContext&,
                                                  const std::string& p) {
    // The range check comes before the cast, so no value outside the enumeration is stored; any
    // other number goes on to the name reading below.
    if (j.is_number_integer() && (j == 0 || j == 1)) {  // the enumeration's value, as other enumerations are written
        v = static_cast<ParticleEffect::Style>(j.get<int>());
        return;
    }
    std::string name;
    ScalarFromJson(name, j, p);
    if (name == "confetti")
        v = ParticleEffect::Style::Confetti;
    else if (name == "sparkles")
        v = ParticleEffect::Style::Sparkles;
    else
        ThrowFieldError(p, "unknown particle style \"" + name + "\"; expected confetti or sparkles");
}

void ParticleEffect::Reflect(Reflector& r) {
    r.Field("style", style);
    r.Field("startColor", startColor);
    r.Field("randomColors", randomColors);
    r.Field("playOnStart", playOnStart);
    r.Field("count", count, 0, kMostParticles);
    // The lower bound is above zero because Advance divides by the lifetime.
    r.Field("lifetime", lifetime, kShortestLifetime, kLongestLifetime);
    r.Field("speed", speed);
    r.Field("size", size);
    r.Field("radius", radius);
    r.Field("gravity", gravity);
    r.State("playing", playing_);
}

void ParticleEffect::FirstFrame() {
    if (playOnStart) Play();
}

void ParticleEffect::EachFrame() { Advance(static_cast<float>(GetScene().clock.delta)); }

void ParticleEffect::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->particles.Add(*this);
}

// The playing flag is left alone, so sparkles that were flowing resume when frames advance again.
void ParticleEffect::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->particles.Remove(*this);
    particles_.clear();
}

void ParticleEffect::Play() {
    playing_ = true;
    if (style == Style::Confetti) {
        Emit(count);
        playing_ = false;  // a burst is over once thrown
    }
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Advance(float delta) {
    for (Particle& p : particles_) {
        p.age += delta;
        p.velocity.y -= gravity * delta;
        // The clamp stops drag from reversing the motion: a step of 0.1 s keeps 85% of the
        // velocity, and steps beyond two thirds of a second keep none.
        if (style == Style::Confetti) p.velocity *= std::max(0.0f, 1.0f - 1.5f * delta);  // air drag
        p.position += p.velocity * delta;
        p.spin += 360.0f * delta;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && style == Style::Sparkles && lifetime > 0) {
        // Carries fractions between frames. With 40 sparkles, a lifetime of 1.5 s and 60 frames a
        // second, each frame adds about 0.44, so the third reaches 1.33, emits one and keeps 0.33.
        emitDebt_ += delta * static_cast<float>(count) / lifetime;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleEffect::Emit(int n) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec3 origin = GetObject().Position();
    for (int i = 0; i < n; ++i) {
        Particle p;
        const float angle = unit(random_) * glm::two_pi<float>();
        // The square root spreads starts evenly over the disc's area; without it they would crowd
        // the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float reach = radius * std::sqrt(unit(random_));
        p.position = origin + glm::vec3(std::cos(angle) * reach, 0.0f, std::sin(angle) * reach);
        if (style == Style::Confetti) {
            // Pieces fly outwards from where they start. At speed 4 the upward part lies between 4
            // and 12.
            p.velocity = glm::vec3(std::cos(angle), 2.0f + unit(random_), std::sin(angle)) * speed *
                         (0.5f + 0.5f * unit(random_));
            p.color = randomColors ? HsvToRgb(unit(random_), 0.8f, 1.0f) : startColor;
        } else {
            p.velocity = glm::vec3(0.0f, speed * (0.5f + 0.5f * unit(random_)), 0.0f);
            p.color = startColor;
        }
        p.lifetime = lifetime * (0.6f + 0.4f * unit(random_));
        p.size = size * (0.7f + 0.6f * unit(random_));
        p.spin = unit(random_) * 360.0f;
        particles_.push_back(p);
    }
}

}  // namespace sunbed
