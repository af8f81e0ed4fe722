// The "floors" part of the island builder: floor objects with their walkable slab and end walls,
// ground blocks made of shard pieces, and the pumps; plus the checker of the floors and lifts data.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameSettings.h"
#include "game/level/RecipeValues.h"
#include "game/mining/Gem.h"
#include "game/mining/GroundCluster.h"
#include "game/mining/MiningParts.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/ShardRenderer.h"

#include <cmath>

namespace game {

using engine::json::Json;

namespace {

// The defaults describe a block of 10 x 2.5 x 1 in 0.5 shards. The counts stay zero until
// ReadShape works them out, which gives 20 x 5 x 2 = 200 shards for these defaults.
struct BlockShape {
    glm::vec3 size{10.0f, 2.5f, 1.0f};  // world x (along the tunnel), height, world z (depth)
    float shard = 0.5f;
    int nx = 0, ny = 0, nz = 0;
};

// The builder and the checker both read blocks through here, so the shard count that is checked is
// the one that gets built. Counts are rounded to the nearest whole shard and the size is left as
// written: a height of 2.6 with 0.5 shards gives 5.2, hence 5 rows that fill 2.5. A shard size of
// zero or less skips the division and leaves the counts at zero, so no shards are built and the
// checker reports the block.
BlockShape ReadShape(const Json& block) {
    BlockShape b;
    b.size = RecipeValues::Vec3(block, "size", b.size);
    b.shard = RecipeValues::Float(block, "shard", b.shard);
    if (b.shard > 0.0f) {
        b.nx = static_cast<int>(std::lround(b.size.x / b.shard));
        b.ny = static_cast<int>(std::lround(b.size.y / b.shard));
        b.nz = static_cast<int>(std::lround(b.size.z / b.shard));
    }
    return b;
}

// A floor without a "y" is placed 5 units per level down: floor 0 at -5, floor 1 at -10. The lift
// check uses the same function, so stops are compared with the height really built, defaults
// included.
float FloorY(const Json& floor, int index) { return RecipeValues::Float(floor, "y", -5.0f * (index + 1)); }

engine::GameObject& BuildBlock(engine::GameObject& floorObject, const Json& block, int floorNumber, float mineZ,
                               int index) {
    const BlockShape shape = ReadShape(block);
    const std::string name =
        RecipeValues::String(block, "name", "Ground" + std::to_string(floorNumber) + "_" + std::to_string(index));
    engine::GameObject& go = engine::GameObject::Create(name, &floorObject.transform());
    go.transform().SetLocalPosition(
        glm::vec3(RecipeValues::Float(block, "x"), 0.0f, RecipeValues::Float(block, "z", mineZ)));
    // Turned a quarter about y, so that the block's local z runs along the tunnel (world x).
    go.transform().SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));

    // The cluster comes first on the object, as the layout pass initializes it first.
    go.AddComponent<GroundCluster>();
    auto& gems = go.AddComponent<RandomizeGemsSpawn>();
    gems.floorNumber = floorNumber;
    gems.IndexMaterial = RecipeValues::Int(block, "material", -1);
    for (const Json& share : RecipeValues::Array(block, "gems"))
        gems.gemsOnGround.push_back({RecipeValues::Int(share, "Index"), RecipeValues::Float(share, "Procent")});

    const float s = shape.shard;
    for (int i = 0; i < shape.nx; ++i)
        for (int j = 0; j < shape.ny; ++j)
            for (int k = 0; k < shape.nz; ++k) {
                engine::GameObject& piece = engine::GameObject::Create("Shard", &go.transform());
                // Local z = world x, local x = world -z.
                piece.transform().SetLocalPosition(glm::vec3(shape.size.z * 0.5f - s * 0.5f - s * k, s * 0.5f + s * j,
                                                             -shape.size.x * 0.5f + s * 0.5f + s * i));
                piece.transform().SetLocalScale(glm::vec3(s));
                piece.AddComponent<ShardRenderer>();
            }
    // Gem markers on chosen shard pieces (by their position in the block), what the mine-upgrade
    // panel counts as still to be dug.
    const auto& pieces = go.transform().children();
    for (const Json& marker : RecipeValues::Array(block, "gemMarkers")) {
        const int at = RecipeValues::Int(marker, "shard", -1);
        if (at < 0 || at >= static_cast<int>(pieces.size())) continue;  // the checker reports it
        pieces[static_cast<size_t>(at)]->gameObject().AddComponent<Gem>().index = RecipeValues::Int(marker, "Index");
    }
    return go;
}

}  // namespace

// Opens the file-local builder to other code, so a block made outside the floor list gets the same
// layout, components and names.
engine::GameObject& MiningParts::BuildGroundBlock(engine::GameObject& parent, const Json& block, int floorNumber,
                                                  float mineZ, int index) {
    return BuildBlock(parent, block, floorNumber, mineZ, index);
}

