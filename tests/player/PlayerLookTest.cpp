/*
 * Parses the resort scene as plain JSON, without running it, and sorts mesh and material paths
 * into three sets: the player's, the visitors' and everything else's. The test then compares these
 * sets, so it depends on the object name Character and the template name BotNew.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace sunbed {
namespace {

using Json = nlohmann::json;

// Every mesh and material path used by the renderers of a subtree.
void CollectLooks(const Json& object, std::set<std::string>& out) {
    for (const Json& c : object.value("components", Json::array())) {
        // Only string references count; a mesh or material given in another form, such as null, is
        // skipped.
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
    for (const auto& [name, templ] : scene["templates"].items())
        CollectLooks(templ, name == "BotNew" ? visitors : others);

    for (const char* mesh : {"@Meshes/Player Cap", "@Meshes/Player Shirt"}) {
        EXPECT_TRUE(player.count(mesh)) << mesh;
        EXPECT_FALSE(visitors.count(mesh)) << mesh << ": visitors go bare-headed and bare-chested";
    }
    // Materials face the stricter check: nothing else in the scene file may use them, while the
    // meshes above are compared with the visitors only.
    for (const char* colour : {"@Materials/Cap", "@Materials/Player Shirt"}) {
        EXPECT_TRUE(player.count(colour)) << colour;
        EXPECT_FALSE(visitors.count(colour) || others.count(colour)) << colour << " is the player's alone";
    }
}

}  // namespace
}  // namespace sunbed
