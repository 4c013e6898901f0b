#pragma once

// Fields are declared once, in a Reflect(Reflector&) member; that one declaration serves scene
// loading, cloning, the state dump and the inspector. Each field type has one FieldOps table.
//
// Only the JSON library's forward declarations are seen here: every header a behaviour includes
// stays free of the full library, which the loader, the state dump and the value readers below
// include in their own sources. Templates touch JSON values only through the helpers declared here.

#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/SceneError.h"

namespace sunbed {

using Json = nlohmann::json;
class Object;
class Component;

/// Resolves references while a scene file loads; every reference is resolved after all objects exist.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Calls assign with the object that `path` names once the whole file has been read;
    /// assign returns an error reason, or an empty string when the target fits.
    virtual void ResolveLater(std::string path, std::string pointer, std::function<std::string(Object*)> assign) = 0;
};

/// Maps references into a cloned subtree: targets inside the source map to their copies.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual Object* Map(Object* target) const = 0;
    virtual Component* Map(Component* target) const = 0;
};

/// The operations that one field type supports.
struct FieldOps {
    const std::type_info& type;
    void (*toJson)(const void* field, Json& out);
    void (*fromJson)(void* field, const Json& value, LoadContext& context, const std::string& pointer);
    void (*copy)(void* to, const void* from);
    void (*remap)(void* field, const RefRemap& remap);  ///< null for types that hold no reference
    /// Appends the objects the field refers to, in order (null for an empty reference); null for
    /// types that are not references or lists of them.
    void (*targets)(const void* field, std::vector<const Object*>& out);
};

/// Specialised per supported type: static ToJson (writing into `out`), FromJson, holdsRefs and Remap.
template <class T>
struct FieldTraits;

template <class T>
concept NamesObjects = requires(const T& v, std::vector<const Object*>& out) {
    FieldTraits<T>::Targets(v, out);
};

template <class T>
auto TargetsOf() -> void (*)(const void*, std::vector<const Object*>&) {
    if constexpr (NamesObjects<T>)
        return [](const void* f, std::vector<const Object*>& out) {
            FieldTraits<T>::Targets(*static_cast<const T*>(f), out);
        };
    else
        return nullptr;
}

