// The persisted records: the game record "game" (SaveData) and the level state "levelData"
// (LevelData) with their nested records. Member names and order are the stored format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "game/flow/GameType.h"

namespace game {

struct CharacterUpgrade {
    int32_t FloorLevel = 0;
    int32_t BalonLevel = 0;
    int32_t PickLevel = 0;

    // Next level's record: floors bought start again, balloon and pick carry over (live counters).
    static CharacterUpgrade GetDataToNewLevel();
};
DEEPISLE_RECORD(CharacterUpgrade, FloorLevel, BalonLevel, PickLevel)

struct CharacterCurrency {
    double Money = 0;
    std::vector<double> Oil;
    std::vector<int32_t> GemsIndex;
    bool Teleport = false;
    int32_t IndexPickOpen = 0;
    int32_t countFloors = 0;
    int32_t FixIdleIncome = 0;
    bool vibrationEnable = false;
    bool OpenPower = false;
    int32_t BoosterPower = 0;
    bool OpenSpeed = false;
    int32_t BoosterSpeed = 0;
};
DEEPISLE_RECORD(CharacterCurrency, Money, Oil, GemsIndex, Teleport, IndexPickOpen, countFloors, FixIdleIncome,
                vibrationEnable, OpenPower, BoosterPower, OpenSpeed, BoosterSpeed)

struct RandomLevelData {
    double lastCostLevel = 0;
    std::vector<int32_t> twoLastLevels;
    bool isEndLevel = false;

    // lastCostLevel = the island's worth, twoLastLevels = the level spawner's memory.
    static RandomLevelData GetNewObject(bool isEndLevelValue);
};
DEEPISLE_RECORD(RandomLevelData, lastCostLevel, twoLastLevels, isEndLevel)

struct SaveData {
    int32_t indexLevel = 0;
    // Nested records may be absent in memory (a fresh record); they are written with defaults.
    std::optional<CharacterUpgrade> characterUpgrade;
    std::optional<CharacterCurrency> currency;
    std::optional<RandomLevelData> randomLevelData;
    std::string lastQuit;
    bool isOpenDebug = false;

    // When the game was last saved. Text that does not read as a date-time counts as now (and is
    // logged), so a damaged stamp never yields a negative or huge time away.
    engine::DateTime LastQuitTime() const;

    // Creates the nested record in memory when absent.
    CharacterCurrency& Currency() { return currency ? *currency : currency.emplace(); }
    CharacterUpgrade& GetCharacterUpgrade() {
        return characterUpgrade ? *characterUpgrade : characterUpgrade.emplace();
    }

    static auto Fields() {
        using engine::json::MakeField;
        return std::make_tuple(
            MakeField("indexLevel", &SaveData::indexLevel), MakeField("characterUpgrade", &SaveData::characterUpgrade),
            MakeField("currency", &SaveData::currency), MakeField("RandomLevelData", &SaveData::randomLevelData),
            MakeField("lastQuit", &SaveData::lastQuit), MakeField("isOpenDebug", &SaveData::isOpenDebug));
    }
};

struct GroundShardIndexes {
    std::vector<int32_t> IndexShard;
};
DEEPISLE_RECORD(GroundShardIndexes, IndexShard)

struct Oil {
    bool Open = false;
    // A record without the member reads as 0, as every missing member reads as its type's zero;
    // the capture always writes it (1 for a pump whose amount was never set).
    float OilValue = 0.0f;
};
DEEPISLE_RECORD(Oil, Open, OilValue)

struct GroundShard {
    std::vector<GroundShardIndexes> IndexShard;
    std::vector<Oil> Oils;
    int32_t indexMaterial = 0;
};
DEEPISLE_RECORD(GroundShard, IndexShard, Oils, indexMaterial)

struct ChestSavePositionOnLevel {
    int32_t IndexPoint = 0;
    int32_t IndexPrefabs = 0;
};
DEEPISLE_RECORD(ChestSavePositionOnLevel, IndexPoint, IndexPrefabs)

struct SecretFloorSaveData {
    int32_t indexPoint = 0;
    int32_t indexPrefab = 0;
    std::vector<GroundShardIndexes> grounds;
    std::vector<Oil> Oils;
    int32_t IndexMaterial = 0;
    std::vector<bool> chest;
};
DEEPISLE_RECORD(SecretFloorSaveData, indexPoint, indexPrefab, grounds, Oils, IndexMaterial, chest)

struct IdleIncomeData {
    bool IdleOpen = false;
    int32_t IdleIncome = 0;
    double IncomeValue = 0;
};
DEEPISLE_RECORD(IdleIncomeData, IdleOpen, IdleIncome, IncomeValue)

struct LevelData {
    glm::vec3 Position{0.0f};
    GameType gameType = GameType::Base;
    std::vector<ChestSavePositionOnLevel> Chests;
    std::vector<bool> DefaultChestOnLevel;
    std::vector<SecretFloorSaveData> SecretFloorSave;
    int32_t SecretIndexBackground = 0;
    std::vector<GroundShard> Grounds;
    game::IdleIncomeData idleIncomeData;
    // Mine floors open when the state was captured (by purchase or by walking past their trigger).
    // Absent from records of earlier builds: 0, and the restore goes by the miner's floor alone.
    int32_t OpenFloors = 0;

    static auto Fields() {
        using engine::json::MakeField;
        return std::make_tuple(
            MakeField("Position", &LevelData::Position), MakeField("GameType", &LevelData::gameType),
            MakeField("Chests", &LevelData::Chests), MakeField("DefaultChestOnLevel", &LevelData::DefaultChestOnLevel),
            MakeField("SecretFloorSave", &LevelData::SecretFloorSave),
            MakeField("SecretIndexBackground", &LevelData::SecretIndexBackground),
            MakeField("Grounds", &LevelData::Grounds), MakeField("IdleIncomeData", &LevelData::idleIncomeData),
            MakeField("OpenFloors", &LevelData::OpenFloors));
    }
};

}  // namespace game
