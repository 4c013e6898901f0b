/*
 * Reads the resort scene's JSON and checks that the player can be told apart from the other
 * figures by clothes and colours. Two recursive collectors walk the object trees: one gathers mesh
 * and material paths, the other the colours worn on shirts and heads. The tests then compare the
 * "Character" object with the remaining objects and templates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace sunbed {
namespace {

using Json = nlohmann::json;

// Every mesh and material path used by the renderers of a subtree.
void CollectLooks(const Json& object, std::set<std::string>& out) {
    // Missing arrays are read as empty, so objects without components or children need no special
    // case. Materials written inline are skipped, as they have no path.
    for (const Json& c : object.value("components", Json::array())) {
        if (c.contains("mesh") && c["mesh"].is_string()) out.insert(c["mesh"]);
        for (const Json& m : c.value("materials", Json::array()))
            if (m.is_string()) out.insert(m);
    }
    for (const Json& child : object.value("children", Json::array())) CollectLooks(child, out);
}

TEST(PlayerLook, ThePlayerWearsACapAndAShirtThatNoVisitorWearsInColoursOfItsOwn) {
    std::ifstream in(std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json");
    const Json scene = Json::parse(in);
    std::set<std::string> player, others, visitors;
    for (const Json& object : scene["objects"]) CollectLooks(object, object["name"] == "Character" ? player : others);
    // Visitors are kept apart from the other templates because the meshes are checked against
    // visitors alone, while the colours are checked against both sets.
    for (const auto& [name, templ] : scene["templates"].items())
        CollectLooks(templ, name == "BotNew" ? visitors : others);

    for (const char* mesh : {"@Meshes/Player Cap", "@Meshes/Player Shirt"}) {
        EXPECT_TRUE(player.count(mesh)) << mesh;
        EXPECT_FALSE(visitors.count(mesh)) << mesh << ": visitors go bare-headed and bare-chested";
    }
    for (const char* colour : {"@Materials/Cap", "@Materials/Player Shirt"}) {
        EXPECT_TRUE(player.count(colour)) << colour;
        EXPECT_FALSE(visitors.count(colour) || others.count(colour)) << colour << " is the player's alone";
    }
}

// The colours that figures wear on their shirts and heads ("shirt" and "hair" under a figure's
// "Model"), by the material's path or inline colour.
void CollectWear(const Json& object, const Json& materials, bool inModel, std::vector<Json>& out) {
    // inModel turns true below an object named "Model", so a "shirt" or "hair" elsewhere in the
    // tree does not count.
    const std::string name = object.value("name", "");
    if (inModel && (name == "shirt" || name == "hair"))
        for (const Json& c : object.value("components", Json::array()))
            for (const Json& m : c.value("materials", Json::array())) {
                if (m.is_object() && m.contains("color")) out.push_back(m["color"]);
                // A path that is not in the table adds no colour.
                if (m.is_string() && materials.contains(m.get<std::string>()))
                    out.push_back(materials[m.get<std::string>()]);
            }
    for (const Json& child : object.value("children", Json::array()))
        CollectWear(child, materials, inModel || name == "Model", out);
}

TEST(PlayerLook, NoOtherFigureWearsAColourNearThePlayersCapOrShirt) {
    std::ifstream in(std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json");
    const Json scene = Json::parse(in);
    Json materials = Json::object();
    // Builds a table from material path to colour, so that materials given by path can be compared
    // by value.
    for (const Json& m : scene["templates"]["Materials"]["children"])
        for (const Json& c : m["components"])
            if (c.contains("color")) materials["@Materials/" + m["name"].get<std::string>()] = c["color"];
    std::vector<Json> worn;
    for (const Json& object : scene["objects"])
        if (object["name"] != "Character") CollectWear(object, materials, false, worn);
    for (const auto& [name, templ] : scene["templates"].items()) CollectWear(templ, materials, false, worn);
    // Without enough colours the loops below would pass having compared little or nothing.
    ASSERT_GT(worn.size(), 4u);
    for (const char* own : {"@Materials/Cap", "@Materials/Player Shirt"})
        for (const Json& colour : worn) {
            // Straight-line distance over the first three channels. A difference of 0.2 in each
            // gives about 0.35 and passes; 0.15 in each gives about 0.26 and fails.
            float d = 0;
            for (int k = 0; k < 3; ++k) d += std::pow(colour[k].get<float>() - materials[own][k].get<float>(), 2.0f);
            EXPECT_GT(std::sqrt(d), 0.3f) << colour.dump() << " is worn near the player's " << own;
        }
}

}  // namespace
}  // namespace sunbed
