#pragma once
// The daily counters ("CounterData"): for every row of the Counter table a count left today,
// set back to the row's total on a new player's first start and on every next-day event.
#include <map>
#include <vector>

#include "config/records_services.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

enum class CounterType : int { BeautyContest = 0, ECom = 1 };

class CounterSystem : public Framework::IDataSave {
public:
    static constexpr const char* SaveKey = "CounterData";

    CounterSystem();
    ~CounterSystem() override;

    void LoadConfig();
    void LoadData() override;
    void SaveData() override;

    // The count left of a type; -1 (and an error line) when the counters hold no such type.
    int GetCounterByType(CounterType type) const;
    void RefreshCounterByType(CounterType type, int newValue);
    const TolvaneConfig::CounterDefine* GetCounterDefineByTye(CounterType type) const;
    // Every counter back to its daily total.
    void RefreshCounterDic();

private:
    std::map<int, int> _counterDic;
    std::vector<TolvaneConfig::CounterDefine> CounterConfig;
    bool _configLoaded = false;
};

}  // namespace Game
