// The stored verification is sealed with the device's key: an edit of the store, a record from
// before seals or one carried over from another device reads as no verification, and the check
// asks the player to verify again. The store is the real SQLite one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store/Prefs.h"
#include "engine/web/SealKey.h"
#include "game/net/AntiAddictionData.h"
#include "game/net/IdentityVerify.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;

namespace {

using nettest::kAdult;
using nettest::kMinor;

}  // namespace

TEST(ComplianceSeal, AnEditedOrUnsealedRecordIsNoVerification) {
    nettest::NetRuntime net;
    struct Case {
        const char* name;
        std::function<void()> edit;
        bool verified;
        const char* birth;  // what the full-age test reads
    } cases[] = {
        {"as verified", [] {}, true, "20150601"},
        {"the birth date made an adult's", [] { engine::Prefs::SetString(AntiAddictionData::IdentityKey, "19900101"); },
         false, ""},
        {"the birth date removed", [] { engine::Prefs::DeleteKey(AntiAddictionData::IdentityKey); }, false, ""},
        {"the seal removed (a save from before seals)", [] { engine::Prefs::DeleteKey(AntiAddictionData::SealKey); },
         false, ""},
        {"the seal of another record copied in",
         [] {
             engine::Prefs::SetString(AntiAddictionData::SealKey,
                                      engine::SealKey::Seal("AntiAddictionData|true|19900101"));
         },
         false, ""},
        {"the record moved to another device",
         [] { engine::SealKey::Install(std::string(engine::SealKey::kKeyBytes * 2, 'b')); }, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SealKey::Install(std::string(engine::SealKey::kKeyBytes * 2, 'a'));
        engine::Prefs::DeleteAll();
        AntiAddictionData::SetUserIdentity(kMinor);
        AntiAddictionData::SetIsAuthentication(true);
        c.edit();
        EXPECT_EQ(AntiAddictionData::IsAuthentication(), c.verified);
        EXPECT_EQ(AntiAddictionData::UserIdentity(), c.birth);
        EXPECT_FALSE(IdentityVerify::IsUserAdult(AntiAddictionData::UserIdentity())) << "never an adult by an edit";
    }
    // A new verification seals the record again.
    engine::SealKey::Install(std::string(engine::SealKey::kKeyBytes * 2, 'a'));
    AntiAddictionData::SetUserIdentity(kAdult);
    AntiAddictionData::SetIsAuthentication(true);
    EXPECT_TRUE(AntiAddictionData::IsAuthentication());
    EXPECT_TRUE(IdentityVerify::IsUserAdult(AntiAddictionData::UserIdentity()));
}
