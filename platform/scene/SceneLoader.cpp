/*
 * Turns a JSON scene document into live objects, and takes back what it made if anything fails.
 * Load brackets the work with the scene's BeginLoad and EndLoad, while a Builder does it in
 * passes: it measures the expanded trees, builds templates and then objects, resolves the
 * references queued on the way, and checks that components have the parts they need. Creation
 * steps wait until all passes have succeeded. A field error carries a JSON pointer to the place at
 * fault, to which Load adds the file name.
 */
#include "platform/scene/SceneLoader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/Maths.h"
#include "platform/core/TextFile.h"
#include "platform/scene/PartLookup.h"

namespace sunbed {

namespace {

// Builds objects from JSON. Relative reference paths resolve against the root of the template
// instance they were written in (or the scene root outside templates); all references resolve at
// the end, once every object exists.
class Builder : public LoadContext {
public:
    Builder(Scene& scene, const ComponentRegistry& registry, const Json& document)
        : scene_(scene), registry_(registry), document_(document) {}

    void BuildAll() {
        CheckKeys(document_, "", {"templates", "objects"});
        MeasureAll();
        if (auto it = document_.find("templates"); it != document_.end()) {
            if (!it->is_object()) Fail("/templates", "expected an object of templates by name");
            // All names are collected before any template is built, so a template may use one that
            // comes later in the order.
            for (auto t = it->begin(); t != it->end(); ++t) templates_[t.key()] = &t.value();
            for (auto& [name, json] : templates_) {
                CheckName(name, "/templates/" + Escape(name));
                BuildTree(*json, "/templates/" + Escape(name), nullptr, name, true);
            }
        }
        auto objects = document_.find("objects");
        if (objects == document_.end()) Fail("", "missing \"objects\"");
        if (!objects->is_array()) Fail("/objects", "expected an array of objects");
        for (size_t i = 0; i < objects->size(); ++i) Build((*objects)[i], "/objects/" + std::to_string(i), nullptr);
        ResolveAll();
        CheckParts();
    }

    // Keeps base_ as it is now, since it will have moved on by the time ResolveAll runs and
    // relative paths need the instance they were written in. The assign function may point into a
    // component's field, so the component must stay alive until then.
    void ResolveLater(std::string path, std::string pointer, std::function<std::string(Object*)> assign) override {
        pending_.push_back({std::move(path), std::move(pointer), base_, std::move(assign)});
    }

private:
    struct Pending {
        std::string path;
        std::string pointer;
        Object* base;
        std::function<std::string(Object*)> assign;
    };

    [[noreturn]] static void Fail(const std::string& pointer, const std::string& reason) {
        ThrowFieldError(pointer, reason);
    }

    // ----- limits, checked before anything is built: a small file must not make a huge or deep tree

    static constexpr int kMaxDepth = 256;
    static constexpr uint64_t kMaxObjects = 1'000'000;

    struct Size {
        uint64_t objects = 0;
        int height = 0;  // levels of objects, this one included
    };

    // Sections of the wrong shape are passed over here, as BuildAll reports them. Templates count
    // towards the total even when nothing uses them, because each is built once as a template.
    void MeasureAll() {
        if (auto t = document_.find("templates"); t != document_.end() && t->is_object())
            for (auto it = t->begin(); it != t->end(); ++it)
                Count(MeasureTemplate(it.key(), "/templates/" + Escape(it.key()), 1).objects,
                      "/templates/" + Escape(it.key()));
        if (auto o = document_.find("objects"); o != document_.end() && o->is_array())
            for (size_t i = 0; i < o->size(); ++i) {
                const std::string pointer = "/objects/" + std::to_string(i);
                Count(Measure((*o)[i], pointer, 1).objects, pointer);
            }
    }

    void Count(uint64_t objects, const std::string& pointer) {
        total_ += objects;
        if (total_ > kMaxObjects)
            Fail(pointer, "the scene would make more than " + std::to_string(kMaxObjects) + " objects");
    }

