#include "framework/system_control.h"

#include "engine/core/class_factory.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "framework/my_log.h"

namespace Framework {

const std::vector<std::string> TSystemDefine::ListSystemsDesc = {
    "PlayerSystem", "StagePropertySystem", "CounterSystem", "AdsSystem", "TitleSystem", "TimeSystem", "HeartBeatSystem",
};

std::map<std::type_index, std::shared_ptr<void>>& SystemControl::Table() {
    // Never destroyed at exit: the systems' destructors talk to the event bus and the dispatcher,
    // which static destruction may already have taken down. Resets::ResetAll() empties it.
    static auto& dictionarySys = *new std::map<std::type_index, std::shared_ptr<void>>;
    return dictionarySys;
}

void SystemControl::SystemInit() {
    auto& table = Table();
    table.clear();  // a new table replaces any earlier one
    engine::Resets::Register(&table, [] { Table().clear(); });
    for (const auto& name : TSystemDefine::ListSystemsDesc) {
        auto type = engine::ClassFactory::TypeOf(name);
        if (!type) {
            MyLog::LogError("尝试创建System失败 " + name);
            continue;
        }
        if (table.count(*type)) {
            MyLog::LogError("请勿实例化多份System " + name);
            continue;
        }
        // The constructor runs here: its registrations enter the dispatcher in list order.
        auto created = engine::ClassFactory::Create(name);
        if (!created || !created->object) {
            MyLog::LogError("create system error " + name);
            continue;
        }
        table.emplace(created->type, std::move(created->object));
    }
}

}  // namespace Framework
