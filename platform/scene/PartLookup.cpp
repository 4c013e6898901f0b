/*
 * Follows declared paths from a component's object to the parts it works with, and words a message
 * for those that are missing. The chained calls build up a list of steps, and DeclarePart stores
 * the finished lookup for the rest of the program. Finding a part and checking for it run the same
 * Walk, so both judge a part alike. MissingParts picks the declarations that fit a component's
 * class and asks each of them.
 */
#include "platform/scene/PartLookup.h"

#include <deque>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Scene.h"

namespace sunbed {

namespace {

// Declarations live as long as the program; a deque keeps their addresses stable.
std::deque<PartLookup>& Declarations() {
    // Created on first use, so declarations made by static initialisers in other source files find
    // it ready.
    static std::deque<PartLookup> declarations;
    return declarations;
}

// The declarations that apply to a component's class, in the order they were made, found once per class: a load
// checks every component of the scene, and asking every declaration of the game about each one in turn (a
// dynamic_cast each) was a tenth of a headless start.
const std::vector<const PartLookup*>& DeclarationsFor(const Component& component) {
    static std::unordered_map<std::type_index, std::vector<const PartLookup*>> byClass;
    static size_t declared = 0;
    const std::deque<PartLookup>& all = Declarations();
    // Comparing sizes is enough because declarations are added and never removed. Clearing ends
    // the life of the lists returned earlier, so don't keep one across a new declaration.
    if (declared != all.size()) {  // declared since: find them all again
        byClass.clear();
        declared = all.size();
    }
    // typeid gives the component's most derived class. One answer per class holds because
    // AppliesTo tests nothing but the class.
    auto [at, fresh] = byClass.try_emplace(typeid(component));
    if (fresh)
        for (const PartLookup& lookup : all)
            if (lookup.AppliesTo(component)) at->second.push_back(&lookup);
    return at->second;
}

// An unknown field, or one of a kind without targets, yields an empty list, which Walk then
// reports as a missing part.
std::vector<const Object*> FieldTargets(const Component& owner, const std::string& field) {
    std::vector<const Object*> targets;
    LambdaReflector r([&](const char* name, FieldRef f, FieldKind) {
        if (field == name && f.ops->targets) f.ops->targets(f.field, targets);
    });
    // The cast is there because Reflect is not const; the visitor above just collects targets.
    const_cast<Component&>(owner).Reflect(r);
    return targets;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Like the other steps, works on a temporary and moves it onward, so a chain builds one lookup
// without copying its steps.
PartLookup PartLookup::Parent() && {
    steps_.push_back({Step::Kind::Parent, "", 0});
    return std::move(*this);
}

PartLookup PartLookup::Child(std::string name) && {
    steps_.push_back({Step::Kind::Child, std::move(name), 0});
    return std::move(*this);
}

PartLookup PartLookup::ChildAt(size_t index) && {
    steps_.push_back({Step::Kind::ChildAt, "", index});
    return std::move(*this);
}

PartLookup PartLookup::EachChild() && {
    steps_.push_back({Step::Kind::EachChild, "", 0});
    return std::move(*this);
}

PartLookup PartLookup::Field(std::string name, size_t index) && {
    steps_.push_back({Step::Kind::Field, std::move(name), index});
    return std::move(*this);
}

PartLookup PartLookup::InScene(std::string name) && {
    steps_.push_back({Step::Kind::InScene, std::move(name), 0});
    return std::move(*this);
}

PartLookup PartLookup::Optional() && {
    // Changes nothing in how the part is found; MissingParts reads it when asked for required
    // parts only.
    required_ = false;
    return std::move(*this);
}

PartLookup::Outcome PartLookup::Walk(const Component& owner, size_t from, Object* at, std::vector<Object*>& ends,
                                     std::string& why) const {
    // Every path that ends adds one entry, null on failure, which keeps FindEach's results in line
    // with the children.
    const auto end = [&ends](Object* part, Outcome outcome) {
        ends.push_back(part);
        return outcome;
    };
    for (size_t i = from; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        switch (step.kind) {
            case Step::Kind::Parent:
                // Above a template's root lies whatever it is cloned into: nothing to judge yet.
                if (!at->Parent() && at->IsTemplate()) return end(nullptr, Outcome::Unknown);
                at = at->Parent();
                break;
            case Step::Kind::Child: {
                size_t named = 0;
                // Counted first because Object::Find would quietly return the first of several.
                for (const auto& child : at->Children()) named += child->Name() == step.name;
                if (named > 1) {
                    why = "two children named " + Quoted(step.name) + " under " + at->Path();
                    return end(nullptr, Outcome::Missing);
                }
                at = at->Find(step.name);
                break;
            }
            case Step::Kind::ChildAt:
                at = at->Child(step.index);
                break;
            case Step::Kind::EachChild: {
                // Missing outweighs Unknown, and Unknown outweighs Found. The loop goes on after a
                // failure so that each child still gets its entry. With no children the outcome is
                // Found with no entries, so nothing is reported missing.
                Outcome outcome = Outcome::Found;
                for (const auto& child : at->Children()) {
                    const Outcome one = Walk(owner, i + 1, child.get(), ends, why);
                    if (one == Outcome::Missing)
                        outcome = Outcome::Missing;
                    else if (one == Outcome::Unknown && outcome == Outcome::Found)
                        outcome = Outcome::Unknown;
                }
                // The recursive calls have already followed the remaining steps.
                return outcome;
            }
            case Step::Kind::Field: {
                // Reads the owner's field, not anything on the object reached so far, so earlier
                // steps don't affect where this one leads.
                const auto targets = FieldTargets(owner, step.name);
                at = step.index < targets.size() ? const_cast<Object*>(targets[step.index]) : nullptr;
                break;
            }
            case Step::Kind::InScene:
                at = at->GetScene().Find(step.name);
                break;
        }
        // Catches every step that led nowhere, before the next one would dereference null.
        if (!at) return end(nullptr, Outcome::Missing);
    }
    // Without With() there is no component test, and reaching the object is enough.
    return !carries_ || carries_(*at) ? end(at, Outcome::Found) : end(nullptr, Outcome::Missing);
}

PartLookup::Outcome PartLookup::Walk(const Component& owner, std::vector<Object*>& ends, std::string& why) const {
    return Walk(owner, 0, &owner.GetObject(), ends, why);
}

Object* PartLookup::Find(const Component& owner) const {
    std::vector<Object*> ends;
    std::string why;
    // A path through EachChild gives a part here only if it ends in exactly one; with two children
    // the answer is null. Unknown gives null as well.
    return Walk(owner, ends, why) == Outcome::Found && ends.size() == 1 ? ends.front() : nullptr;
}

std::vector<Object*> PartLookup::FindEach(const Component& owner) const {
    std::vector<Object*> ends;
    std::string why;
    // The outcome can be dropped, since the nulls in the list show which parts are missing.
    Walk(owner, ends, why);
    return ends;
}

std::string PartLookup::Missing(const Component& owner) const {
    std::vector<Object*> ends;
    std::string why;
    // Unknown counts as nothing to report, so a template is not faulted for what lies above its
    // root.
    if (Walk(owner, ends, why) != Outcome::Missing) return {};
    return ownerName_ + " needs " + Describe() + (why.empty() ? "" : " (" + why + ")");
}

std::string PartLookup::Describe() const {
    std::string path;
    for (const Step& step : steps_) {
        if (!path.empty()) path += " / ";
        switch (step.kind) {
            case Step::Kind::Parent:
                path += "the parent";
                break;
            case Step::Kind::Child:
                path += "child " + Quoted(step.name);
                break;
            case Step::Kind::ChildAt:
                path += "child " + std::to_string(step.index);
                break;
            case Step::Kind::EachChild:
                path += "every child";
                break;
            case Step::Kind::InScene:
                path += "an object " + Quoted(step.name) + " in the scene";
                break;
            case Step::Kind::Field:
                // Index 0 is left out: entry 1 of "slots" reads "slots"[1], entry 0 just "slots".
                path +=
                    "the object in " + Quoted(step.name) + (step.index ? "[" + std::to_string(step.index) + "]" : "");
                break;
        }
    }
    // A lookup without steps asks for a component beside the owner.
    if (path.empty()) path = "its own object";
    if (!componentName_.empty()) path += " with " + componentName_;
    return path;
}

// The larger count makes DeclarationsFor rebuild its lists at the next check.
const PartLookup& DeclarePart(PartLookup lookup) { return Declarations().emplace_back(std::move(lookup)); }

std::vector<std::string> MissingParts(const Component& component, bool requiredOnly) {
    std::vector<std::string> missing;
    for (const PartLookup* lookup : DeclarationsFor(component)) {
        if (requiredOnly && !lookup->Required()) continue;
        // An empty message means this lookup has nothing to report.
        if (std::string why = lookup->Missing(component); !why.empty()) missing.push_back(std::move(why));
    }
    return missing;
}

}  // namespace sunbed
