#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sunbed {

/// Colours are linear RGBA in 0..1.
using Color = glm::vec4;

float Clamp01(float v);
/// Linear interpolation with the factor clamped to 0..1.
float Lerp(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);

/// The rotation of Euler angles in degrees, applied z first, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360), x taken in [-90, 90] before wrapping.
glm::vec3 QuatToEuler(const glm::quat& q);

/// Normalised linear interpolation of rotations along the shorter arc, factor clamped to 0..1.
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
/// Spherical interpolation of rotations along the shorter arc, factor clamped to 0..1.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
/// The rotation whose forward (+z) axis faces `forward` with its up axis towards `up`;
/// identity for a zero direction.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
/// The angle between two rotations, in degrees.
float Angle(const glm::quat& a, const glm::quat& b);
/// Dot product of two rotations (1 or -1 when they are the same).
float Dot(const glm::quat& a, const glm::quat& b);

/// Hue, saturation and value, each in 0..1, to an opaque RGB colour.
Color HsvToRgb(float h, float s, float v);
float Log10(float v);
float Pow(float base, float exponent);

/// a + b, held at the ends of the 64-bit range instead of wrapping past them.
int64_t SaturatingAdd(int64_t a, int64_t b);

}  // namespace sunbed
