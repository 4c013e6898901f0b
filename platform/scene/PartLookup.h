#pragma once

// A behaviour's creation step finds the parts it works with by name, by index or through a
// reference field. Each such lookup is declared once, next to the code that uses it: the creation
// step finds the part through the declaration, a scene load refuses an object whose required parts
// are missing, and the lint of the shipped scenes checks every declared part.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sunbed {

/// A path of steps from a behaviour's object to a part, and the component the part must carry.
class PartLookup {
public:
    /// A lookup made by the creation step of `Owner`.
    template <class Owner>
    static PartLookup Of() {
        return Of<Owner>(Owner::kTypeName);
    }
    /// The same for an abstract `Owner`, which has no type name of its own: the checks ask for the part on
    /// every class derived from it and name the owner `ownerName`.
    template <class Owner>
    static PartLookup Of(const char* ownerName) {
        return PartLookup(ownerName, [](const Component& c) { return dynamic_cast<const Owner*>(&c) != nullptr; });
    }
    /// Then the first object of this name in the whole scene.
    PartLookup InScene(std::string name) &&;
    /// Then the parent.
    PartLookup Parent() &&;
    /// Then the child of this name; two children of that name make the part ambiguous.
    PartLookup Child(std::string name) &&;
    /// Then the child at this index.
    PartLookup ChildAt(size_t index) &&;
    /// Then every child, in order, each followed on by the steps after this one (a row of groups).
    PartLookup EachChild() &&;
    /// Then the object that entry `index` of the owner's reference field `name` refers to.
    PartLookup Field(std::string name, size_t index = 0) &&;
    /// The part carries a T.
    template <class T>
    PartLookup With() && {
        componentName_ = T::kTypeName;
        carries_ = [](const Object& o) { return o.Get<T>() != nullptr; };
        return std::move(*this);
    }
    /// The creation step copes without the part; only the lint of the shipped scenes asks for it.
    PartLookup Optional() &&;

    /// The part for this owner, or null when it is missing.
    Object* Find(const Component& owner) const;
    template <class T>
    T* Get(const Component& owner) const {
        Object* part = Find(owner);
        return part ? part->Get<T>() : nullptr;
    }
    /// For a lookup through `EachChild`: one part per child, in order, null where it is missing.
    std::vector<Object*> FindEach(const Component& owner) const;
    template <class T>
    std::vector<T*> GetEach(const Component& owner) const {
        std::vector<T*> parts;
        for (Object* part : FindEach(owner)) parts.push_back(part ? part->Get<T>() : nullptr);
        return parts;
    }

    const std::string& OwnerName() const { return ownerName_; }
    /// The component is an `Owner` (or derives from it).
    bool AppliesTo(const Component& component) const { return appliesTo_(component); }
    bool Required() const { return required_; }
    /// Empty when the part is there (or cannot be judged, above a template's root); else what is missing.
    std::string Missing(const Component& owner) const;
    /// "child "PickUpZone Size" with a MeshRenderer", as error messages name the part.
    std::string Describe() const;

private:
    struct Step {
        enum class Kind { Parent, Child, ChildAt, EachChild, Field, InScene } kind;
        std::string name;
        size_t index = 0;
    };
    enum class Outcome { Found, Missing, Unknown };

    PartLookup(const char* owner, bool (*appliesTo)(const Component&)) : ownerName_(owner), appliesTo_(appliesTo) {}
    /// Follows the steps from `from` on, starting at `at`, and appends where each path ends (null where
    /// it finds nothing) to `ends`; an `EachChild` step follows the rest from every child.
    Outcome Walk(const Component& owner, size_t from, Object* at, std::vector<Object*>& ends, std::string& why) const;
    Outcome Walk(const Component& owner, std::vector<Object*>& ends, std::string& why) const;

    std::string ownerName_;
    bool (*appliesTo_)(const Component&);
    std::vector<Step> steps_;
    std::string componentName_;
    bool (*carries_)(const Object&) = nullptr;
    bool required_ = true;
};

/// Keeps a lookup for the checks and returns it, for a declaration beside the code that uses it:
/// `const PartLookup& kFloor = DeclarePart(PartLookup::Of<PickZone>().Child("PickUpZone Size"));`
const PartLookup& DeclarePart(PartLookup lookup);

/// What is missing for this component, one line per missing part; required parts only, or all.
std::vector<std::string> MissingParts(const Component& component, bool requiredOnly);

}  // namespace sunbed
