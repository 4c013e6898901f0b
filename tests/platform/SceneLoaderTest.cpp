/*
 * Loads scenes from JSON text through SceneLoader and checks the objects, field values and
 * references that come out, or the exact text of the SceneError when the data is bad. The
 * behaviours at the top give the loader something to fill, to create and to refuse, and the
 * fixture registers them so that a "type" in the text can name them. Needs declared through
 * PartLookup are checked by the same loads. Bad files run against a fresh scene or against one
 * that already holds an object, which shows what a failed load must undo.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Probe.h"
#include "platform/physics/Physics.h"
#include "platform/scene/PartLookup.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

// Has a field for each kind of value the tests set from JSON: plain and bounded numbers, text, a
// vector, an object reference, a component reference and a list of references. The field names and
// bounds given in Reflect appear word for word in the expected errors, so a change here means a
// change there.
struct Pad : Behaviour {
    SUNBED_COMPONENT(Pad)
public:
    // Shares its name with the JSON key that picks the component. A plain "type" is read as the
    // component's name, so a file sets this field through the nested "fields" object.
    int32_t type = 0;
    int32_t price = 0;
    int32_t count = 0;
    float speed = 1.0f;
    float rate = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    Ref<Object> target;
    Ref<Probe> probe;
    std::vector<Ref<Object>> points;
    void Reflect(Reflector& r) override {
        r.Field("type", type);
        r.Field("price", price);
        // Both bounds are inclusive when a file is loaded: 100 is accepted, while -1 and 500 are
        // refused.
        r.Field("count", count, 0, 100);
        r.Field("speed", speed);
        r.Field("rate", rate, 0.5f, 2.0f);
        r.Field("label", label);
        r.Field("offset", offset);
        r.Field("target", target);
        r.Field("probe", probe);
        r.Field("points", points);
    }
};

// Claims a single-instance slot, runs a frame task and notes who enters its trigger.
struct Claimer : Behaviour {
    SUNBED_COMPONENT(Claimer)
public:
    // Static, so it is shared by every Claimer and outlives a single scene. It must be empty again
    // after a failed load, or the next Claimer would find the slot taken.
    static inline Ref<Claimer> s;
    // Also static, and nothing here clears it. A new test that lets a Claimer's trigger fire adds
    // to the same list and has to allow for entries left by others in the process.
    static inline std::vector<std::string> entered;
    void Create() override {
        ClaimSlot(s, *this);
        StartTask(Sit());
    }
    void TriggerEnter(Object& other) override { entered.push_back(GetObject().Name() + " " + other.Name()); }
    // A hundred seconds is far longer than these tests run, so once started the task is still
    // waiting at the checks. A running count of 0 after a failed load therefore can't come from
    // the task having finished.
    Task Sit() { co_await WaitSeconds(100.0); }
};

// A creation step that finds its object unusable.
struct Refuses : Behaviour {
    SUNBED_COMPONENT(Refuses)
public:
    // Creation runs once all is loaded, so this fails at a later stage than a bad field or path.
    // The place in the error is fixed text, which is why the test puts this behaviour in the
    // second object.
    void Create() override { throw SceneError("test.json", "/objects/1", "refused"); }
};

// A behaviour whose creation step needs a child "Part" with a Probe.
struct Needy : Behaviour {
    SUNBED_COMPONENT(Needy)
};
// Declared at namespace scope, so the need is known before a test body runs. Loading a Needy
// without a matching child then fails, even though Needy itself has no code that looks for one.
const PartLookup& kNeededPart = DeclarePart(PartLookup::Of<Needy>().Child("Part").With<Probe>());

// An abstract base whose creation step needs a child "Base Part"; its kinds inherit the need.
struct NeedyBase : Behaviour {
    // Being abstract, the base can't be added to an object itself; its need is met or missed
    // through a derived kind.
    virtual void Kind() = 0;
};
struct NeedyKind : NeedyBase {
    SUNBED_COMPONENT(NeedyKind)
public:
    void Kind() override {}
};
// The base has no SUNBED_COMPONENT line, so its name is passed as text. The error for a NeedyKind
// without the child shows this name, "NeedyBase", and not the kind's own.
const PartLookup& kBasePart = DeclarePart(PartLookup::Of<NeedyBase>("NeedyBase").Child("Base Part"));

// A registry of groups: every child needs a "Part" with a Probe.
struct Row : Behaviour {
    SUNBED_COMPONENT(Row)
};
// One group without a fitting "Part" is enough to fail the load. The same lookup also fetches the
// parts at run time through GetEach.
const PartLookup& kEachPart = DeclarePart(PartLookup::Of<Row>().EachChild().Child("Part").With<Probe>());

// A type used in a test's JSON must be in this registry, or the load stops with "unknown component
// type".
struct SceneFiles : ProbeTest {
    ComponentRegistry registry;
    SceneFiles() {
        registry.Add<Probe>();
        registry.Add<Pad>();
        registry.Add<Claimer>();
        registry.Add<Refuses>();
        registry.Add<Needy>();
        registry.Add<NeedyKind>();
        registry.Add<Row>();
    }
    // Builds a new loader for each call but keeps the scene, so a second call adds to what the
    // first one left. No file is read here: "test.json" is just the label that starts an error
    // message.
    void Load(const std::string& text) { SceneLoader(scene, registry).Load(Json::parse(text), "test.json"); }
};

TEST_F(SceneFiles, TemplatesInstancesOverridesAndReferencesLoad) {
    // The path forms differ in where they start: "/Spawn" at the scene root, "Place Zone" at the
    // instance root, and "@Matrass" means the template itself. "/Spawn" is named before its object
    // appears in the text, so references can be resolved only after the objects exist. In "set",
    // "#Pad" is a component on the instance root and "Place Zone" is a child.
    Load(R"({
      "templates": {
        "Matrass": {
          "components": [{"type": "Pad", "price": 10, "target": "Place Zone", "probe": "Place Zone"}],
          "children": [{"name": "Place Zone", "position": [0, 0, 1],
                        "components": [{"type": "Probe", "tag": "zone", "target": "."}]}]
        }
      },
      "objects": [
        {"name": "All Matrasses", "children": [
          {"instance": "Matrass", "name": "Matrass 1"},
          {"instance": "Matrass", "name": "Matrass 2", "position": [3, 0, 0],
           "set": {"#Pad": {"price": 25, "points": ["/Spawn", "@Matrass"]}, "Place Zone": {"active": false}}}
        ]},
        {"name": "Spawn", "rotation": [0, 90, 0], "scale": 2}
      ]
    })");
    Object* first = scene.FindPath("/All Matrasses/Matrass 1");
    Object* second = scene.FindPath("/All Matrasses/Matrass 2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Get<Pad>()->price, 10);
    EXPECT_EQ(second->Get<Pad>()->price, 25);
    EXPECT_EQ(second->LocalPosition().x, 3.0f);
    EXPECT_EQ(second->Get<Pad>()->target.get(), second->Find("Place Zone")) << "relative to the instance root";
    EXPECT_EQ(first->Get<Pad>()->probe.get(), first->Find("Place Zone")->Get<Probe>());
    // The "." is written on the child's Probe yet gives the instance root, not the child, because
    // relative paths in a template start at the root.
    EXPECT_EQ(first->Find("Place Zone")->Get<Probe>()->target.get(), first);
    EXPECT_THAT(second->Get<Pad>()->points,
                ElementsAre(Ref<Object>(scene.Find("Spawn")), Ref<Object>(scene.FindTemplate("Matrass"))));
    EXPECT_FALSE(second->Find("Place Zone")->ActiveSelf());
    EXPECT_EQ(scene.Find("Spawn")->LocalScale(), glm::vec3(2.0f));
    // One pair of calls for two instances: the second one's zone is switched off by its "set", and
    // the template's own Probe isn't created.
    EXPECT_THAT(Calls(), ElementsAre("zone create f-1", "zone enabled f-1")) << "creation once all is loaded";
}

TEST_F(SceneFiles, AFieldNamedTypeIsSetThroughTheNestedFieldsObject) {
    // Nested and direct fields can be mixed in one component: "type" comes from "fields", "price"
    // from the component itself.
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Pad", "fields": {"type": 2}, "price": 5}]}]})");
    Pad* pad = scene.Find("A")->Get<Pad>();
    EXPECT_EQ(pad->type, 2);
    EXPECT_EQ(pad->price, 5);
}

// Each message has the file label, a JSON pointer to the offending value and a reason. Pointer
// indices count from 0, so "/objects/2/components/0/target" is the target of the first component
// of the third object.
TEST_F(SceneFiles, BadDataStopsWithThePlaceAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The pointer goes as deep as the fault: a 3 in "points": ["/A", 3] is reported at points/1,
    // and a bad override at its key under "set". A missing part is reported at the object or
    // template that was loaded, followed by the scene path of the one that has the need, such as
    // "/A" or "@T". A price of 3000000000 is refused because it exceeds the int32_t maximum of
    // 2147483647, and a template inside itself stops at the inner "instance" instead of nesting
    // forever.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "price": 1.5}]}]})",
         "test.json: /objects/0/components/0/price: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "prize": 1}]}]})",
         "test.json: /objects/0/components/0/prize: unknown field \"prize\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pudding"}]}]})",
         "test.json: /objects/0/components/0/type: unknown component type \"Pudding\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "target": "/Nowhere"}]}]})",
         "test.json: /objects/0/components/0/target: no object at path \"/Nowhere\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "probe": "/A"}]}]})",
         "test.json: /objects/0/components/0/probe: no Probe on /A"},
        {R"({"objects": [{"instance": "Ghost"}]})", "test.json: /objects/0/instance: no template named \"Ghost\""},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         "test.json: /objects/0/positon: unknown field \"positon\""},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})",
         "test.json: /objects/0/position: expected an array of 3 numbers"},
        {R"({"objects": [{"name": "A/B"}]})",
         "test.json: /objects/0/name: an object name must be non-empty, without '/' or '#', and not start with '@'"},
        {R"({"objects": [{"active": true}]})", "test.json: /objects/0: missing \"name\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "points": ["/A", 3]}]}]})",
         "test.json: /objects/0/components/0/points/1: expected a path or null"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "price": 3000000000}]}]})",
         "test.json: /objects/0/components/0/price: integer out of the 32-bit range"},
        {R"({"templates": {"T": {"children": [{"instance": "T"}]}}, "objects": [{"instance": "T"}]})",
         "test.json: /templates/T/children/0/instance: template \"T\" contains itself"},
        {R"({"templates": {"T": {"components": [{"type": "Pad"}]}},
             "objects": [{"instance": "T", "set": {"#Probe": {}}}]})",
         "test.json: /objects/0/set/#Probe: no component Probe at \"\""},
        {R"({"objects": {}})", "test.json: /objects: expected an array of objects"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "fields": {"typo": 1}}]}]})",
         "test.json: /objects/0/components/0/fields/typo: unknown field \"typo\""},
        {R"({"object": []})", "test.json: /object: unknown field \"object\""},
        {R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "B", "components": [{"type": "Pad", "target": "/A"}]}]})",
         "test.json: /objects/2/components/0/target: path \"/A\" is ambiguous: two objects named \"A\" under the scene "
         "root"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Needy"}], "children": [{"name": "Part"}]}]})",
         "test.json: /objects/0: /A: Needy needs child \"Part\" with Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Needy"}],
             "children": [{"name": "Part", "components": [{"type": "Probe"}]}, {"name": "Part"}]}]})",
         "test.json: /objects/0: /A: Needy needs child \"Part\" with Probe (two children named \"Part\" under /A)"},
        {R"({"templates": {"T": {"components": [{"type": "Needy"}]}}, "objects": [{"instance": "T", "name": "B"}]})",
         "test.json: /templates/T: @T: Needy needs child \"Part\" with Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NeedyKind"}]}]})",
         "test.json: /objects/0: /A: NeedyBase needs child \"Base Part\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Row"}], "children": [
             {"name": "G1", "children": [{"name": "Part", "components": [{"type": "Probe"}]}]}, {"name": "G2"}]}]})",
         "test.json: /objects/0: /A: Row needs every child / child \"Part\" with Probe"},
        {R"({"objects": [{"name": "A", "scale": 1e39}]})",
         "test.json: /objects/0/scale: a number beyond the range of a float (at most 3.4e38)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "count": 1000000000}]}]})",
         "test.json: /objects/0/components/0/count: expected a whole number from 0 to 100"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "count": -1}]}]})",
         "test.json: /objects/0/components/0/count: expected a whole number from 0 to 100"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pad", "rate": 0.25}]}]})",
         "test.json: /objects/0/components/0/rate: expected a number from 0.5 to 2"},
        {R"({"templates": {"T": {"components": [{"type": "Pad", "count": 5}]}},
             "objects": [{"instance": "T", "set": {"#Pad": {"count": 500}}}]})",
         "test.json: /objects/0/set/#Pad/count: expected a whole number from 0 to 100"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, since many of them name an object "A" and leftovers would
        // make "/A" ambiguous.
        Scene fresh;
        try {
            SceneLoader(fresh, registry).Load(Json::parse(c.text), "test.json");
            // Reached when the load did not throw; without it such a case would pass unnoticed.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.text;
        }
    }
}

// The bounds hold what a file may say; the game may move a value beyond them (a wallet grows) and the
// dump still shows it.
TEST_F(SceneFiles, BoundedSettingsLoadAtTheirBoundsAndLaterValuesBeyondThemStillDump) {
    // Takes one bound from each end: 100 is the top of "count" and 0.5 the bottom of "rate".
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Pad", "count": 100, "rate": 0.5}]}]})");
    Pad* pad = scene.FindPath("/A")->Get<Pad>();
    EXPECT_EQ(pad->count, 100);
    EXPECT_EQ(pad->rate, 0.5f);
    // Written straight to the field, so no check runs. DumpFields goes through the same Reflect
    // with the same bounds and still gives 5000.
    pad->count = 5000;
    EXPECT_EQ(DumpFields([&](Reflector& r) { pad->Reflect(r); })["count"], 5000);
}

TEST_F(SceneFiles, ALookupThroughEveryChildGivesOnePartPerChildInOrderAndNullWhereItIsMissing) {
    // Loading this row from JSON would fail, as G2 has no "Part", so it is put together by hand.
    scene.BeginLoad();
    Object& row = scene.CreateObject("Row");
    // Hides the fixture's registry: in the rest of this test the name means the Row.
    const Row& registry = row.Add<Row>();
    for (const char* group : {"G1", "G2", "G3"}) {
        Object& g = scene.CreateObject(group, &row);
        // The second character is the group's digit, so G1 and G3 get a tagged Probe and G2 gets
        // no child at all.
        if (group[1] != '2') scene.CreateObject("Part", &g).Add<Probe>().tag = group;
    }
    // A child without the part keeps its place as null, so the index of a part is also the index
    // of its group: parts[2] belongs to G3, not to the second part found.
    const std::vector<Probe*> parts = kEachPart.GetEach<Probe>(registry);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->tag, "G1");
    EXPECT_EQ(parts[1], nullptr);
    EXPECT_EQ(parts[2]->tag, "G3");
    EXPECT_EQ(kEachPart.Find(registry), nullptr) << "a lookup through every child has no single part";
    scene.EndLoad();
}

TEST_F(SceneFiles, ALoadThatFailsLeavesNothingOfTheFileBehind) {
    // Needed before the loads, since the zone's BoxVolume isn't among the types the fixture
    // registers.
    InstallPhysics(scene, registry);
    // Stands for what was in the scene before the load. Walker and zone both keep the default
    // position, so the walker is inside the zone's box and would enter its trigger if that box
    // stayed in the physics world.
    Object& walker = scene.CreateObject("Walker");
    walker.Add<PhysicsBody>().kinematic = true;
    walker.Add<CapsuleVolume>();
    Frames(1);
    // A valid object placed ahead of the bad one, so that a failed load has a slot, a task and a
    // trigger to undo.
    const std::string zone =
        R"({"name": "Zone", "components": [{"type": "BoxVolume", "size": [4, 4, 4], "isTrigger": true},
                                           {"type": "Claimer"}]})";
    struct Case {
        std::string objects;
        const char* error;
    };
    // The first case fails on a reference, the second in a creation step, when other objects may
    // already have been created.
    const Case cases[] = {
        {zone + R"(, {"name": "B", "components": [{"type": "Pad", "target": "/Nowhere"}]})",
         "test.json: /objects/1/components/0/target: no object at path \"/Nowhere\""},
        {zone + R"(, {"name": "B", "components": [{"type": "Refuses"}]})", "test.json: /objects/1: refused"},
    };
    for (const Case& c : cases) {
        try {
            Load(R"({"templates": {"T": {"components": [{"type": "Claimer"}]}}, "objects": [)" + c.objects + "]}");
            ADD_FAILURE() << "loaded: " << c.objects;
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // Stops the test when the count is wrong, because the next line indexes the first root.
        ASSERT_EQ(scene.Roots().size(), 1u);
        EXPECT_EQ(scene.Roots()[0].get(), &walker);
        EXPECT_TRUE(walker.ActiveInHierarchy());
        EXPECT_TRUE(scene.Templates().empty());
        EXPECT_FALSE(Claimer::s);
        EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
        // The two are the PhysicsBody and the CapsuleVolume added above.
        EXPECT_EQ(scene.TrackedComponents(), 2u) << "the walker's";
        // Two frames are enough for a trigger to report, as the good load below shows, so an empty
        // list here means something.
        Frames(2);
        EXPECT_TRUE(Claimer::entered.empty()) << "the file's trigger is out of the physics world";
    }
    // The same zone without the bad object, in the scene that has just been through two failed
    // loads.
    Load("{\"objects\": [" + zone + "]}");
    Frames(2);
    EXPECT_THAT(Claimer::entered, ElementsAre("Zone Walker"));
    EXPECT_TRUE(Claimer::s) << "the slot was free for the good file";
    EXPECT_TRUE(scene.log.Lines().empty());
}

// Two instances of one template share their names; a path relative to either stays unambiguous.
TEST_F(SceneFiles, APathIsAmbiguousOnlyWhereItStepsThroughTwoOfOneName) {
    // Both instances are unnamed and so are called "T". From the scene root, "/T/C" would step
    // through two objects of one name, but "C" starts at each instance's own root and meets a
    // single child.
    Load(R"({
      "templates": {"T": {"components": [{"type": "Pad", "target": "C"}], "children": [{"name": "C"}]}},
      "objects": [{"instance": "T"}, {"instance": "T"}]})");
    const auto& roots = scene.Roots();
    ASSERT_EQ(roots.size(), 2u);
    // Checked on the second instance, where a search that began at the scene root could have ended
    // at the first one's "C".
    EXPECT_EQ(roots[1]->Get<Pad>()->target.get(), roots[1]->Find("C"));
}

TEST_F(SceneFiles, AFileThatIsNotJsonOrMissingIsReportedByName) {
    SceneLoader loader(scene, registry);
    EXPECT_THROW(loader.LoadFile("/nonexistent/scene.json"), SceneError);
    // The process id keeps test processes that run side by side from writing the same file.
    const std::string path = ::testing::TempDir() + "sunbed_broken_" + std::to_string(::getpid()) + ".json";
    FILE* f = std::fopen(path.c_str(), "w");
    // Neither the array nor the object is closed, so the parser fails at the end of the text.
    std::fputs("{\"objects\": [", f);
    std::fclose(f);
    try {
        loader.LoadFile(path);
        ADD_FAILURE();
    } catch (const SceneError& e) {
        EXPECT_EQ(e.file(), path);
        // Only the start is compared, as the rest of the reason may carry the parser's own
        // wording.
        EXPECT_THAT(e.reason(), ::testing::StartsWith("invalid JSON"));
    }
}

}  // namespace
}  // namespace sunbed::test
