#include "game/flow/BalanceLoader.h"

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class Reader {
public:
    explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

    // One row of an object's table. A member with required false may be absent, and its target
    // then keeps its default; when present it is checked like the others.
    struct Field {
        const char* name;
        bool required;
        // Gets the member's value and its full path. These callbacks capture their targets by
        // reference, so a table must not outlive the object it fills.
        std::function<void(const Json&, const std::string&)> read;
    };

    // An empty path means the document itself, shown as (root) so that the message still names a
    // place.
    void Fail(const std::string& path, const std::string& what) {
        errors_.push_back((path.empty() ? std::string("(root)") : path) + ": " + what);
    }

    // Works in two passes: the first reads the members present and reports unknown names, the
    // second reports required members that are absent. A misspelt required name therefore gives
    // two messages, one for the unknown member and one for the missing one.
    void Object(const Json& json, const std::string& path, const std::vector<Field>& fields) {
        if (!json.is_object()) return Fail(path, "expected an object");
        for (const auto& [key, value] : json.items()) {
            // Members starting with an underscore are notes for whoever edits the file; they are
            // skipped before the lookup so as not to count as unknown.
            if (!key.empty() && key.front() == '_') continue;
            const Field* field = Find(fields, key);
            if (field == nullptr) {
                Fail(Join(path, key), "unknown member");
                continue;
            }
            field->read(value, Join(path, key));
        }
        for (const Field& field : fields) {
            if (field.required && !json.contains(field.name)) Fail(Join(path, field.name), "missing member");
        }
    }

    void Int(const Json& json, const std::string& path, int32_t& out) {
        if (!json.is_number_integer()) return Fail(path, "expected a whole number");
        // Large unsigned values must be refused before the signed conversion below:
        // 18446744073709551615 would otherwise become -1 and pass the range test.
        if (json.is_number_unsigned() && json.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
            return Fail(path, "does not fit a 32-bit integer");
        }
        const int64_t wide =
            json.is_number_unsigned() ? static_cast<int64_t>(json.get<uint64_t>()) : json.get<int64_t>();
        // Both ends of the range are allowed, so 2147483647 and -2147483648 are read and one step
        // beyond either is refused. A number written as 5.0 has already failed above, as it is not
        // an integer in JSON terms.
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
            return Fail(path, "does not fit a 32-bit integer");
        }
        out = static_cast<int32_t>(wide);
    }

    void Float(const Json& json, const std::string& path, float& out) {
        if (!json.is_number()) return Fail(path, "expected a number");
        const double value = json.get<double>();
        // Compared as a double, before narrowing: 1e39 is a valid double but above the largest
        // float, about 3.4e38. The negated form also refuses NaN.
        if (!(value >= -std::numeric_limits<float>::max() && value <= std::numeric_limits<float>::max())) {
            return Fail(path, "does not fit a 32-bit float");
        }
        out = static_cast<float>(value);
    }

    // The target is as wide as the parsed number, so no range test is needed as it is for Float.
    void Double(const Json& json, const std::string& path, double& out) {
        if (!json.is_number()) return Fail(path, "expected a number");
        out = json.get<double>();
    }

    void String(const Json& json, const std::string& path, std::string& out) {
        if (!json.is_string()) return Fail(path, "expected a text");
        out = json.get<std::string>();
    }

    template <class T, class ReadOne>
    void Array(const Json& json, const std::string& path, std::vector<T>& out, ReadOne readOne) {
        if (!json.is_array()) return Fail(path, "expected an array");
        out.clear();
        out.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T item{};
            readOne(json[i], path + "[" + std::to_string(i) + "]", item);
            // The item is added even if its read failed, so positions keep matching the file; the
            // recorded error makes LoadText discard the whole result anyway.
            out.push_back(std::move(item));
        }
    }

    void IntArray(const Json& json, const std::string& path, std::vector<int32_t>& out) {
        Array(json, path, out, [this](const Json& j, const std::string& p, int32_t& v) { Int(j, p, v); });
    }

    void StringArray(const Json& json, const std::string& path, std::vector<std::string>& out) {
        Array(json, path, out, [this](const Json& j, const std::string& p, std::string& v) { String(j, p, v); });
    }

    // Both members are required. The callbacks refer to out and run inside this call to Object, so
    // the references stay valid.
    void Material(const Json& json, const std::string& path, SettingsMaterial& out) {
        Object(json, path,
               {{"name", true, [&](const Json& j, const std::string& p) { String(j, p, out.name); }},
                {"color", true, [&](const Json& j, const std::string& p) { Color(j, p, out.color); }}});
    }

    void MaterialArray(const Json& json, const std::string& path, std::vector<SettingsMaterial>& out) {
        Array(json, path, out, [this](const Json& j, const std::string& p, SettingsMaterial& m) { Material(j, p, m); });
    }

    void Costs(const Json& json, const std::string& path, CostValues& out, std::vector<Field> extra = {}) {
        std::vector<Field> fields = {
            {"OilPumpCosts", true, [&](const Json& j, const std::string& p) { IntArray(j, p, out.OilPumpCosts); }},
            {"multiplyCostOilPump", true,
             [&](const Json& j, const std::string& p) { Float(j, p, out.multiplyCostOilPump); }}};
        for (auto& field : extra) fields.push_back(std::move(field));
        Object(json, path, fields);
    }

    void OilCosts(const Json& json, const std::string& path, OilCostValue& out) {
        // Adds the optional speed-up member to the common table; without it out.speedUpOilVolume
        // keeps its default. The plain Costs call has no such row, so the same member in another
        // cost table is reported as unknown.
        Costs(json, path, out, {{"speedUpOilVolume", false, [&](const Json& j, const std::string& p) {
                                     Float(j, p, out.speedUpOilVolume);
                                 }}});
    }

    void Ladder(const Json& json, const std::string& path, SettingsUpgradeObject& out) {
        Object(json, path,
               {{"Upgrade", true,
                 [&](const Json& j, const std::string& p) {
                     Array(j, p, out.Upgrade, [this](const Json& rj, const std::string& rp, SettingsUpgrade& rung) {
                         Object(
                             rj, rp,
                             {{"Cost", true, [&](const Json& v, const std::string& vp) { Double(v, vp, rung.Cost); }},
                              {"ProductionUpgrade", true,
                               [&](const Json& v, const std::string& vp) { Double(v, vp, rung.ProductionUpgrade); }}});
                     });
                 }},
                {"Multiply", true, [&](const Json& j, const std::string& p) { Float(j, p, out.Multiply); }}});
    }

    // Returns the rows common to both shops, so that OilShop can extend them before reading. The
    // callbacks hold references to this reader and to the caller's out, and both must live until
    // Object has run.
    std::vector<Field> ShopFields(ShopSettings& out) {
        return {{"Speed", true, [&](const Json& j, const std::string& p) { Float(j, p, out.Speed); }},
                {"Prefab", true, [&](const Json& j, const std::string& p) { String(j, p, out.Prefab); }}};
    }

    void Shop(const Json& json, const std::string& path, ShopSettings& out) { Object(json, path, ShopFields(out)); }

    void OilShop(const Json& json, const std::string& path, OilShopSettings& out) {
        std::vector<Field> fields = ShopFields(out);
        fields.push_back(
            {"CostOneUnit", true, [&](const Json& j, const std::string& p) { Costs(j, p, out.CostOneUnit); }});
        fields.push_back(
            {"material", true, [&](const Json& j, const std::string& p) { MaterialArray(j, p, out.material); }});
        Object(json, path, fields);
    }

    void Idle(const Json& json, const std::string& path, IdleIncome& out) {
        Object(json, path,
               {{"maxSizeTank", true, [&](const Json& j, const std::string& p) { Int(j, p, out.maxSizeTank); }},
                {"barrierShowDialogWindow", true,
                 [&](const Json& j, const std::string& p) { Float(j, p, out.barrierShowDialogWindow); }},
                {"LevelConfigIncome", true,
                 [&](const Json& j, const std::string& p) { Ladder(j, p, out.LevelConfigIncome); }}});
    }

    void Gems(const Json& json, const std::string& path, GemsObject& out) {
        Object(json, path,
               {{"gems", true, [&](const Json& j, const std::string& p) {
                     Array(j, p, out.gems, [this](const Json& gj, const std::string& gp, GemUtils& gem) {
                         Object(gj, gp,
                                {{"Cost", true, [&](const Json& v, const std::string& vp) { Int(v, vp, gem.Cost); }},
                                 {"Material", true,
                                  [&](const Json& v, const std::string& vp) { Material(v, vp, gem.Material); }}});
                     });
                 }}});
    }

    void Settings(const Json& json, GameSettingsData& s) {
        using P = const std::string&;
        Object(
            json, "",
            {{"startMoney", true, [&](const Json& j, P p) { Int(j, p, s.startMoney); }},
             {"startOil", true, [&](const Json& j, P p) { IntArray(j, p, s.startOil); }},
             {"multiplyBalonScale", true, [&](const Json& j, P p) { Float(j, p, s.multiplyBalonScale); }},
             {"maxScale", true, [&](const Json& j, P p) { Float(j, p, s.maxScale); }},
             {"multiplyCost", true, [&](const Json& j, P p) { Float(j, p, s.multiplyCost); }},
             {"speedStairs", false, [&](const Json& j, P p) { Float(j, p, s.speedStairs); }},
             {"oilValues", true, [&](const Json& j, P p) { IntArray(j, p, s.oilValues); }},
             {"multiplyOilValue", true, [&](const Json& j, P p) { Float(j, p, s.multiplyOilValue); }},
             {"pauseTick", true, [&](const Json& j, P p) { Float(j, p, s.pauseTick); }},
             {"oilSpeedAnimation", true, [&](const Json& j, P p) { Float(j, p, s.oilSpeedAnimation); }},
             {"oilPumpCosts", true, [&](const Json& j, P p) { OilCosts(j, p, s.oilPumpCosts); }},
             {"percentOpenNextLevel", true, [&](const Json& j, P p) { Float(j, p, s.percentOpenNextLevel); }},
             {"costOpenLevel", true, [&](const Json& j, P p) { Costs(j, p, s.costOpenLevel); }},
             {"chestPrefabs", true, [&](const Json& j, P p) { StringArray(j, p, s.chestPrefabs); }},
             {"liftSpeed", true, [&](const Json& j, P p) { Float(j, p, s.liftSpeed); }},
             {"oilShop", true, [&](const Json& j, P p) { OilShop(j, p, s.oilShop); }},
             {"gemShop", true, [&](const Json& j, P p) { Shop(j, p, s.gemShop); }},
             {"idleIncome", true, [&](const Json& j, P p) { Idle(j, p, s.idleIncome); }},
             {"timeFallingShardOfGround", true, [&](const Json& j, P p) { Float(j, p, s.timeFallingShardOfGround); }},
             {"gems", true, [&](const Json& j, P p) { Gems(j, p, s.gems); }},
             {"teleport", true, [&](const Json& j, P p) { String(j, p, s.teleport); }},
             {"LevelFloorUpgrade", true, [&](const Json& j, P p) { Costs(j, p, s.LevelFloorUpgrade); }},
             {"additiveCostFloorOpen", true, [&](const Json& j, P p) { Float(j, p, s.additiveCostFloorOpen); }},
             {"HealthShardGround", true, [&](const Json& j, P p) { Costs(j, p, s.HealthShardGround); }},
             {"groundShardLevel", true, [&](const Json& j, P p) { MaterialArray(j, p, s.groundShardLevel); }},
             {"SecretPrefabs", true, [&](const Json& j, P p) { StringArray(j, p, s.SecretPrefabs); }},
             {"LevelBalonUpgrade", true, [&](const Json& j, P p) { Ladder(j, p, s.LevelBalonUpgrade); }},
             {"LevelPickUpgrade", true, [&](const Json& j, P p) { Ladder(j, p, s.LevelPickUpgrade); }}});
    }