    // The call depth follows the depth of objects, so the limit also bounds this recursion.
    Size Measure(const Json& j, const std::string& pointer, int depth) {
        if (depth > kMaxDepth) Fail(pointer, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        // A malformed entry counts as one object and is left for BuildTree to report.
        if (!j.is_object()) return {1, 1};
        if (auto it = j.find("instance"); it != j.end() && it->is_string())
            return MeasureTemplate(it->get<std::string>(), pointer + "/instance", depth);
        Size size{1, 1};
        if (auto it = j.find("children"); it != j.end() && it->is_array())
            for (size_t i = 0; i < it->size(); ++i) {
                const Size child = Measure((*it)[i], pointer + "/children/" + std::to_string(i), depth + 1);
                // Capped one above the limit: 999,999 objects plus a child of 5 gives 1,000,001,
                // enough to fail the test below without letting the sum grow over many children.
                size.objects = std::min(size.objects + child.objects, kMaxObjects + 1);
                size.height = std::max(size.height, child.height + 1);
            }
        if (size.objects > kMaxObjects)
            Fail(pointer, "this would make more than " + std::to_string(kMaxObjects) + " objects");
        return size;
    }

    // Each template is measured once and then looked up, so templates that use each other many
    // times over cost little to measure although their counts multiply: if A holds two of B and B
    // two of a plain C, then C stands for 1 object, B for 3 and A for 7.
    Size MeasureTemplate(const std::string& name, const std::string& pointer, int depth) {
        auto known = measured_.find(name);
        if (known == measured_.end()) {
            auto templates = document_.find("templates");
            if (templates == document_.end() || !templates->is_object() || !templates->contains(name)) return {1, 1};
            // A name still in measuring_ was reached again from inside its own tree, which would
            // expand without end.
            if (measuring_.count(name)) Fail(pointer, "template \"" + name + "\" contains itself");
            measuring_.insert(name);
            const Size size = Measure((*templates)[name], "/templates/" + Escape(name), depth);
            measuring_.erase(name);
            known = measured_.emplace(name, size).first;
        }
        // A remembered height may have been found at another depth, so it is tested against this
        // one: at depth 250 a height of 7 reaches level 256 and passes, while 8 reaches 257 and
        // fails.
        if (depth - 1 + known->second.height > kMaxDepth)
            Fail(pointer, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return known->second;
    }

    // Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Going character by
    // character keeps the new tildes from being escaped again.
    static std::string Escape(const std::string& key) {
        std::string out;
        for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return out;
    }

    static void CheckKeys(const Json& j, const std::string& pointer, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) Fail(pointer, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) Fail(pointer + "/" + Escape(it.key()), "unknown field \"" + it.key() + "\"");
        }
    }

    // These characters have a meaning in paths: a slash parts the names, '#' starts a component
    // type in an override key and a leading '@' marks a template path. A name with them could not
    // be looked up by path.
    static void CheckName(const std::string& name, const std::string& pointer) {
        if (name.empty() || name.find_first_of("/#") != std::string::npos || name[0] == '@')
            Fail(pointer, "an object name must be non-empty, without '/' or '#', and not start with '@'");
    }

    Object& Build(const Json& j, const std::string& pointer, Object* parent) {
        if (j.is_object() && j.contains("instance")) return BuildInstance(j, pointer, parent);
        return BuildTree(j, pointer, parent, "", false);
    }

