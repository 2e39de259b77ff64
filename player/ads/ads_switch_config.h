#pragma once
// The game server's ad switches ("adConfig.json"): named numbers that turn a window's normal
// collect button into the video button by chance, force the lucky-draw video after some draws,
// and let the flying saucer come. A switch reads 0 until the file has arrived, and when the file
// lacks it.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/json/json_members.h"
#include "player/net/net_data.h"

namespace Framework {
class MyButton;
}

namespace Game {

struct Switches {
    std::map<std::string, float> switches;
    JSON_MEMBERS(Switches, switches)
};

struct SwitchData : NetData<SwitchData> {
    Switches data;
    JSON_MEMBERS(SwitchData, code, msg, data)
};

// A banner slot of a window; no banner is ever shown.
struct BannerAdIns {};

class AdsSwitchConfig {
public:
    static constexpr const char* ForceVideoID = "SwitchForce";
    static constexpr const char* ForceLuckDrawAD = "ForceLuckDrawAD";
    static constexpr const char* UFOADID = "UFOAD";
    static constexpr const char* BannerID = "SwitchBanner";

    static float GetConfig(const std::string& key);
    static void SetShowRewardsForceVideo(Framework::MyButton* normalBtn, std::function<void()> normalAction,
                                         std::function<void()> doubleBtnAction);
    static void SetForceVideo(Framework::MyButton* normalBtn, std::function<void()> doubleBtnAction);
    static void ResetForceVideo(Framework::MyButton* normalBtn, std::function<void()> normalAction);
    static void SetLuckDrawForce(Framework::MyButton* normalBtn, std::function<void()> doubleBtnAction);
    static float GetUFOAD() { return GetConfig(UFOADID); }
    static void SetBanner(BannerAdIns&) { GetConfig(BannerID); }
    static void CloseBanner(BannerAdIns&) {}

    // The switch file the reads use, once one has been obtained.
    static std::optional<SwitchData>& switchData();
};

}  // namespace Game
