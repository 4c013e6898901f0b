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
        if (c.contains("mesh") && c["mesh"].is_string()) out.insert(c["mesh"]);
        for (const Json& m : c.value("materials", Json::array()))
            if (m.is_string()) out.insert(m);
    }
    for (const Json& child : object.value("children", Json::array())) CollectLooks(child, out);
}

TEST(PlayerLook, ThePlayerWearsACapAndAShirtThatNoVisitorWears) {
    std::ifstream in(std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json");
    const Json scene = Json::parse(in);
    std::set<std::string> player, others;
    for (const Json& object : scene["objects"]) CollectLooks(object, object["name"] == "Character" ? player : others);
    for (const auto& [name, templ] : scene["templates"].items()) CollectLooks(templ, others);

    std::set<std::string> own;
    for (const std::string& look : player)
        if (!others.count(look)) own.insert(look);
    EXPECT_TRUE(own.count("@Meshes/Player Cap") && own.count("@Meshes/Player Shirt"))
        << "the player's cap and shirt are its own";
    EXPECT_TRUE(own.count("@Materials/Player Shirt") && own.count("@Materials/Cap"));
}

}  // namespace
}  // namespace sunbed
