#pragma once
// The nine charms: long-term goals that other features feed with progress. A charm whose target
// is reached can be claimed once in the charm panel; from then on its bonus applies. The first
// charm, the combined one, counts the claims of the other eight. Saved as "Rune" with the
// charms' names as keys.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_services.h"
#include "config/records_supervisors.h"
#include "engine/json/json_members.h"
#include "framework/base_model.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

// One charm's progress.
struct RuneState {
    int Num = 0;            // frozen at the target once the charm is claimable
    bool GetState = false;  // claimed: the bonus applies
    bool isCanGet = false;  // the target is reached and the charm not claimed yet

    friend bool operator==(const RuneState&, const RuneState&) = default;
    JSON_MEMBERS(RuneState, Num, GetState, isCanGet)
};

class UIRuneModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    // The charm, also the position of its row in the Rune table.
    enum class Rune {
        BaZhongFu = 0,  // the combined charm
        NvShenShangMenBiHunFu,
        TuiFeiYiJiuBaoFuFu,
        LuoKaoYeManFenFu,
        DianNaoPingAnFu,
        FeiRouZhuanYiFu,
        WenNiFuBuFu,
        ZaiYeBuAoYeFu,
        KuaiDiBuDiuFu,
    };
    static constexpr int kCount = 9;
    // The saved key of a charm ("BaZhongFu") and its label ("八众符").
    static const char* Name(Rune rune);
    static const char* Label(Rune rune);
    static std::optional<Rune> FromName(std::string_view name);
    static std::optional<Rune> FromValue(int value);

    UIRuneModel();
    ~UIRuneModel() override;

    struct RuneData {
        std::map<Rune, RuneState> runeDataDic;
        // Every charm fresh, in value order.
        RuneData();
        JSON_MEMBERS(RuneData, runeDataDic)
        struct DicConverter {
            static engine::json::Value ToJson(const std::map<Rune, RuneState>& value);
            static void FromJson(const engine::json::Value& in, std::map<Rune, RuneState>& value);
        };
        JSON_CONVERT(runeDataDic, DicConverter)
    };

    RuneData runeData;
    std::vector<TolvaneConfig::RuneDefine> RuneDefines;

    void SetModelToControl() override {}
    void LoadData() override;
    void SaveData() override;
    void Init();
    void LoadConfig();
    void AddDotPath();

    // The charm's row; none (logged) when the table lacks it.
    const TolvaneConfig::RuneDefine* GetRuneDefine(Rune rune) const;
    RuneState& GetRuneData(Rune rune) { return runeData.runeDataDic[rune]; }
    const std::map<Rune, RuneState>& GetRuneDataDic() const { return runeData.runeDataDic; }
    // What a feature multiplies its rewards with: the charm's Reward once claimed, else 1.
    float Bonus(Rune rune) const;

    // Progress: added or set as the row's target kind says, frozen at the target.
    void SetRuneData(Rune rune, int num);
    // The debug panel's completion.
    void GM_SetRuneData(Rune rune);
    // The claim; false (nothing done) when the charm is not claimable.
    bool SetGetState(Rune rune);

    bool GetRuneRedPointState() const;
    bool GetRuneCombineState() const;
    void CheckActiveDot();
    void CheckCombineDot();
    void CheckDot() {
        CheckActiveDot();
        CheckCombineDot();
    }
    const std::string& ActiveDotPath() const { return _runeActiveDotPath; }
    const std::string& CombineDotPath() const { return _runeCombineDotPath; }

private:
    void Reached(Rune rune, RuneState& state);

    const TolvaneConfig::RedDotDefine* _runeActiveDotCfg = nullptr;
    const TolvaneConfig::RedDotDefine* _runeCombineDotCfg = nullptr;
    std::string _runeActiveDotPath, _runeCombineDotPath;
};

}  // namespace Game
