// StoreKeys: every key the game keeps in the preferences store, in one place.
#pragma once

namespace game::StoreKeys {

inline constexpr const char* Game = "game";
inline constexpr const char* LevelData = "levelData";
inline constexpr const char* AllPlayTime = "allPlayTime";
// A damaged record is kept aside as "<key>.corrupt-<time>" (SaveDataManager::KeepAside); stores of
// earlier builds may still hold one undated copy under these keys, which nothing overwrites.
inline constexpr const char* GameCorrupt = "game.corrupt";
inline constexpr const char* LevelDataCorrupt = "levelData.corrupt";

inline constexpr const char* Sound = "sound";
inline constexpr const char* Vibration = "vibration";
inline constexpr const char* Language = "language";
// The desktop window's last size, so the next run opens as the player left it.
inline constexpr const char* WindowWidth = "windowWidth";
inline constexpr const char* WindowHeight = "windowHeight";
inline constexpr const char* ABVersion = "ABVersion";
inline constexpr const char* AppVersion = "AppVersion";
inline constexpr const char* AntiAddictionIsAuthentication = "AntiAddictionData_IsAuthenticationKey";
inline constexpr const char* AntiAddictionUserName = "AntiAddictionData_UserNameKey";
inline constexpr const char* AntiAddictionIdentity = "AntiAddictionData_IdentityKey";
inline constexpr const char* PlayedTimeSeconds = "playedTimeSeconds";
inline constexpr const char* FirstLogin = "FirstLogin";
inline constexpr const char* SecondDayUserLogin = "SecondDayUser_Login";
inline constexpr const char* SaveDay = "_SaveDay";
inline constexpr const char* IsInstall18 = "isInstall_18";
inline constexpr const char* IsInstall18Popup = "isInstall_18_popupinstall_18_popup";
inline constexpr const char* IsSecondStay18Popup = "isSecond_stay_18_popup";
inline constexpr const char* IsSendSecondStay18 = "isSendSecond_stay_18";
inline constexpr const char* AdvDataFirstTime = "AdvData_FirstTime";
inline constexpr const char* AdvRvNum = "Adv_RvNum";
inline constexpr const char* AdvIvNum = "adv_IvNum";
inline constexpr const char* AdvNvNum = "adv_NvNum";
inline constexpr const char* InterShowCount = "_InterShowCount";
inline constexpr const char* ShowAppRate = "ShowAppRate";
// How many steps of the first-time guide the player has done (all five: it never shows again).
inline constexpr const char* FirstTimeGuide = "firstTimeGuide";

}  // namespace game::StoreKeys