private:
    // Returns a pointer into the table, or null for an unknown name; it holds only while the table
    // is unchanged. The search is linear and case-sensitive, so gemshop does not match gemShop.
    static const Field* Find(const std::vector<Field>& fields, const std::string& key) {
        for (const Field& field : fields) {
            if (key == field.name) return &field;
        }
        return nullptr;
    }

    // Leaves out the dot at the top level: an empty path with oilShop gives oilShop, and adding
    // Speed gives oilShop.Speed.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    void Color(const Json& json, const std::string& path, glm::vec4& out) {
        if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
            return Fail(path, "expected [r, g, b] or [r, g, b, a]");
        }
        // Starts with all channels at 1, so [0.2, 0.4, 0.6] becomes opaque with alpha 1.
        glm::vec4 color{1.0f};
        for (size_t i = 0; i < json.size(); ++i) {
            // A channel that is not a number stays 0 after Float has reported it, so it does not
            // draw a second message from the range test below.
            float channel = 0.0f;
            Float(json[i], path + "[" + std::to_string(i) + "]", channel);
            if (channel < 0.0f || channel > 1.0f) Fail(path, "colour channels run from 0 to 1");
            color[static_cast<int>(i)] = channel;
        }
        out = color;
    }

    // A reference to the caller's list, which must outlive the reader.
    std::vector<std::string>& errors_;
};

}  // namespace

