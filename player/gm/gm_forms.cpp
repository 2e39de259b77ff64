/*
 * Builds the three menu levels of the debug panel and the commands behind their entries. Awake
 * fills each form's lists of GMButton once, and opening a list draws it with pooled copies of a
 * template button. The first level opens lists of the second and the second those of the third,
 * reaching each other through the shared GMPanel. Commands read the panel's input when clicked,
 * then act through Grant on the wallet or through GMServices. Awake has to run before a list is
 * shown, since it creates the pool.
 */
#include "player/gm/gm_forms.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "config/config_helper.h"
#include "config/records_daily.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/ui/selectable.h"
#include "framework/event_center.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/gm/gm_services.h"
#include "player/gm/gm_tools.h"
#include "player/stage_property_system.h"

namespace Framework::GM {
namespace {

// The gap between two drawn entries.
constexpr float kEntryGap = 6;

// Runs `grant` on the wallet (logged when the wallet is not there), then shows the toast.
template <class F>
void Grant(F&& grant, const std::string& toast) {
    // The wallet is looked up at each click, so entries built in Awake hold no pointer to it. An
    // empty toast means that no message is shown here.
    if (Game::StagePropertySystem* wallet = Framework::SystemControl::Get<Game::StagePropertySystem>())
        grant(*wallet);
    else
        GMBaseForm::GMLogError("钱包系统不存在");
    if (!toast.empty()) Message::Push(toast);
}

}  // namespace

// ---- the base -------------------------------------------------------------------------------

void GMBaseForm::Awake() {
    // GMTools is expected exactly two levels above the form. Otherwise GMPanel stays null, which
    // the entries check for: amounts then read as 0 and other levels do not open.
    engine::Node* grand = node()->parent() ? node()->parent()->parent() : nullptr;
    GMPanel = grand ? grand->GetComponent<GMTools>() : nullptr;
    poolName = node()->name();
    if (!scViewContent) scViewContent = node()->Find("content");
    if (!cloneBtn && scViewContent) cloneBtn = scViewContent->FindChild("cloneBtn");
    if (cloneBtn) {
        // The template button is hidden and serves as the model for the copies.
        cloneBtn->SetActive(false);
        pool_ = std::make_unique<engine::NodePool>(cloneBtn);
    } else {
        // Without a template there is no pool, SpawnEntry returns null and the lists stay undrawn.
        GMLogError(poolName + " 缺少按钮模板");
    }
}

void GMBaseForm::ShowForm() {
    // Returns the copies of the previous list first, so that a form showing several lists in turn
    // does not pile them up.
    DespawnPoolAll();
    node()->SetActive(true);
}

void GMBaseForm::HideForm() {
    DespawnPoolAll();
    node()->SetActive(false);
}

engine::Node* GMBaseForm::SpawnEntry() { return pool_ && scViewContent ? pool_->Spawn(scViewContent) : nullptr; }

void GMBaseForm::DespawnPoolAll() {
    if (pool_) pool_->DespawnAll();
    // No entries are on screen any more, so the pointer to the drawn list is dropped too.
    drawn_ = nullptr;
}

void GMBaseForm::ShowFormInitButtons(std::vector<GMButton>& buttons) {
    // With a template 60 high the step is 66, which places the entries at y 0, -66, -132 and so on
    // downwards.
    const float step = (cloneBtn ? cloneBtn->rect().size().y : 60) + kEntryGap;
    float y = 0;
    for (auto& b : buttons) {
        engine::Node* copy = SpawnEntry();
        if (!copy) return;
        copy->rect().anchoredPosition = {0, y};
        y -= step;
        // The click listener stores the address of b, so the list must not grow or move while its
        // copies are on screen. That is why the lists are filled in Awake and merely redrawn
        // later.
        b.ItemInit(copy);
    }
    // Set after the loop, so a list whose drawing stopped early is not recorded as drawn.
    drawn_ = &buttons;
}

void GMBaseForm::GMLogError(const std::string& text) { MyLog::LogError("GMTools Log:" + text); }

// ---- the first level ------------------------------------------------------------------------

void FirstForm::Awake() {
    GMBaseForm::Awake();
    // Makes an entry whose open action shows one list of the second form and whose close action
    // hides that form. The list is chosen by a member pointer, and GMPanel is read at the click.
    auto group = [this](const char* label, void (SecondForm::*show)()) {
        const std::string name = label;
        _buttons.emplace_back(
            true, name, [this, name] { SetOtherButtonsNotSelected(name); },
            [this, show] {
                if (GMPanel && GMPanel->SecondForm) (GMPanel->SecondForm->*show)();
            },
            [this] {
                if (GMPanel && GMPanel->SecondForm) GMPanel->SecondForm->HideForm();
            });
    };
    group("资源", &SecondForm::ShowResForm);
    group("道具", &SecondForm::ShowItemsForm);
    group("每日任务", &SecondForm::ShowTaskForm);
    group("快速指令", &SecondForm::ShowQuickCmd);
}

void FirstForm::SetOtherButtonsNotSelected(const std::string& name) {
    // Runs after the clicked entry has toggled itself. If one group was open and another is
    // clicked, the first loses its mark, so its next click opens it again instead of hiding the
    // form.
    for (auto& b : _buttons)
        if (b.ButtonText != name) b.SetSelected(false);
}

// ---- the second level -----------------------------------------------------------------------

void SecondForm::Awake() {
    GMBaseForm::Awake();
    // Returns an open action for one list of the third form. The result copies the member pointer
    // and this, so it outlives the local helper.
    auto third = [this](void (ThirdForm::*show)()) {
        return [this, show] {
            if (GMPanel && GMPanel->ThirdForm) (GMPanel->ThirdForm->*show)();
        };
    };
    auto hideThird = [this] {
        if (GMPanel && GMPanel->ThirdForm) GMPanel->ThirdForm->HideForm();
    };
    // The click action keeps a reference to the list, which works because the lists are members
    // that live as long as the form. The helper itself is used just during Awake.
    auto entry = [&](std::vector<GMButton>& list, const char* label, void (ThirdForm::*show)()) {
        const std::string name = label;
        list.emplace_back(
            true, name, [&list, name] { SetOtherButtonsNotSelected(list, name); }, third(show), hideThird);
    };
    entry(_resCollection, "金币", &ThirdForm::ShowGoldForm);
    entry(_resCollection, "钻石", &ThirdForm::ShowDiamondForm);
    entry(_resCollection, "Gdp", &ThirdForm::ShowGdpForm);

    entry(_itemsCollection, "人气道具", &ThirdForm::ShowPopForm);
    entry(_itemsCollection, "直播道具", &ThirdForm::ShowLivePropsForm);
    entry(_itemsCollection, "主管碎片", &ThirdForm::ShowPieceForm);
    entry(_itemsCollection, "抽奖券", &ThirdForm::ShowLuckDrawRaffleForm);
    entry(_itemsCollection, "海岛金条", &ThirdForm::ShowIslandProp);
    entry(_itemsCollection, "海岛皮肤碎片", &ThirdForm::ShowClothingPieces);
    _itemsCollection.emplace_back(false, "踢人卡碎片增加", [this] {
        // The number goes to the wallet, while the toast repeats the raw text of the input field.
        const int amount = GMPanel ? GMPanel->InputTextToInt() : 0;
        const std::string text = GMPanel ? GMPanel->GetInputFieldText() : "";
        Grant([&](Game::StagePropertySystem& w) { w.AddItem(12001, amount); }, "踢人卡碎片增加" + text);
    });

    // The number in the label is the position in the enum listing, starting at 1, and not the
    // enum's value. The toast leaves it out.
    int position = 1;
    for (const auto& kind : TolvaneConfig::EnumEntries<TolvaneConfig::TaskType>()) {
        const auto type = static_cast<TolvaneConfig::TaskType>(kind.value);
        const std::string name(kind.name);
        _taskItemsInfo.emplace_back(false, name + " " + std::to_string(position++), [this, type, name] {
            const int amount = GMPanel ? GMPanel->InputTextToInt() : 0;
            GMServices::Current().updateTaskProgress(type, amount);
            Message::Push(name + " " + std::to_string(amount));
        });
    }

    _quickCmd.emplace_back(false, "签到刷新", [this] { ClickSignInDebug(); });
    _quickCmd.emplace_back(false, "时间跨天", [this] { RefreshToday(); });
    _quickCmd.emplace_back(false, "村花大赛冠军次数+5", [this] { AddChampionTimes(); });
    _quickCmd.emplace_back(false, "海岛解锁", [this] { IslandUnLock(); });
    // The three commands for this feature show their toast only when the service reports success.
    _quickCmd.emplace_back(false, "电商特产刷新", [] {
        if (GMServices::Current().ecomRedrawOffers()) Message::Push("电商特产已刷新");
    });
    _quickCmd.emplace_back(false, "电商特产各+10", [] {
        if (GMServices::Current().ecomGrantSpecialties(10)) Message::Push("电商特产各增加10");
    });
    _quickCmd.emplace_back(false, "电商仓库清空", [] {
        if (GMServices::Current().ecomClearWarehouse()) Message::Push("电商仓库已清空");
    });
    // Here both results give a toast: false means that there was no stage left to pass.
    _quickCmd.emplace_back(false, "PVE通关当前关卡", [] {
        Message::Push(GMServices::Current().passPVEPoint() ? "PVE当前关卡已通关" : "PVE已全部通关");
    });
    _quickCmd.emplace_back(false, "魅力城市加挑战次数", [] { GMServices::Current().charmCityRefill(); });
    _quickCmd.emplace_back(false, "魅力城市时钟前进(分钟)", [this] {
        const int minutes = GMPanel ? GMPanel->InputTextToInt() : 0;
        GMServices::Current().charmCityMoveClock(minutes);
    });
    // The charms' entry clears the marks of the item list, not of its own.
    _quickCmd.emplace_back(
        true, "八众符", [this] { SetAllButtonsNotSelected(_itemsCollection); }, third(&ThirdForm::ShowRune), hideThird);
}

// Clears the marks of these two lists so that their entries start as closed next time, and hides
// the third form, whose list would otherwise stay open without its parent.
void SecondForm::HideForm() {
    SetAllButtonsNotSelected(_resCollection);
    SetAllButtonsNotSelected(_itemsCollection);
    if (GMPanel && GMPanel->ThirdForm) GMPanel->ThirdForm->HideForm();
    GMBaseForm::HideForm();
}

void SecondForm::SetOtherButtonsNotSelected(std::vector<GMButton>& list, const std::string& name) {
    for (auto& b : list)
        if (b.ButtonText != name) b.SetSelected(false);
}

void SecondForm::SetAllButtonsNotSelected(std::vector<GMButton>& list) {
    for (auto& b : list) b.SetSelected(false);
}

// The third form goes first because its list belongs to an entry of the list being replaced.
// ShowForm then empties this form, and the new entries are drawn into it.
void SecondForm::ShowList(std::vector<GMButton>& list) {
    if (GMPanel && GMPanel->ThirdForm) GMPanel->ThirdForm->HideForm();
    ShowForm();
    ShowFormInitButtons(list);
}

void SecondForm::ShowResForm() { ShowList(_resCollection); }
void SecondForm::ShowItemsForm() { ShowList(_itemsCollection); }
void SecondForm::ShowTaskForm() { ShowList(_taskItemsInfo); }
void SecondForm::ShowQuickCmd() { ShowList(_quickCmd); }

void SecondForm::ClickSignInDebug() {
    auto& reset = GMServices::Current().resetSignIn;
    // An unset service is tolerated here; without it, or when it returns false, no toast appears.
    if (reset && reset()) Message::Push("签到数据已刷新");
}

void SecondForm::RefreshToday() {
    // Sends the same event as a real change of day, so listeners such as CounterSystem refill
    // their counts. The clock is not moved by this command.
    EventCenter::Broadcast(EventMsgType::NextDayNotify);
    Message::Push("通知跨天刷新");
}

void SecondForm::AddChampionTimes() {
    auto& services = GMServices::Current();
    const int id = services.hiddenMissionSupervisorID();
    int threshold = 0;
    if (auto* tables = TolvaneConfig::ConfigHelper::tableConfig())
        if (auto* row = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::HiddenSupervisor))
            threshold = row->Int_Arg0;
    // Progress and the completed flag share the supervisor's ID as key: for ID 7 they are
    // "7progress" and "7".
    const std::string progressKey = std::to_string(id) + "progress";
    // Adds five but stops at the configured threshold: with a threshold of 8, progress 5 becomes 8
    // and not 10.
    const int progress = std::min(engine::Prefs::GetInt(progressKey, 0) + 5, threshold);
    engine::Prefs::SetInt(progressKey, progress);
    // The progress is already stored when the redraw is asked for. The flag and the red dot follow
    // only if the redraw succeeds and the threshold is reached.
    if (services.redrawHiddenProgress() && progress == threshold) {
        engine::Prefs::SetInt(std::to_string(id), 1);
        services.refreshHiddenRedDot();
    }
}