    // An object with its components and children. Template roots are named by their key.
    Object& BuildTree(const Json& j, const std::string& pointer, Object* parent, const std::string& templateName,
                      bool templateRoot) {
        // Serves three cases: a plain object has an empty templateName, a template root has its
        // key and templateRoot set, and an instance has the key without templateRoot, so it is
        // created under its parent and may be renamed.
        CheckKeys(j, pointer, {"name", "active", "position", "rotation", "scale", "components", "children"});
        std::string name = templateName;
        if (auto it = j.find("name"); it != j.end()) {
            ScalarFromJson(name, *it, pointer + "/name");
            if (templateRoot && name != templateName) Fail(pointer + "/name", "a template root is named by its key");
        }
        if (name.empty()) Fail(pointer, "missing \"name\"");
        CheckName(name, pointer + "/name");
        Object& o = templateRoot ? scene_.CreateTemplate(name) : scene_.CreateObject(name, parent);
        built_.push_back({&o, pointer});
        // Inside a template or an instance, relative paths start at this object. The old base
        // comes back afterwards, so what follows a nested instance resolves against the outer one
        // again.
        Object* savedBase = base_;
        if (!templateName.empty()) base_ = &o;
        ApplyPlacement(o, j, pointer);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Fail(pointer + "/components", "expected an array of components");
            for (size_t i = 0; i < it->size(); ++i)
                AddComponent(o, (*it)[i], pointer + "/components/" + std::to_string(i));
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Fail(pointer + "/children", "expected an array of objects");
            for (size_t i = 0; i < it->size(); ++i) Build((*it)[i], pointer + "/children/" + std::to_string(i), &o);
        }
        base_ = savedBase;
        return o;
    }

    // Missing keys leave the current value alone, so an instance or an override changes just what
    // it names after the template's own placement has been applied.
    void ApplyPlacement(Object& o, const Json& j, const std::string& pointer) {
        if (auto it = j.find("active"); it != j.end()) {
            bool active = true;
            ScalarFromJson(active, *it, pointer + "/active");
            o.SetActive(active);
        }
        if (auto it = j.find("position"); it != j.end()) {
            glm::vec3 p;
            ScalarFromJson(p, *it, pointer + "/position");
            o.SetLocalPosition(p);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            glm::quat q;
            ScalarFromJson(q, *it, pointer + "/rotation");
            o.SetLocalRotation(q);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            glm::vec3 s;
            if (it->is_number()) {
                float uniform = 1.0f;
                ScalarFromJson(uniform, *it, pointer + "/scale");
                s = glm::vec3(uniform);
            } else
                ScalarFromJson(s, *it, pointer + "/scale");
            o.SetLocalScale(s);
        }
    }

    void AddComponent(Object& o, const Json& j, const std::string& pointer) {
        if (!j.is_object()) Fail(pointer, "expected an object");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) Fail(pointer + "/type", "expected a component type name");
        std::shared_ptr<Component> c = registry_.Make(type->get<std::string>());
        if (!c) Fail(pointer + "/type", "unknown component type \"" + type->get<std::string>() + "\"");
        // Works on a copy without "type", which names the class to make and would otherwise reach
        // LoadFields as a field.
        Json fields = j;
        fields.erase("type");
        // A field that is itself named "type" goes in a nested "fields" object, as the state dump writes it.
        if (auto nested = j.find("fields"); nested != j.end()) {
            fields.erase("fields");
            if (!nested->is_object()) Fail(pointer + "/fields", "expected an object of fields");
            // Goes straight to LoadFields, so an "enabled" in here is a field of the component,
            // while one beside "type" switches the component on or off.
            LoadFields([&](Reflector& r) { c->Reflect(r); }, *nested, *this, pointer + "/fields");
        }
        LoadComponentFields(*c, fields, pointer);
        // Only the pointer moves and the component stays where it is, so the field addresses held
        // by pending_ remain good.
        o.Attach(std::move(c));
    }

    // Takes the fields by value because "enabled" is erased once handled, and the document must
    // stay unchanged.
    void LoadComponentFields(Component& c, Json fields, const std::string& pointer) {
        if (auto it = fields.find("enabled"); it != fields.end()) {
            bool enabled = true;
            ScalarFromJson(enabled, *it, pointer + "/enabled");
            c.SetEnabled(enabled);
            fields.erase("enabled");
        }
        LoadFields([&](Reflector& r) { c.Reflect(r); }, fields, *this, pointer);
    }

