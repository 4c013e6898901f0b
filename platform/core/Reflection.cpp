/*
 * Moves reflected fields to and from JSON. A reflect function shows its fields to a Reflector:
 * LoadFields supplies one that reads values through each field's ops, DumpFields one that writes
 * them, and RemapFields one that passes a RefRemap on. The ScalarToJson and ScalarFromJson
 * overloads convert the basic types. Bad input is thrown as a FieldError whose JSON pointer is
 * extended with the field name or array index on the way down.
 */
#include "platform/core/Reflection.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Maths.h"

namespace sunbed {

// Does not return, so code after a failed check can rely on the condition that was checked.
void ThrowFieldError(const std::string& pointer, const std::string& reason) { throw FieldError{pointer, reason}; }

// ----- scalars

// ----- JSON values

bool IsNull(const Json& j) { return j.is_null(); }
bool IsString(const Json& j) { return j.is_string(); }
bool IsArray(const Json& j) { return j.is_array(); }
// A value that is not an array counts as empty, so a loop up to this size needs no type check
// first.
size_t ArraySize(const Json& j) { return j.is_array() ? j.size() : 0; }
const Json& ArrayElement(const Json& j, size_t index) { return j.at(index); }
void SetNull(Json& out) { out = nullptr; }
void SetArray(Json& out) { out = Json::array(); }

// The returned reference points into the array's own storage, and a later append may move it: fill
// the element before adding the next.
Json& AppendNull(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

void ScalarToJson(bool v, Json& out) { out = v; }
void ScalarToJson(int32_t v, Json& out) { out = v; }
void ScalarToJson(int64_t v, Json& out) { out = v; }
// JSON has no infinity or NaN, so a non-finite number is stored as null. Reading that null back
// into a float is refused as not a number.
void ScalarToJson(float v, Json& out) { out = std::isfinite(v) ? Json(v) : Json(nullptr); }
void ScalarToJson(double v, Json& out) { out = std::isfinite(v) ? Json(v) : Json(nullptr); }
void ScalarToJson(const std::string& v, Json& out) { out = v; }
void ScalarToJson(const char* v, Json& out) { out = v; }
void ScalarToJson(const glm::vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
void ScalarToJson(const glm::vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void ScalarToJson(const glm::vec4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }
void ScalarToJson(const glm::quat& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }

void ScalarFromJson(bool& v, const Json& j, const std::string& p) {
    if (!j.is_boolean()) ThrowFieldError(p, "expected a boolean");
    v = j.get<bool>();
}

void ScalarFromJson(int32_t& v, const Json& j, const std::string& p) {
    if (!j.is_number_integer()) ThrowFieldError(p, "expected an integer");
    // The JSON library holds integers as signed or unsigned. Reading each by its own type keeps
    // 18446744073709551615 from turning into -1 and passing the range check.
    const auto wide = j.is_number_unsigned() ? static_cast<long double>(j.get<uint64_t>())
                                             : static_cast<long double>(j.get<int64_t>());
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        ThrowFieldError(p, "integer out of the 32-bit range");
    v = static_cast<int32_t>(j.get<int64_t>());
}

void ScalarFromJson(int64_t& v, const Json& j, const std::string& p) {
    if (!j.is_number_integer()) ThrowFieldError(p, "expected an integer");
    // Only an unsigned value can lie above the signed range, so the signed case needs no test.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        ThrowFieldError(p, "integer out of the 64-bit range");
    v = j.get<int64_t>();
}

// A double that a float cannot hold would turn into infinity and spread through positions and sizes.
void ScalarFromJson(float& v, const Json& j, const std::string& p) {
    if (!j.is_number()) ThrowFieldError(p, "expected a number");
    const double wide = j.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused as well.
    if (!(std::abs(wide) <= std::numeric_limits<float>::max()))
        ThrowFieldError(p, "a number beyond the range of a float (at most 3.4e38)");
    v = static_cast<float>(wide);
}

void ScalarFromJson(double& v, const Json& j, const std::string& p) {
    if (!j.is_number()) ThrowFieldError(p, "expected a number");
    v = j.get<double>();
}

void ScalarFromJson(std::string& v, const Json& j, const std::string& p) {
    if (!j.is_string()) ThrowFieldError(p, "expected a string");
    v = j.get<std::string>();
}

namespace {
template <int N>
glm::vec<N, float> NumbersFromJson(const Json& j, const std::string& p) {
    if (!j.is_array() || j.size() != N) ThrowFieldError(p, "expected an array of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        // Each element carries its own pointer, so a bad second number in /position is reported at
        // /position/1.
        ScalarFromJson(v[i], j[i], p + "/" + std::to_string(i));
    }
    return v;
}
}  // namespace

void ScalarFromJson(glm::vec2& v, const Json& j, const std::string& p) { v = NumbersFromJson<2>(j, p); }
void ScalarFromJson(glm::vec3& v, const Json& j, const std::string& p) { v = NumbersFromJson<3>(j, p); }
void ScalarFromJson(glm::vec4& v, const Json& j, const std::string& p) { v = NumbersFromJson<4>(j, p); }

void ScalarFromJson(glm::quat& v, const Json& j, const std::string& p) {
    if (j.is_array() && j.size() == 3) {
        v = EulerToQuat(NumbersFromJson<3>(j, p));
        return;
    }
    if (!j.is_array() || j.size() != 4)
        ThrowFieldError(p, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    const glm::vec4 q = NumbersFromJson<4>(j, p);
    // The JSON array has w last, while this constructor takes it first. Normalising makes rounded
    // input usable as a rotation: [0, 0, 0.7, 0.7] becomes about [0, 0, 0.707, 0.707].
    v = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
}

// ----- records and components

std::string Reflector::BoundsReason(long double least, long double most, bool whole) {
    // Whole bounds are printed as integers, since %Lg keeps only six significant digits and would
    // show 1234567 as 1.23457e+06.
    const auto text = [whole](long double v) {
        if (whole) return std::to_string(static_cast<long long>(v));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%Lg", v);
        return std::string(buffer);
    };
    return std::string(whole ? "expected a whole number" : "expected a number") + " from " + text(least) + " to " +
           text(most);
}

namespace {

// Reads the settings that the JSON object names; a bounded one out of its bounds names its own place.
class FieldLoader : public Reflector {
public:
    FieldLoader(const Json& value, LoadContext& context, const std::string& pointer)
        : value_(value), context_(context), pointer_(pointer) {}

    void Visit(const char* name, FieldRef f, FieldKind kind) override {
        // Other kinds are neither read nor entered in known, so a JSON object that names one is
        // refused as having an unknown field.
        if (kind != FieldKind::Setting) return;
        known.insert(name);
        auto it = value_.find(name);
        // A setting that the JSON leaves out keeps the value it already had.
        if (it != value_.end()) f.ops->fromJson(f.field, *it, context_, pointer_ + "/" + name);
    }

    void OutOfBounds(const char* name, const std::string& reason) override {
        // A setting that the object does not name has no place in the document to point at, so
        // nothing is thrown for it here.
        if (value_.contains(name)) ThrowFieldError(pointer_ + "/" + name, reason);
    }

    // Filled by Visit and compared with the object's keys once the reflection is over.
    std::set<std::string> known;

private:
    // These are references to the arguments of LoadFields, so a loader must not outlive that call.
    const Json& value_;
    LoadContext& context_;
    const std::string& pointer_;
};

}  // namespace

void LoadFields(const std::function<void(Reflector&)>& reflect, const Json& value, LoadContext& context,
                const std::string& pointer) {
    if (!value.is_object()) ThrowFieldError(pointer, "expected an object");
    FieldLoader loader(value, context, pointer);
    // The reflection has to run before the key check because it fills known. Settings are
    // therefore already written by the time an unknown field throws.
    reflect(loader);
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!loader.known.count(it.key()))
            ThrowFieldError(pointer + "/" + it.key(), "unknown field \"" + it.key() + "\"");
}

void DumpFields(const std::function<void(Reflector&)>& reflect, Json& out) {
    out = Json::object();
    // Fields are written whatever their kind, unlike in loading, so a dump can contain names that
    // LoadFields would refuse.
    LambdaReflector r([&](const char* name, FieldRef f, FieldKind) { f.ops->toJson(f.field, out[name]); });
    reflect(r);
}

Json DumpFields(const std::function<void(Reflector&)>& reflect) {
    Json out;
    DumpFields(reflect, out);
    return out;
}

void RemapFields(const std::function<void(Reflector&)>& reflect, const RefRemap& remap) {
    LambdaReflector r([&](const char*, FieldRef f, FieldKind kind) {
        // The remap entry of ops may be null, and such fields are left as they are.
        if (kind == FieldKind::Setting && f.ops->remap) f.ops->remap(f.field, remap);
    });
    reflect(r);
}

}  // namespace sunbed