template <class T>
const FieldOps& OpsOf() {
    using Traits = FieldTraits<T>;
    static const FieldOps ops{
        typeid(T),
        [](const void* f, Json& out) { Traits::ToJson(*static_cast<const T*>(f), out); },
        [](void* f, const Json& v, LoadContext& c, const std::string& p) {
            Traits::FromJson(*static_cast<T*>(f), v, c, p);
        },
        [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        Traits::holdsRefs ? +[](void* f, const RefRemap& r) { Traits::Remap(*static_cast<T*>(f), r); } : nullptr,
        TargetsOf<T>(),
    };
    return ops;
}

/// Settings come from the scene file and are copied by clones; state is run-time only (dumped, shown).
enum class FieldKind { Setting, State };

/// One field of a component or record, type-erased.
struct FieldRef {
    void* field;
    const FieldOps* ops;
    template <class T>
    static FieldRef To(T& field) {
        return {&field, &OpsOf<T>()};
    }
};

/// Visits every declared field of a component or record.
class Reflector {
public:
    virtual ~Reflector() = default;
    template <class T>
    void Field(const char* name, T& value) {
        Visit(name, FieldRef::To(value), FieldKind::Setting);
    }
    /// A setting that a scene file may give only from `least` to `most`: a count that sizes an
    /// allocation, or a value whose range the game relies on.
    template <class T>
    void Field(const char* name, T& value, std::type_identity_t<T> least, std::type_identity_t<T> most) {
        Visit(name, FieldRef::To(value), FieldKind::Setting);
        if (!(value >= least && value <= most))
            OutOfBounds(name, BoundsReason(static_cast<long double>(least), static_cast<long double>(most),
                                           std::is_integral_v<T>));
    }
    template <class T>
    void State(const char* name, T& value) {
        Visit(name, FieldRef::To(value), FieldKind::State);
    }
    virtual void Visit(const char* name, FieldRef field, FieldKind kind) = 0;
    /// A bounded setting holds a value outside its bounds: loading refuses it; other walks (the dump, the
    /// inspector) show the value the game has come to, which may lie anywhere.
    virtual void OutOfBounds(const char* /*name*/, const std::string& /*reason*/) {}

private:
    static std::string BoundsReason(long double least, long double most, bool whole);
};

/// A reflector built from a callable, for one-off walks over fields.
template <class F>
class LambdaReflector : public Reflector {
public:
    explicit LambdaReflector(F f) : f_(std::move(f)) {}
    void Visit(const char* name, FieldRef field, FieldKind kind) override { f_(name, field, kind); }

private:
    F f_;
};

template <class T>
concept Reflectable = requires(T& t, Reflector& r) {
    t.Reflect(r);
};

/// Loads the fields of a reflectable value from a JSON object; unknown keys are errors.
void LoadFields(const std::function<void(Reflector&)>& reflect, const Json& value, LoadContext& context,
                const std::string& pointer);
/// Dumps every field (settings and state) of a reflectable value into `out`, an object.
void DumpFields(const std::function<void(Reflector&)>& reflect, Json& out);
/// The same, as a value, for code that includes the whole JSON library.
Json DumpFields(const std::function<void(Reflector&)>& reflect);
/// Remaps the references held by every field.
void RemapFields(const std::function<void(Reflector&)>& reflect, const RefRemap& remap);

[[noreturn]] void ThrowFieldError(const std::string& pointer, const std::string& reason);

// ----- JSON values, for the templates below and the field types of other modules

bool IsNull(const Json& j);
bool IsString(const Json& j);
bool IsArray(const Json& j);
size_t ArraySize(const Json& j);  ///< 0 for anything but an array
const Json& ArrayElement(const Json& j, size_t index);
void SetNull(Json& out);
void SetArray(Json& out);
Json& AppendNull(Json& array);  ///< appends a null and returns it, to be written in place

// ----- scalars and GLM values ---------------------------------------------------------------------

void ScalarFromJson(bool& v, const Json& j, const std::string& p);
void ScalarFromJson(int32_t& v, const Json& j, const std::string& p);
void ScalarFromJson(int64_t& v, const Json& j, const std::string& p);
void ScalarFromJson(float& v, const Json& j, const std::string& p);
void ScalarFromJson(double& v, const Json& j, const std::string& p);
void ScalarFromJson(std::string& v, const Json& j, const std::string& p);
void ScalarFromJson(glm::vec2& v, const Json& j, const std::string& p);
void ScalarFromJson(glm::vec3& v, const Json& j, const std::string& p);
void ScalarFromJson(glm::vec4& v, const Json& j, const std::string& p);
void ScalarFromJson(glm::quat& v, const Json& j, const std::string& p);  ///< Euler degrees [x, y, z] or [x, y, z, w]
void ScalarToJson(bool v, Json& out);
void ScalarToJson(int32_t v, Json& out);
void ScalarToJson(int64_t v, Json& out);
void ScalarToJson(float v, Json& out);  ///< non-finite values are written as null
void ScalarToJson(double v, Json& out);
void ScalarToJson(const std::string& v, Json& out);
void ScalarToJson(const char* v, Json& out);
void ScalarToJson(const glm::vec2& v, Json& out);
void ScalarToJson(const glm::vec3& v, Json& out);
void ScalarToJson(const glm::vec4& v, Json& out);
void ScalarToJson(const glm::quat& v, Json& out);

template <class T>
concept Scalar = requires(T& v, const Json& j, Json& out, const std::string& p) {
    ScalarFromJson(v, j, p);
    ScalarToJson(v, out);
};

template <Scalar T>
struct FieldTraits<T> {
    static constexpr bool holdsRefs = false;
    static void Remap(T&, const RefRemap&) {}
    static void ToJson(const T& v, Json& out) { ScalarToJson(v, out); }
    static void FromJson(T& v, const Json& j, LoadContext&, const std::string& p) { ScalarFromJson(v, j, p); }
};

// Enumerations are stored as their integer value.
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    static constexpr bool holdsRefs = false;
    static void Remap(T&, const RefRemap&) {}
    static void ToJson(const T& v, Json& out) { ScalarToJson(static_cast<int32_t>(v), out); }
    static void FromJson(T& v, const Json& j, LoadContext&, const std::string& p) {
        int32_t i = 0;
        ScalarFromJson(i, j, p);
        v = static_cast<T>(i);
    }
};

// ----- lists ----------------------------------------------------------------------------------------

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool holdsRefs = FieldTraits<T>::holdsRefs;
    static void ToJson(const std::vector<T>& v, Json& out) {
        SetArray(out);
        for (const T& e : v) FieldTraits<T>::ToJson(e, AppendNull(out));
    }
    static void FromJson(std::vector<T>& v, const Json& j, LoadContext& c, const std::string& p) {
        if (!IsArray(j)) ThrowFieldError(p, "expected an array");
        v.clear();
        v.resize(ArraySize(j));
        for (size_t i = 0; i < v.size(); ++i)
            FieldTraits<T>::FromJson(v[i], ArrayElement(j, i), c, p + "/" + std::to_string(i));
    }
    static void Remap(std::vector<T>& v, const RefRemap& r) {
        for (T& e : v) FieldTraits<T>::Remap(e, r);
    }
    static void Targets(const std::vector<T>& v, std::vector<const Object*>& out) requires NamesObjects<T> {
        for (const T& e : v) FieldTraits<T>::Targets(e, out);
    }
};

// ----- records: plain structs with their own Reflect ----------------------------------------------

template <class T>
requires Reflectable<T> &&(!std::is_base_of_v<Component, T>)struct FieldTraits<T> {
    static constexpr bool holdsRefs = true;
    static void ToJson(const T& v, Json& out) {
        DumpFields([&](Reflector& r) { const_cast<T&>(v).Reflect(r); }, out);
    }
    static void FromJson(T& v, const Json& j, LoadContext& c, const std::string& p) {
        LoadFields([&](Reflector& r) { v.Reflect(r); }, j, c, p);
    }
    static void Remap(T& v, const RefRemap& remap) {
        RemapFields([&](Reflector& r) { v.Reflect(r); }, remap);
    }
};

}  // namespace sunbed