bool BalanceLoader::LoadText(std::string_view text, std::string_view sourceName, GameSettingsData& settings,
                             std::vector<std::string>& errors) {
    std::vector<std::string> problems;
    GameSettingsData loaded;
    try {
        const Json json = Json::parse(text.begin(), text.end());
        Reader reader(problems);
        reader.Settings(json, loaded);
    } catch (const std::exception& e) {
        problems.push_back(std::string("not valid JSON: ") + e.what());
    }
    if (!problems.empty()) {
        for (auto& problem : problems) problem = std::string(sourceName) + ": " + problem;
        engine::Log::Error("BalanceLoader: {} rejected with {} problem(s), first: {}", sourceName, problems.size(),
                           problems.front());
        errors.insert(errors.end(), problems.begin(), problems.end());
        return false;
    }
    settings = std::move(loaded);
    return true;
}

bool BalanceLoader::LoadFile(const std::filesystem::path& path, GameSettingsData& settings,
                             std::vector<std::string>& errors) {
    std::string text, why;
    if (!engine::FileReader::Current().Read(path, text, &why)) {
        const std::string problem = path.string() + ": cannot open the balance file (" + why + ")";
        engine::Log::Error("BalanceLoader: {}", problem);
        errors.push_back(problem);
        return false;
    }
    return LoadText(text, path.filename().string(), settings, errors);
}

std::filesystem::path BalanceLoader::DefaultPath(const std::filesystem::path& contentDir) {
    return contentDir / "settings" / "balance.json";
}

}  // namespace game