    // An instance of a template: the template's tree, renamed and placed, with its overrides.
    Object& BuildInstance(const Json& j, const std::string& pointer, Object* parent) {
        CheckKeys(j, pointer, {"instance", "name", "active", "position", "rotation", "scale", "set"});
        std::string templateName;
        ScalarFromJson(templateName, j["instance"], pointer + "/instance");
        auto t = templates_.find(templateName);
        if (t == templates_.end()) Fail(pointer + "/instance", "no template named \"" + templateName + "\"");
        if (expanding_.count(templateName))
            Fail(pointer + "/instance", "template \"" + templateName + "\" contains itself");
        // Holds the templates being expanded around this point. The name is taken out again
        // afterwards, so two siblings may use the same template.
        expanding_.insert(templateName);
        Object& o = BuildTree(*t->second, "/templates/" + Escape(templateName), parent, templateName, false);
        expanding_.erase(templateName);
        built_.back().pointer = pointer;

        if (auto it = j.find("name"); it != j.end()) {
            std::string name;
            ScalarFromJson(name, *it, pointer + "/name");
            CheckName(name, pointer + "/name");
            o.SetName(name);
        }
        ApplyPlacement(o, j, pointer);
        if (auto it = j.find("set"); it != j.end()) ApplyOverrides(o, *it, pointer + "/set");
        return o;
    }

    // "path" sets placement and activity of an object of the instance; "path#Type" sets component fields.
    void ApplyOverrides(Object& root, const Json& set, const std::string& pointer) {
        if (!set.is_object()) Fail(pointer, "expected an object of overrides by path");
        Object* savedBase = base_;
        // References in an override are relative to this instance, not to the template or scene
        // that places it.
        base_ = &root;
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string entry = pointer + "/" + Escape(it.key());
            // "Arm/Hand#Light" gives the path "Arm/Hand" and the type "Light"; "#Light" means the
            // instance root, and without a '#' the whole key is the path.
            const size_t hash = it.key().find('#');
            const std::string path = it.key().substr(0, hash);
            Object* target = FindRelative(root, path);
            if (!target) Fail(entry, "no object at path \"" + path + "\" in the instance");
            if (hash == std::string::npos) {
                CheckKeys(it.value(), entry, {"active", "position", "rotation", "scale"});
                ApplyPlacement(*target, it.value(), entry);
                continue;
            }
            const std::string type = it.key().substr(hash + 1);
            Component* component = nullptr;
            for (auto& c : target->Components())
                if (!component && type == c->TypeName()) component = c.get();
            if (!component) Fail(entry, "no component " + type + " at \"" + path + "\"");
            LoadComponentFields(*component, it.value(), entry);
        }
        base_ = savedBase;
    }

    // An empty path or "." is the base itself. The walk stops at the first name that is missing
    // and gives null.
    static Object* FindRelative(Object& base, const std::string& path) {
        Object* at = &base;
        if (path.empty() || path == ".") return at;
        std::stringstream parts(path);
        std::string part;
        while (at && std::getline(parts, part, '/')) at = at->Find(part);
        return at;
    }

    Object* Resolve(const Pending& p) const {
        // Anything after a '#' is cut off, as the field's own type decides which component to
        // take.
        const std::string path = p.path.substr(0, p.path.find('#'));
        if (!path.empty() && (path[0] == '/' || path[0] == '@')) return scene_.FindPath(path);
        if (p.base) return FindRelative(*p.base, path);
        // Outside a template "A/B" is read as "/A/B"; with no base, an empty path or "." names
        // nothing and fails in ResolveAll.
        return path.empty() || path == "." ? nullptr : scene_.FindPath("/" + path);
    }

    // A path names one object only if none of the objects it steps through has a sibling of its name.
    void CheckUnique(const Object& target, const Pending& p) const {
        const bool absolute = p.path[0] == '/' || p.path[0] == '@' || !p.base;
        // A relative path ends at its base, whose own name is not part of the path and may have
        // twins.
        const Object* stop = absolute ? nullptr : p.base;
        for (const Object* o = &target; o && o != stop; o = o->Parent()) {
            const Object* parent = o->Parent();
            const auto& siblings = parent ? parent->Children() : o->IsTemplate() ? scene_.Templates() : scene_.Roots();
            size_t named = 0;
            // The object counts itself, so 1 is the normal result. With two top-level objects
            // named A, "/A/B" passes at B and fails at A.
            for (const auto& s : siblings) named += s->Name() == o->Name();
            if (named > 1)
                Fail(p.pointer, "path \"" + p.path + "\" is ambiguous: two objects named \"" + o->Name() + "\" under " +
                                    (parent            ? parent->Path()
                                     : o->IsTemplate() ? "the templates"
                                                       : "the scene root"));
        }
    }

    void ResolveAll() {
        for (const Pending& p : pending_) {
            Object* target = Resolve(p);
            if (!target) Fail(p.pointer, "no object at path \"" + p.path + "\"");
            CheckUnique(*target, p);
            // An empty string means the reference was set; otherwise it says why not, such as a
            // missing component.
            if (std::string error = p.assign(target); !error.empty()) Fail(p.pointer, error);
        }
    }

    // The parts that creation steps cannot do without, before any creation step runs.
    void CheckParts() const {
        for (const auto& [object, pointer] : built_)
            for (const auto& c : object->Components())
                if (auto missing = MissingParts(*c, true); !missing.empty())
                    Fail(pointer, object->Path() + ": " + missing.front());
    }

    Scene& scene_;
    const ComponentRegistry& registry_;
    const Json& document_;
    std::map<std::string, const Json*> templates_;
    std::set<std::string> expanding_;
    std::vector<Pending> pending_;
    Object* base_ = nullptr;
    struct Built {
        Object* object;
        std::string pointer;
    };
    std::vector<Built> built_;
    std::map<std::string, Size> measured_;
    std::set<std::string> measuring_;
    uint64_t total_ = 0;
};

}  // namespace

