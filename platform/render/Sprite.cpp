/*
 * Draws the sprites from formulas instead of image files. Small signed-distance functions describe
 * shapes, and PictureOf picks a function that turns a point into a list of coloured layers.
 * DrawSprite samples that function at each pixel's centre, turns distances into edge coverage and
 * blends the layers in list order. Distances are negative inside a shape, so a minimum joins
 * shapes, a maximum intersects them, and an absolute value minus w leaves an outline 2w wide. The
 * name table ties the same enumeration to the text in scene files.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace sunbed {

namespace {

// Indexed by the enumeration's value, so the order must match Sprite exactly. A sprite added
// without a name here leaves a null entry that the name search would compare against.
constexpr const char* kNames[kSpriteCount] = {
    "none",       "circle",    "ring",    "square",  "square frame", "arrow", "money",    "mat",
    "surf board", "ice cream", "buff",    "manager", "zone",         "hand",  "music on", "music off",
    "sound on",   "sound off", "sparkle", "shadow",  "gear",         "cross"};

using glm::vec2;
using glm::vec4;

// Signed distances in the unit square's coordinates: x right and y up in [-1, 1].
float Disc(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// Takes half extents. Outside, the first term is the distance to the nearest edge or corner;
// inside, it is zero and the second gives the negative depth. For half extents (0.5, 0.1) around
// the origin, the point (0.8, 0.5) gives 0.5 and the centre gives -0.1.
float Rect(vec2 p, vec2 c, vec2 half) {
    const vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// Shrinks the box by r and grows it back, so the outer size stays as given and only the corners
// round. Neither half extent may be smaller than r.
float RoundRect(vec2 p, vec2 c, vec2 half, float r) { return Rect(p, c, half - vec2(r)) - r; }
// A stroke with round ends: h is the nearest point's place along the line, clamped to its ends.
// The two ends must differ, or the division is by zero.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    // Inside when on the same side of all three edges; the distance is the nearest edge's.
    auto edge = [&](vec2 e0, vec2 e1) {
        // The edge turned a quarter clockwise: an edge running right, (1, 0), gets the normal (0,
        // -1). Coinciding corners would have no direction to normalise.
        const vec2 n = glm::normalize(vec2(e1.y - e0.y, e0.x - e1.x));
        return glm::dot(p - e0, n);
    };
    // The edge normals point outwards for a counter-clockwise triangle.
    const float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    // The sign lets callers list corners in either order; the speaker's horn is clockwise, the
    // arrow's head is not. Beyond a corner the result is less than the true distance, so a grown
    // triangle keeps sharp points.
    return std::max({s * edge(a, b), s * edge(b, c), s * edge(c, a)});
}

// One painted shape. Later layers in a list cover earlier ones, and the colour's alpha scales the
// shape's coverage.
struct Layer {
    float distance;
    vec4 color;
};
using Picture = std::function<std::vector<Layer>(vec2)>;

const vec4 kWhite{1, 1, 1, 1};
const vec4 kDark{0.15f, 0.15f, 0.2f, 1};
const vec4 kRim{0.3f, 0.18f, 0.05f, 1};

std::vector<Layer> Speaker(vec2 p, bool on) {
    std::vector<Layer> out{
        {std::min(Rect(p, {-0.55f, 0}, {0.15f, 0.22f}), Triangle(p, {-0.5f, 0}, {-0.05f, 0.55f}, {-0.05f, -0.55f})),
         kWhite}};
    if (on) {
        // A ring cut to the part right of x = 0.2, which leaves a sound wave. On the axis it spans
        // x from 0.28 to 0.42.
        out.push_back({std::max(std::abs(Disc(p, {-0.1f, 0}, 0.45f)) - 0.07f, 0.2f - p.x), kWhite});
        out.push_back({std::max(std::abs(Disc(p, {-0.1f, 0}, 0.75f)) - 0.07f, 0.35f - p.x), kWhite});
    } else {
        out.push_back(
            {std::min(Segment(p, {0.2f, -0.3f}, {0.8f, 0.3f}, 0.08f), Segment(p, {0.2f, 0.3f}, {0.8f, -0.3f}, 0.08f)),
             kWhite});
    }
    return out;
}

std::vector<Layer> Note(vec2 p, bool on) {
    const float note = std::min({Disc(p, {-0.35f, -0.45f}, 0.22f), Disc(p, {0.4f, -0.3f}, 0.22f),
                                 Rect(p, {-0.17f, 0.05f}, {0.05f, 0.5f}), Rect(p, {0.58f, 0.2f}, {0.05f, 0.5f}),
                                 Segment(p, {-0.17f, 0.55f}, {0.58f, 0.7f}, 0.1f)});
    std::vector<Layer> out{{note, kWhite}};
    // Added last so that the red stroke lies over the note.
    if (!on) out.push_back({Segment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.08f), {1, 0.3f, 0.3f, 1}});
    return out;
}

Picture PictureOf(Sprite sprite) {
    switch (sprite) {
        case Sprite::None:
            return [](vec2) { return std::vector<Layer>{}; };
        case Sprite::Circle:
            return [](vec2 p) { return std::vector<Layer>{{Disc(p, {0, 0}, 0.95f), kWhite}}; };
        case Sprite::Ring:
            // The band runs from radius 0.70 to 0.94, which keeps its outer edge inside the
            // square.
            return [](vec2 p) { return std::vector<Layer>{{std::abs(Disc(p, {0, 0}, 0.82f)) - 0.12f, kWhite}}; };
        case Sprite::Square:
            return [](vec2 p) { return std::vector<Layer>{{RoundRect(p, {0, 0}, {0.95f, 0.95f}, 0.12f), kWhite}}; };
        case Sprite::SquareFrame:
            return [](vec2 p) {
                return std::vector<Layer>{{std::abs(RoundRect(p, {0, 0}, {0.85f, 0.85f}, 0.15f)) - 0.09f, kWhite}};
            };
        case Sprite::Arrow:
            return [](vec2 p) {
                // Pointing up; the dark rim keeps a tinted arrow readable on sand and water alike.
                const float arrow = std::min(Rect(p, {0, -0.4f}, {0.26f, 0.45f}),
                                             Triangle(p, {-0.72f, 0.02f}, {0.72f, 0.02f}, {0, 0.8f}));
                // Subtracting 0.12 grows the whole outline, and the rim goes first so that the
                // white arrow covers its middle. The rim's sharp tip reaches about y = 0.98, so a
                // wider rim would soon be cut off by the square.
                return std::vector<Layer>{{arrow - 0.12f, kRim}, {arrow, kWhite}};
            };
        case Sprite::Money:
            return [](vec2 p) {
                return std::vector<Layer>{
                    {RoundRect(p, {0, 0}, {0.9f, 0.55f}, 0.12f), {0.3f, 0.75f, 0.3f, 1}},
                    {std::abs(RoundRect(p, {0, 0}, {0.75f, 0.42f}, 0.08f)) - 0.04f, {0.7f, 0.95f, 0.6f, 1}},
                    {Disc(p, {0, 0}, 0.25f), {0.8f, 1, 0.7f, 1}}};
            };
        case Sprite::Mat:
            return [](vec2 p) {
                std::vector<Layer> out{{RoundRect(p, {0, 0}, {0.45f, 0.9f}, 0.15f), {0.2f, 0.55f, 0.95f, 1}}};
                // The maximum clips each stripe to the mat's outline, including its rounded
                // corners.
                for (float y : {-0.5f, 0.0f, 0.5f})
                    out.push_back(
                        {std::max(Rect(p, {0, y}, {0.45f, 0.1f}), RoundRect(p, {0, 0}, {0.45f, 0.9f}, 0.15f)), kWhite});
                return out;
            };
        case Sprite::SurfBoard:
            return [](vec2 p) {
                // Stretching x makes the circle an ellipse about 0.37 wide and 0.95 high from its
                // centre. Dividing the distance by 2.6 undoes the stretch across the sides, which
                // would otherwise have too hard an edge; the tips come out softer.
                const vec2 q{p.x * 2.6f, p.y};
                return std::vector<Layer>{
                    {Disc(q, {0, 0}, 0.95f) / 2.6f, {1, 0.6f, 0.2f, 1}},
                    {std::max(Rect(p, {0, 0}, {0.05f, 0.9f}), Disc(q, {0, 0}, 0.95f) / 2.6f), kWhite}};
            };
        case Sprite::IceCream:
            return [](vec2 p) {
                return std::vector<Layer>{
                    {Triangle(p, {-0.4f, 0.1f}, {0.4f, 0.1f}, {0, -0.95f}), {0.9f, 0.7f, 0.4f, 1}},
                    {std::min(Disc(p, {0, 0.35f}, 0.42f), Disc(p, {0, 0.75f}, 0.2f)), {1, 0.55f, 0.7f, 1}}};
            };
        case Sprite::Buff:
            return [](vec2 p) {
                return std::vector<Layer>{
                    {std::min({Rect(p, {0, 0}, {0.5f, 0.1f}), Rect(p, {-0.55f, 0}, {0.12f, 0.45f}),
                               Rect(p, {0.55f, 0}, {0.12f, 0.45f}), Rect(p, {-0.8f, 0}, {0.08f, 0.28f}),
                               Rect(p, {0.8f, 0}, {0.08f, 0.28f})}),
                     {0.35f, 0.35f, 0.4f, 1}}};
            };
        case Sprite::Manager:
            return [](vec2 p) {
                return std::vector<Layer>{
                    {std::min(Disc(p, {0, 0.45f}, 0.3f), RoundRect(p, {0, -0.45f}, {0.6f, 0.4f}, 0.3f)), kWhite}};
            };
        case Sprite::Zone:
            return [](vec2 p) {
                return std::vector<Layer>{{std::min(Triangle(p, {-0.85f, 0.05f}, {0.85f, 0.05f}, {0, 0.85f}),
                                                    Rect(p, {0, -0.4f}, {0.6f, 0.45f})),
                                           kWhite},
                                          {Rect(p, {0, -0.55f}, {0.18f, 0.3f}), kDark}};
            };
        case Sprite::Hand:
            return [](vec2 p) {
                return std::vector<Layer>{{std::min({Segment(p, {0, -0.1f}, {0, 0.75f}, 0.15f),
                                                     RoundRect(p, {0.15f, -0.45f}, {0.45f, 0.4f}, 0.25f),
                                                     Segment(p, {-0.35f, -0.3f}, {-0.6f, 0.05f}, 0.12f)}),
                                           kWhite}};
            };
        case Sprite::MusicOn:
            return [](vec2 p) { return Note(p, true); };
        case Sprite::MusicOff:
            return [](vec2 p) { return Note(p, false); };
        case Sprite::SoundOn:
            return [](vec2 p) { return Speaker(p, true); };
        case Sprite::SoundOff:
            return [](vec2 p) { return Speaker(p, false); };
        case Sprite::Sparkle:
            return [](vec2 p) {
                // A four-pointed star: the distance shrinks along the axes.
                const float star = std::sqrt(std::abs(p.x)) + std::sqrt(std::abs(p.y)) - 0.95f;
                // The star reaches about 0.90 along the axes but only 0.23 in x and y on the
                // diagonals. The value is not a true distance, so the edge's softness varies
                // around the outline.
                return std::vector<Layer>{{star * 0.5f, kWhite}};
            };
        case Sprite::Shadow:
            return [](vec2 p) {
                // Soft all the way: alpha falls from the centre to the rim.
                const float fall = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                // The constant -1 means full coverage at any size, leaving the shape to alpha
                // alone. The smoothing curve is flat at both ends: a fall of 0.25 gives about
                // 0.16, and 0.5 gives 0.5.
                return std::vector<Layer>{{-1.0f, vec4(0, 0, 0, fall * fall * (3 - 2 * fall))}};
            };
        case Sprite::Gear:
            return [](vec2 p) {
                const float a = std::atan2(p.y, p.x);
                // The cosine is positive in eight sectors, giving eight teeth of radius 0.84 with
                // gaps at 0.60. The second term below cuts a hole of radius 0.25.
                const float teeth = 0.72f + 0.12f * (std::cos(8 * a) > 0 ? 1.0f : -1.0f);
                return std::vector<Layer>{{std::max(glm::length(p) - teeth, 0.25f - glm::length(p)), kWhite}};
            };
        case Sprite::Cross:
            return [](vec2 p) {
                return std::vector<Layer>{{std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.16f),
                                                    Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.16f)),
                                           kWhite}};
            };
    }
    // Reached only by a value that names no sprite, which is then drawn as fully transparent.
    return [](vec2) { return std::vector<Layer>{}; };
}

}  // namespace

// The value must be one of the enumerators, since the index is not checked.
const char* SpriteName(Sprite sprite) { return kNames[static_cast<int>(sprite)]; }

void FieldTraits<Sprite>::FromJson(Sprite& v, const Json& j, LoadContext&, const std::string& p) {
    std::string name;
    ScalarFromJson(name, j, p);
    // Names must match exactly, including the spaces in names such as "surf board".
    for (int i = 0; i < kSpriteCount; ++i)
        if (name == kNames[i]) {
            v = static_cast<Sprite>(i);
            return;
        }
    ThrowFieldError(p, "unknown sprite \"" + name + "\"");
}

// The cast comes first so that the byte count is not multiplied as int. A size of 0 gives an empty
// result.
std::vector<uint8_t> DrawSprite(Sprite sprite, int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    const Picture picture = PictureOf(sprite);
    const float pixel = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres and flips y, so row 0 is the top. At size 4 a pixel is 0.5
            // wide and the first one samples (-0.75, 0.75).
            const vec2 p{-1.0f + (x + 0.5f) * pixel, 1.0f - (y + 0.5f) * pixel};
            vec4 out{0.0f};
            // With pixels 0.5 wide, a distance of 0 covers half the pixel, 0.125 a quarter, and
            // -0.25 or less all of it.
            for (const Layer& layer : picture(p)) {
                // Coverage over one pixel's width gives smooth edges; layers are painted over each other.
                const float coverage = std::clamp(0.5f - layer.distance / pixel, 0.0f, 1.0f) * layer.color.a;
                // The running colour is already multiplied by its alpha, which lets partly covered
                // layers add up correctly.
                out = vec4(glm::vec3(layer.color) * coverage + glm::vec3(out) * (1 - coverage),
                           coverage + out.a * (1 - coverage));
            }
            uint8_t* px = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            // Divides the alpha back out so that edges keep their full colour: half-covered white
            // is stored as 255 with alpha 128, not as grey. An empty pixel skips the division by
            // zero.
            const glm::vec3 straight = out.a > 0 ? glm::vec3(out) / out.a : glm::vec3(0.0f);
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>(std::lround(std::clamp(straight[c], 0.0f, 1.0f) * 255));
            px[3] = static_cast<uint8_t>(std::lround(std::clamp(out.a, 0.0f, 1.0f) * 255));
        }
    return pixels;
}

}  // namespace sunbed