void SecondForm::IslandUnLock() {
    // The service returns the state after the switch, which picks the "on" or "off" toast.
    Message::Push(GMServices::Current().toggleIslandUnlock() ? "海岛解锁：开" : "海岛解锁：关");
}

// ---- the third level ------------------------------------------------------------------------

void ThirdForm::Awake() {
    GMBaseForm::Awake();
    // These two helpers are copied into the entries and read the input field at the click, not
    // when the list is built.
    auto amount = [this] { return GMPanel ? GMPanel->InputTextToInt() : 0; };
    auto amountText = [this] { return GMPanel ? GMPanel->GetInputFieldText() : std::string(); };
    using W = Game::StagePropertySystem;

    _goldFormInfo.emplace_back(false, "金币增加1000", [] { Grant([](W& w) { w.AddGold(1000); }, "金币增加1000"); });
    _goldFormInfo.emplace_back(false, "金币增加10000",
                               [] { Grant([](W& w) { w.AddGold(std::string_view("1W")); }, "金币增加10000"); });
    _goldFormInfo.emplace_back(false, "金币增加一百万",
                               [] { Grant([](W& w) { w.AddGold(std::string_view("100W")); }, "金币增加1000000"); });
    _goldFormInfo.emplace_back(false, "金币增加输入值", [=] {
        const int n = amount();
        Grant([n](W& w) { w.AddGold(n); }, "金币增加" + amountText());
    });
    // Ten 兆 is 10^13, too large for an int, so the amount is given as a text with a unit.
    _goldFormInfo.emplace_back(false, "金币增加10兆",
                               [] { Grant([](W& w) { w.AddGold(std::string_view("10Z")); }, "金币增加金币增加10兆"); });

    _diamondFormInfo.emplace_back(false, "钻石增加10", [] { Grant([](W& w) { w.AddDiamond(10); }, "钻石增加10"); });
    _diamondFormInfo.emplace_back(false, "钻石增加100", [] { Grant([](W& w) { w.AddDiamond(100); }, "钻石增加100"); });
    _diamondFormInfo.emplace_back(false, "钻石增加输入值", [=] {
        const int n = amount();
        Grant([n](W& w) { w.AddDiamond(n); }, "钻石增加" + amountText());
    });

    _gdpFormInfo.emplace_back(false, "Gdp增加100", [] { Grant([](W& w) { w.AddGDP(100); }, "Gdp增加100"); });
    _gdpFormInfo.emplace_back(false, "Gdp增加1000", [] { Grant([](W& w) { w.AddGDP(1000); }, "Gdp增加1000"); });
    _gdpFormInfo.emplace_back(false, "Gdp增加输入值", [=] {
        const int n = amount();
        Grant([n](W& w) { w.AddGDP(n); }, "Gdp增加" + amountText());
    });

    for (int i = 1; i <= 6; ++i) {
        // Entry 1 grants item 3001 and entry 6 grants item 3006; both numbers are copied into the
        // action.
        const int id = 3000 + i;
        _popItemsInfo.emplace_back(false, "道具" + std::to_string(i) + "增加1个", [id, i] {
            Grant([id](W& w) { w.AddItem(id, 1); }, "人气道具" + std::to_string(i) + "，增加1");
        });
    }
    _popItemsInfo.emplace_back(false, "道具刷新显示", [] {
        auto& refresh = GMServices::Current().refreshPresents;
        // An unset service and one that returns false are treated alike: an error line is logged
        // in place of the toast.
        if (refresh && refresh())
            Message::Push("人气道具刷新");
        else
            GMLogError("礼物窗口尚未打开");
    });

    const std::pair<int, const char*> liveProps[] = {{6001, "三轮车"}, {6002, "跑车"}, {6003, "飞机"}, {6004, "火箭"}};
    for (const auto& [id, name] : liveProps) {
        const std::string label = std::string("直播道具") + name;
        // The init-capture copies the ID out of the structured binding, which a plain [=] could
        // not capture before C++20.
        _livePropsInfo.emplace_back(false, label + "增加", [=, id = id] {
            const int n = amount();
            Grant([id, n](W& w) { w.AddItem(id, n); }, label + "，增加" + amountText());
        });
    }

    _pieceItemInfo.emplace_back(false, "主管碎片增加", [this, amount, amountText] {
        if (!GMPanel) return;
        const int id = GMPanel->SpvsrIDTextToInt();
        // An ID of -1 ends the command before anything is granted.
        if (id == -1) return;
        const int n = amount();
        // The toast is left empty because this entry shows its own message after the lists are
        // refreshed.
        Grant([id, n](W& w) { w.AddItem(id, n); }, "");
        // A piece text that is not a whole number ends the command after its grant.
        const std::string text = GMPanel->SpvsrIDText();
        int parsed = 0;
        const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be consumed: "12" goes on, while "12a", "+12" and an empty text stop
        // here.
        if (err != std::errc() || end != text.data() + text.size()) return;
        GMServices::Current().refreshSupervisorLists();
        Message::Push("碎片道具" + text + "，增加" + amountText());
    });

    _luckDrawRaffle.emplace_back(false, "抽奖券增加100",
                                 [] { Grant([](W& w) { w.AddRaffleProps(100); }, "抽奖券增加100"); });
    _islandProp.emplace_back(false, "金条增加100",
                             [] { Grant([](W& w) { w.AddIslandPropItem(100); }, "金条增加100"); });
    _islandProp.emplace_back(false, "金条增加输入值", [=] {
        const int n = amount();
        // The empty toast makes this grant silent, unlike the fixed amount above it.
        Grant([n](W& w) { w.AddIslandPropItem(n); }, "");
    });
    _clothingPieces.emplace_back(false, "服装碎片增加100",
                                 [] { Grant([](W& w) { w.AddClothingPiecesItem(100); }, "服装碎片增加100"); });
    _clothingPieces.emplace_back(false, "服装碎片增加输入值", [=] {
        const int n = amount();
        Grant([n](W& w) { w.AddClothingPiecesItem(n); }, "");
    });

    // The eight charms of the quick commands, by their value.
    const std::pair<const char*, int> charms[] = {{"电脑平安符", 4},   {"肥肉转移符", 5},     {"快递不丢符", 8},
                                                  {"裸考也满分符", 3}, {"女神上门逼婚符", 1}, {"颓废依旧暴富符", 2},
                                                  {"问你服不符", 6},   {"再也不熬夜符", 7}};
    // The rows are in display order and the action passes the paired value, so the first row sends
    // 4. Reordering the rows does not change what a charm does.
    for (const auto& [label, rune] : charms) {
        _rune.emplace_back(false, label, [rune = rune] {
            GMServices::Current().setRuneData(rune);
            Message::Push("已完成");
        });
    }
}

void ThirdForm::Show(std::vector<GMButton>& list, bool hideFirst) {
    // ShowForm already returns the old copies, so the list starts empty either way. The flag adds
    // a HideForm before it, which the gold, diamond and Gdp lists go without.
    if (hideFirst) HideForm();
    ShowForm();
    ShowFormInitButtons(list);
}

void ThirdForm::ShowGoldForm() { Show(_goldFormInfo, false); }
void ThirdForm::ShowDiamondForm() { Show(_diamondFormInfo, false); }
void ThirdForm::ShowGdpForm() { Show(_gdpFormInfo, false); }
void ThirdForm::ShowPopForm() { Show(_popItemsInfo, true); }
void ThirdForm::ShowLivePropsForm() { Show(_livePropsInfo, true); }
void ThirdForm::ShowPieceForm() { Show(_pieceItemInfo, true); }
void ThirdForm::ShowLuckDrawRaffleForm() { Show(_luckDrawRaffle, true); }
void ThirdForm::ShowIslandProp() { Show(_islandProp, true); }
void ThirdForm::ShowClothingPieces() { Show(_clothingPieces, true); }
void ThirdForm::ShowRune() { Show(_rune, true); }

}  // namespace Framework::GM
