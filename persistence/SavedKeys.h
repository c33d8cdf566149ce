#pragma once
// The keys of the saved game, with their types and the defaults their readers use.
#include <array>
#include <string>

namespace keys {

inline constexpr const char* unlockstatus = "unlockstatus";
inline constexpr const char* allUnlock = "allUnlock";
inline constexpr const char* TotalCoins = "TotalCoins";
inline constexpr const char* BikeNoTwo = "BikeNoTwo";
inline constexpr const char* BikeNoThree = "BikeNoThree";
inline constexpr const char* BikeIs = "BikeIs";
inline constexpr const char* Points = "Points";
inline constexpr const char* SoundVolume = "SoundVolume";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* coins = "coins";
inline constexpr const char* setcoin = "setcoin";
inline constexpr const char* sound = "sound";
inline constexpr const char* game_play_sound_volume = "game_play_sound_volume";
inline constexpr const char* vehicle_id = "vehicle_id";
inline constexpr const char* play_click_count = "play_click_count";
inline constexpr const char* GiveReward = "GiveReward";
inline constexpr const char* VehicleNumber = "VehicleNumber";
inline constexpr const char* UnlockLevels = "UnlockLevels";
inline constexpr const char* LeveNo = "LeveNo";

// Our own (not of the original game): the best time, in seconds of game time, of a finished
// level of a level panel, by the panel's mode ("Env01" car levels, "Env02" bike levels,
// "LevelMode" stunt levels) and the level's index from 0: "BestTimeEnv02_3". Written when a level
// is completed faster than before; read by the level buttons.
inline std::string bestTime(const std::string& mode, int level) {
    return "BestTime" + mode + "_" + std::to_string(level);
}

// Also ours: whether the first-ride hint of a level was shown, by the same mode and index:
// "HintSeenEnv02_0" is 1 once bike level 1 has shown its hint.
inline std::string hintSeen(const std::string& mode, int level) {
    return "HintSeen" + mode + "_" + std::to_string(level);
}

// What "BikeNoTwo" and "BikeNoThree" hold once the bike is owned.
inline constexpr const char* bikeTwoOwned = "TrueTwo";
inline constexpr const char* bikeThreeOwned = "TrueThree";

// Keys followed by a vehicle id or list index in decimal.
inline std::string car(int vehicleId) { return "car" + std::to_string(vehicleId); }
inline std::string vehicleType(int vehicleId) { return "_VehicleType" + std::to_string(vehicleId); }
inline std::string vehicle(int listIndex) { return "Vehicle" + std::to_string(listIndex); }

enum class Type { Int, Float, String };

struct Default {
    const char* key;
    Type type;
    const char* value;  // as text: "0", "1.0", "notgive"
};

// The default each reader gives for the fixed keys (a first launch reads exactly these).
inline constexpr std::array<Default, 19> defaults{{
    {unlockstatus, Type::Int, "0"},
    {allUnlock, Type::String, ""},
    {TotalCoins, Type::Int, "0"},
    {BikeNoTwo, Type::String, ""},
    {BikeNoThree, Type::String, ""},
    {BikeIs, Type::Int, "0"},
    {Points, Type::Int, "0"},
    {SoundVolume, Type::Float, "1.0"},
    {Restart, Type::Float, "1.0"},
    {coins, Type::Int, "0"},
    {setcoin, Type::Int, "0"},
    {sound, Type::Int, "1"},
    {game_play_sound_volume, Type::Float, "1.0"},
    {vehicle_id, Type::Int, "0"},
    {play_click_count, Type::Int, "0"},
    {GiveReward, Type::String, "notgive"},
    {VehicleNumber, Type::Int, "0"},
    {UnlockLevels, Type::Int, "0"},
    {LeveNo, Type::Int, "0"},
}};
inline constexpr const char* carDefault = "unbought";

}  // namespace keys
