// FindsTemplates: the named templates of the mine's finds: the kinds of find an island recipe's
// "chests" may name (chests, boxes, trolleys, bundles, the pick lying about), the items they release
// and the secret floors (SecretFloorParts). The balance tables and island recipes name them
// ("ChestWood", "TeleportStone"); each call builds a fresh object tree.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameSettingsData;

class FindsTemplates {
public:
    // A kind of find a recipe may name. A new kind is one row here and its own classes: the template
    // builds the object with its model, its opening and its item; the checker reads the kind's own
    // settings in a recipe entry and `settle` puts them on the built object.
    struct Kind {
        const char* name;          // in a recipe: "moneyChest"
        const char* templateName;  // what the balance tables and a recipe's "template" call it
        engine::GameObject& (*build)(engine::Transform* parent);
        void (*check)(const engine::json::Json& entry, const std::string& at, std::vector<std::string>& problems);
        void (*settle)(engine::GameObject& go, const engine::json::Json& entry);
    };
    static const std::vector<Kind>& Kinds();
    // The row of that recipe kind, or of that template; null for one the game does not have.
    static const Kind* Find(const std::string& kind);
    static const Kind* OfTemplate(const std::string& templateName);

    // The template of that name, or an empty one (logged) when there is none.
    static engine::Template Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();

    // A find a spawner puts on one of its spots, named by its place in a balance list of templates
    // (`chestPrefabs`, `SecretPrefabs`).
    struct OnSpot {
        engine::GameObject* spot;
        std::string name;  // the template's, in that list
        engine::Template build;
    };
    // A saved or drawn placement may point past the spots or the list: nothing then (logged as `who`'s,
    // a `what` skipped), nor for a template the game does not have.
    static std::optional<OnSpot> ForSpot(std::string_view who, std::string_view what,
                                         const std::vector<engine::Ref<engine::GameObject>>& spots, int indexPoint,
                                         const std::vector<std::string>& templates, int indexPrefab);

    // What the balance tables name among the finds: the chest spawner's templates, the
    // secret-floor templates and the teleport stone's item, each one the game has.
    static std::vector<std::string> CheckBalance(const GameSettingsData& settings);
};

}  // namespace game
