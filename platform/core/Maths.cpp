/*
 * Interpolation, rotation, colour and saturating integer helpers on top of glm and the standard
 * library. The interpolating functions pass their factor through Clamp01, so a factor outside the
 * range gives an end value instead of overshooting. EulerToQuat and QuatToEuler share one axis
 * order, y times x times z, and must change together.
 */
#include "platform/core/Maths.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <limits>

namespace sunbed {

namespace {
float WrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // Rounding noise around zero must not show as a full turn: -0.00001 becomes 0 here, not 360.
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    return w;
}
}  // namespace

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

float Dot(const glm::quat& a, const glm::quat& b) { return glm::dot(a, b); }

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would go the long way round, so b is flipped.
    const glm::quat target = Dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, Dot(a, b) < 0.0f ? -b : b, Clamp01(t)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // With up parallel to forward the cross product vanishes, so world z stands in for up, or
    // world y when forward is exactly +z.
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, 1) == z ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as one rotation; the cap keeps rounding above 1 from
    // making acos return NaN.
    const float d = std::min(std::fabs(Dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Color HsvToRgb(float h, float s, float v) {
    // Only the fraction of the hue counts, so 1.25 acts as 0.25. With s and v at 1 that gives hp
    // 1.5, c 1 and x 0.5, and case 1 yields (0.5, 1, 0).
    h = h - std::floor(h);
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    glm::vec3 rgb;
    switch (static_cast<int>(hp) % 6) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    const float m = v - c;
    return {rgb.r + m, rgb.g + m, rgb.b + m, 1.0f};
}

float Log10(float v) { return std::log10(v); }

float Pow(float base, float exponent) { return std::pow(base, exponent); }

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace sunbed