namespace {

// A floor's tunnel: the slab it walks on at `y`, with its holes, and its two end walls.
void BuildTunnel(engine::GameObject& go, const Json& t, float y, float mineZ) {
    MiningParts::Rect area;
    area.min = {RecipeValues::Float(t, "xMin", -18.0f), RecipeValues::Float(t, "zMin", mineZ - 2.0f)};
    area.max = {RecipeValues::Float(t, "xMax", 18.0f), RecipeValues::Float(t, "zMax", mineZ + 2.0f)};
    engine::GameObject& slab = engine::GameObject::Create("Slab", &go.transform());
    MiningParts::BuildSlab(slab, "FloorGround", area, MiningParts::ReadHoles(t), y,
                           RecipeValues::Float(t, "thickness", 0.5f));
    const float height = RecipeValues::Float(t, "height", 2.5f);
    for (int side = 0; side < 2; ++side) {
        engine::GameObject& wall = engine::GameObject::Create(side ? "WallRight" : "WallLeft", &go.transform());
        const float x = side ? area.max.x : area.min.x;
        wall.transform().SetPosition(
            glm::vec3(x + (side ? 0.25f : -0.25f), y + height * 0.5f, (area.min.y + area.max.y) * 0.5f));
        wall.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f, height, area.max.y - area.min.y));
    }
}

}  // namespace

void MiningParts::BuildFloors(IslandBuildContext& context, const Json& section) {
    engine::GameObject* mine = context.anchors.count("MineRoot") ? context.anchors["MineRoot"] : nullptr;
    if (!mine) {
        mine = &MakeChild(context, "MineRoot");
        context.anchors["MineRoot"] = mine;
    }
    const float mineZ =
        RecipeValues::Float(context.recipe.contains("level") ? context.recipe["level"] : Json(), "mineZ", 4.0f);
    const Json& floors = section.is_array() ? section : Json::array();
    for (size_t g = 0; g < floors.size(); ++g) {
        const Json& floor = floors[g];
        const int number = static_cast<int>(g);
        const float y = FloorY(floor, number);
        engine::GameObject& go = engine::GameObject::Create("Floor" + std::to_string(number), &mine->transform());
        go.transform().SetPosition(glm::vec3(0.0f, y, 0.0f));
        context.anchors[go.name()] = &go;

        if (floor.contains("tunnel")) BuildTunnel(go, floor["tunnel"], y, mineZ);

        int b = 0;
        for (const Json& block : RecipeValues::Array(floor, "blocks")) BuildBlock(go, block, number, mineZ, b++);
        int p = 0;
        for (const Json& pumpData : RecipeValues::Array(floor, "pumps")) {
            engine::GameObject& pumpObject = engine::GameObject::Create(
                RecipeValues::String(pumpData, "name", "Pump" + std::to_string(number) + "_" + std::to_string(p++)),
                &go.transform());
            pumpObject.transform().SetLocalPosition(
                glm::vec3(RecipeValues::Float(pumpData, "x"), 0.0f, RecipeValues::Float(pumpData, "z", mineZ)));
            auto& pump = pumpObject.AddComponent<OilPumpTrigger>();
            pump.HoleIndex = RecipeValues::Int(pumpData, "hole");
            pump.IndexOil = RecipeValues::Int(pumpData, "oil");
            pump.floorNumber = number + 1;
        }
    }
}