void SceneLoader::LoadFile(const std::string& path) {
    // Reading and parsing come before Load, so a file that cannot be read or parsed never touches
    // the scene.
    Load(ParseJsonText(ReadTextFile(path, kMaxFileBytes), path), path);
}

void SceneLoader::Load(const Json& document, const std::string& file) {
    scene_.BeginLoad();
    try {
        // The Builder is gone at the end of this statement, before creation steps in EndLoad can
        // destroy objects it points to.
        Builder(scene_, registry_, document).BuildAll();
        scene_.EndLoad();
    } catch (const FieldError& e) {
        scene_.AbortLoad();
        throw SceneError(file, e.pointer, e.reason);
    } catch (...) {
        // Anything else, such as an exception from a creation step, also undoes the load but
        // passes on unchanged.
        scene_.AbortLoad();
        throw;
    }
}

Json ParseJsonText(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw SceneError(file, "", "invalid JSON: " + JsonErrorReason(text, e));
    }
}

// nlohmann's messages start with their own id; a number overflow names no place, so find it.
std::string JsonErrorReason(const std::string& text, const std::exception& e) {
    std::string reason = e.what();
    // Turns "[json.exception.out_of_range.406] number overflow" into "number overflow"; text
    // without that prefix is kept whole.
    if (const size_t id = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && id != std::string::npos)
        reason = reason.substr(id + 2);
    if (dynamic_cast<const Json::parse_error*>(&e)) return reason;
    // Only a SAX reader is handed the position of the failing token.
    struct Locator : nlohmann::json_sax<Json> {
        // Stays at npos if the second parse finds no fault, and the reason is then returned
        // without a place. The value handlers return true just to let the parse go on.
        size_t position = std::string::npos;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
            position = at;
            return false;
        }
    } locator;
    Json::sax_parse(text, &locator);
    if (locator.position == std::string::npos) return reason;
    // The position may lie past the end of the text, so it is capped before it serves as an
    // offset.
    const size_t end = std::min(locator.position, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    const size_t lineStart = end ? text.rfind('\n', end - 1) : std::string::npos;
    const size_t column = end - (lineStart == std::string::npos ? 0 : lineStart + 1);
    return reason + " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace sunbed