namespace {

// One ground block: shards to dig, gem shares and markers within the gem table and the block, and
// its material within the balance's.
void CheckBlock(const std::string& at, const Json& block, const GameSettingsData& settings,
                std::vector<std::string>& problems) {
    const int gemKinds = static_cast<int>(settings.GemsUtil().size());
    const BlockShape shape = ReadShape(block);
    if (!(shape.shard > 0.0f) || shape.nx < 1 || shape.ny < 1 || shape.nz < 1) {
        problems.push_back(at + ": size and shard give no shards");
        return;
    }
    if (shape.nz < 2) problems.push_back(at + ": fewer than two shard rows in depth");
    const int n = shape.nx * shape.ny * shape.nz;
    int gems = 0;
    for (const Json& share : RecipeValues::Array(block, "gems")) {
        const int index = RecipeValues::Int(share, "Index", -1);
        const float procent = RecipeValues::Float(share, "Procent", -1.0f);
        if (index < 0 || index >= gemKinds)
            problems.push_back(at + ": gem kind " + std::to_string(index) + " outside the gem table (" +
                               std::to_string(gemKinds) + " kinds)");
        if (procent < 0.0f || procent > 100.0f)
            problems.push_back(at + ": gem share " + std::to_string(procent) + "% outside 0..100");
        gems += static_cast<int>(procent / 100.0f * static_cast<float>(n));
    }
    if (gems > n)
        problems.push_back(at + ": gem shares place " + std::to_string(gems) + " gems on " + std::to_string(n) +
                           " shards");
    const Json& markers = RecipeValues::Array(block, "gemMarkers");
    for (size_t m = 0; m < markers.size(); ++m) {
        const int shard = RecipeValues::Int(markers[m], "shard", -1);
        const int kind = RecipeValues::Int(markers[m], "Index", -1);
        const std::string mark = at + ".gemMarkers[" + std::to_string(m) + "]";
        if (shard < 0 || shard >= n)
            problems.push_back(mark + ": shard " + std::to_string(shard) + " outside the block's " + std::to_string(n) +
                               " shards");
        if (kind < 0 || kind >= gemKinds)
            problems.push_back(mark + ": gem kind " + std::to_string(kind) + " outside the gem table");
    }
    const int material = RecipeValues::Int(block, "material", -1);
    if (material >= settings.CountGroundMaterial())
        problems.push_back(at + ": ground material " + std::to_string(material) + " outside the table");
}

// One pump: a hole of the pump-volume table and an oil kind of the oil tables.
void CheckPump(const std::string& at, const Json& pump, const GameSettingsData& settings,
               std::vector<std::string>& problems) {
    const int holes = static_cast<int>(settings.OilValues().size());
    const int oilKinds = static_cast<int>(settings.OilShop().CostOneUnit.OilPumpCosts.size());
    const int hole = RecipeValues::Int(pump, "hole", -1);
    const int oil = RecipeValues::Int(pump, "oil", -1);
    if (hole < 0 || hole >= holes)
        problems.push_back(at + ": hole index " + std::to_string(hole) + " outside the pump-volume table (" +
                           std::to_string(holes) + ")");
    if (oil < 0 || oil >= oilKinds)
        problems.push_back(at + ": oil kind " + std::to_string(oil) + " outside the oil tables (" +
                           std::to_string(oilKinds) + ")");
}

// Lift stops must match the floors: the surface stop, then floors top to bottom.
void CheckLiftStops(const Json& recipe, const Json& floors, std::vector<std::string>& problems) {
    const Json& lifts = RecipeValues::Array(recipe, "lifts");
    if (lifts.empty()) return;
    int points = 0;
    for (size_t l = 0; l < lifts.size(); ++l) {
        const std::string at = "lifts[" + std::to_string(l) + "]";
        const Json& stops = RecipeValues::Array(lifts[l], "stops");
        points += static_cast<int>(stops.size());
        if (stops.size() < 2) problems.push_back(at + ": fewer than two stops");
        for (size_t s = 0; s < stops.size(); ++s) {
            const int floor = RecipeValues::Int(stops[s], "floor", -2);
            const float y = RecipeValues::Float(stops[s], "y", 0.0f);
            if (floor < -1 || floor >= static_cast<int>(floors.size()))
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: floor " + std::to_string(floor) +
                                   " is not a floor of the island");
            else if (floor >= 0 && std::fabs(y - FloorY(floors[static_cast<size_t>(floor)], floor)) > 1e-3f)
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: y does not match floor " +
                                   std::to_string(floor));
            if (s > 0) {
                const int above = RecipeValues::Int(stops[s - 1], "floor", -2);
                if (RecipeValues::Float(stops[s - 1], "y", 0.0f) <= y || floor != above + 1)
                    problems.push_back(at + ".stops[" + std::to_string(s) +
                                       "]: stops must run top to bottom, floor after floor");
            }
        }
    }
    const int countFloor = points - static_cast<int>(lifts.size());
    if (countFloor != static_cast<int>(floors.size()))
        problems.push_back("lifts: they count " + std::to_string(countFloor) + " floors, the island has " +
                           std::to_string(floors.size()));
}

}  // namespace

void MiningParts::CheckFloors(const Json& recipe, const Json& section, std::vector<std::string>& problems) {
    const GameSettingsData& settings = GameSettings::Data();
    if (settings.CountGroundMaterial() < 2)
        problems.push_back("balance: fewer than two ground materials (" +
                           std::to_string(settings.CountGroundMaterial()) + ")");
    if (!section.is_array()) {
        problems.push_back("floors: not an array");
        return;
    }
    int pumpsOnIsland = 0;
    for (size_t g = 0; g < section.size(); ++g) {
        const std::string where = "floors[" + std::to_string(g) + "]";
        const Json& blocks = RecipeValues::Array(section[g], "blocks");
        if (blocks.empty()) problems.push_back(where + ": no ground block");
        for (size_t b = 0; b < blocks.size(); ++b)
            CheckBlock(where + ".blocks[" + std::to_string(b) + "]", blocks[b], settings, problems);
        const Json& pumps = RecipeValues::Array(section[g], "pumps");
        for (size_t p = 0; p < pumps.size(); ++p)
            CheckPump(where + ".pumps[" + std::to_string(p) + "]", pumps[p], settings, problems);
        pumpsOnIsland += static_cast<int>(pumps.size());
    }
    if (pumpsOnIsland == 0) problems.push_back("floors: the island has no pump");
    CheckLiftStops(recipe, section, problems);
}

}  // namespace game
