/*
 * Keeps one list of raw listener pointers per interface and walks the matching list when the
 * engine calls the dispatcher. Registration goes through the checked Add and Remove, which log
 * misuse, while the interface destructors use Forget, which stays silent. A list may change while
 * it is walked: removal then only blanks an entry, and the outermost walk closes the gaps.
 * Listener calls run inside Guarded, so a throw ends one call and not the pass.
 */
#include "framework/game_mgr.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "framework/data_store.h"
#include "framework/log_system.h"
#include "framework/logic_start.h"
#include "framework/my_log.h"

namespace Framework {
namespace {

// The interfaces are polymorphic, so typeid on the dereferenced pointer names the listener's
// concrete class, which is what the error log needs.
template <class L>
std::string TextForm(const L* listener) {
    return engine::TypeName(typeid(*listener));
}

// Exceptions must end here. One that escaped into ForEach would skip the rest of the pass and also
// the decrement of walking_, after which removals would leave gaps that no later walk closes.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::Log::Exception(std::string(what) + " failed with an unknown exception");
    }
}

// Kept apart from Instance(), which answers nothing after quit, so that listeners destroyed later
// can still leave the lists.
GameMgr* g_alive = nullptr;

}  // namespace

// ---- listener lists ----

template <class L>
bool GameMgr::ListenerList<L>::Contains(const L* l) const {
    return std::find(items_.begin(), items_.end(), l) != items_.end();
}

// Blanked entries do not count: a list whose listeners were all removed during a walk is empty
// although its vector still has elements.
template <class L>
bool GameMgr::ListenerList<L>::Empty() const {
    return std::none_of(items_.begin(), items_.end(), [](const L* l) { return l != nullptr; });
}

template <class L>
void GameMgr::ListenerList<L>::Remove(L* l) {
    auto it = std::find(items_.begin(), items_.end(), l);
    if (it == items_.end()) return;
    // Erasing during a walk would shift the later entries. With A, B, C and B removing A at index
    // 1, C would move to index 1 and the walk, going on at 2, would miss it. A null keeps the
    // positions.
    if (walking_ > 0) {
        *it = nullptr;
        gaps_ = true;
    } else {
        items_.erase(it);
    }
}

template <class L>
template <class F>
void GameMgr::ListenerList<L>::ForEach(F&& call) {
    // A count, not a flag, because a listener may start another pass over the same list. An inner
    // walk that ends brings it from 2 to 1 and leaves the gaps alone, since the outer one still
    // holds an index.
    ++walking_;
    // The count is read before every call: a listener added during the pass runs in it.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (L* l = items_[i]) call(l);
    if (--walking_ == 0 && gaps_) {
        std::erase(items_, nullptr);
        gaps_ = false;
    }
}

// Refuses a duplicate, which would be called twice a pass and would stay behind after one removal,
// since that takes out only the first match.
template <class L>
void GameMgr::Add(ListenerList<L>& list, L* listener, const char* kind) {
    if (!listener) return;
    if (list.Contains(listener)) {
        MyLog::LogError(std::string(kind) + " 存在重复监听 请检查逻辑 " + TextForm(listener));
        return;
    }
    list.Add(listener);
}

// For explicit unregistering, where a missing listener points to a mistake in the caller and is
// logged.
template <class L>
void GameMgr::Remove(ListenerList<L>& list, L* listener, const char* kind) {
    if (!listener) return;
    if (!list.Contains(listener)) {
        MyLog::LogError(std::string(kind) + " 不存在监听 无法移除 请检查逻辑 " + TextForm(listener));
        return;
    }
    list.Remove(listener);
}

// ---- registration ----

void GameMgr::AddIDataSaveToList(IDataSave* l) { Add(_dataSaves, l, "IDataSave"); }
void GameMgr::RemoveIDataSaveToList(IDataSave* l) { Remove(_dataSaves, l, "IDataSave"); }
// These skip the check because a dying object may never have registered or may have left already;
// the list's own Remove returns quietly when it finds nothing.
void GameMgr::Forget(IDataSave* l) { _dataSaves.Remove(l); }
void GameMgr::Forget(IOnUpdate* l) { _update.Remove(l); }
void GameMgr::Forget(IOnFixedUpdate* l) { _fixedUpdate.Remove(l); }
void GameMgr::Forget(IOnLateUpdate* l) { _lateUpdate.Remove(l); }
void GameMgr::Forget(IOnApplicationQuit* l) { _applicationQuits.Remove(l); }
void GameMgr::Forget(IOnApplicationPause* l) { _applicationPauses.Remove(l); }
void GameMgr::Forget(IOnApplicationFocus* l) { _applicationFocus.Remove(l); }
void GameMgr::AddIOnUpdateListener(IOnUpdate* l) { Add(_update, l, "IOnUpdate"); }
// The silence covers only an empty list. While other update listeners remain, removing an
// unregistered one is still logged.
void GameMgr::RemoveIOnUpdateListener(IOnUpdate* l) {
    if (_update.Empty()) return;  // silently, without the error
    Remove(_update, l, "IOnUpdate");
}
void GameMgr::AddIOnFixedUpdateListener(IOnFixedUpdate* l) { Add(_fixedUpdate, l, "IOnFixedUpdate"); }
void GameMgr::RemoveIOnFixedUpdateListener(IOnFixedUpdate* l) { Remove(_fixedUpdate, l, "IOnFixedUpdate"); }
// The pointer type alone selects the late-frame list here. A class that implements both interfaces
// must convert its pointer to one of them first, or the call is ambiguous.
void GameMgr::AddIOnFixedUpdateListener(IOnLateUpdate* l) { Add(_lateUpdate, l, "IOnLateUpdate"); }
void GameMgr::RemoveIOnFixedUpdateListener(IOnLateUpdate* l) { Remove(_lateUpdate, l, "IOnLateUpdate"); }
void GameMgr::AddIOnApplicationQuitListener(IOnApplicationQuit* l) { Add(_applicationQuits, l, "IOnApplicationQuit"); }
void GameMgr::RemoveIOnApplicationQuitListener(IOnApplicationQuit* l) {
    Remove(_applicationQuits, l, "IOnApplicationQuit");
}
void GameMgr::AddIOnApplicationPauseListener(IOnApplicationPause* l) {
    Add(_applicationPauses, l, "IOnApplicationPause");
}
void GameMgr::RemoveIOnApplicationPauseListener(IOnApplicationPause* l) {
    Remove(_applicationPauses, l, "IOnApplicationPause");
}
void GameMgr::AddIOnApplicationFocusListener(IOnApplicationFocus* l) {
    Add(_applicationFocus, l, "IOnApplicationFocus");
}
void GameMgr::RemoveIOnApplicationFocusListener(IOnApplicationFocus* l) {
    Remove(_applicationFocus, l, "IOnApplicationFocus");
}

// ---- dispatch ----

void GameMgr::SaveDatas() {
    DataStore::Step step;  // the documents of one save land together
    _dataSaves.ForEach([](IDataSave* l) { Guarded("SaveData", [l] { l->SaveData(); }); });
}

void GameMgr::Update() {
    _update.ForEach([](IOnUpdate* l) { Guarded("MyUpdate", [l] { l->MyUpdate(); }); });
}

void GameMgr::FixedUpdate() {
    _fixedUpdate.ForEach([](IOnFixedUpdate* l) { Guarded("MyFixedUpdate", [l] { l->MyFixedUpdate(); }); });
}

void GameMgr::LateUpdate() {
    _lateUpdate.ForEach([](IOnLateUpdate* l) { Guarded("MyLateUpdate", [l] { l->MyLateUpdate(); }); });
}

void GameMgr::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveDatas();
    _applicationPauses.ForEach([pauseStatus](IOnApplicationPause* l) {
        Guarded("MyApplicationPause", [&] { l->MyApplicationPause(pauseStatus); });
    });
}

// Unlike a pause, losing focus saves nothing.
void GameMgr::OnApplicationFocus(bool hasFocus) {
    _applicationFocus.ForEach([hasFocus](IOnApplicationFocus* l) {
        Guarded("MyApplicationFocus", [&] { l->MyApplicationFocus(hasFocus); });
    });
}

// The first object built keeps the place; a second one does not take it over, and its destruction
// does not clear it.
GameMgr::GameMgr() {
    if (!g_alive) g_alive = this;
}
GameMgr::~GameMgr() {
    if (g_alive == this) g_alive = nullptr;
}

GameMgr* GameMgr::Alive() { return g_alive; }

// An object that goes away leaves the lists, also one whose constructor throws after
// registering (a model whose load step fails): the dispatcher would otherwise call it through a
// dangling pointer at the next frame, pause or quit.
#define FRAMEWORK_FORGET_ON_DESTRUCTION(Interface)           \
    Interface::~Interface() {                                \
        if (auto* mgr = GameMgr::Alive()) mgr->Forget(this); \
    }
// Each interface's destructor passes its own type, so overload resolution picks the right list,
// and an object with several interfaces leaves them one by one.
FRAMEWORK_FORGET_ON_DESTRUCTION(IDataSave)
FRAMEWORK_FORGET_ON_DESTRUCTION(IOnUpdate)
FRAMEWORK_FORGET_ON_DESTRUCTION(IOnFixedUpdate)
FRAMEWORK_FORGET_ON_DESTRUCTION(IOnLateUpdate)
FRAMEWORK_FORGET_ON_DESTRUCTION(IOnApplicationQuit)
FRAMEWORK_FORGET_ON_DESTRUCTION(IOnApplicationPause)
FRAMEWORK_FORGET_ON_DESTRUCTION(IOnApplicationFocus)
#undef FRAMEWORK_FORGET_ON_DESTRUCTION

void GameMgr::GameInit() {
    MyLog::LogColor("GameMgr GameInit", DebugColorType::Green);
    // Stored before the start call, so logicStart() already answers while GameLogicStart runs.
    logicStart_ = std::make_unique<LogicStart>();
    logicStart_->GameLogicStart();
}

void GameMgr::OnApplicationQuit() {
    // From here on the dispatcher's accessor answers nothing: quit and save listeners must not
    // reach it through Instance().
    MonoSingleton<GameMgr>::OnApplicationQuit();
    // This works on the member lists directly and needs no accessor. A listener that calls its
    // remove helper from now on gets a null instance and stays listed until its destructor calls
    // Forget.
    SaveDatas();
    _applicationQuits.ForEach(
        [](IOnApplicationQuit* l) { Guarded("MyApplicationQuit", [l] { l->MyApplicationQuit(); }); });
    // Last: the log file closes once the quit saves and listeners have had their say.
    if (auto* log = LogSystem::Existing()) log->OnApplicationQuit();
}

// ---- the interfaces' registration helpers ----

#define FRAMEWORK_REGISTRATION(Interface, AddName, RemoveName, AddCall, RemoveCall) \
    void Interface::AddName() {                                                     \
        if (auto* mgr = GameMgr::Instance()) mgr->AddCall(this);                    \
    }                                                                               \
    void Interface::RemoveName() {                                                  \
        if (auto* mgr = GameMgr::Instance()) mgr->RemoveCall(this);                 \
    }

// The helpers do nothing when there is no dispatcher instance, so registering then is lost without
// a message. Inside each one, this has the interface's type, which also settles the overload for
// the late-frame pair.
FRAMEWORK_REGISTRATION(IOnUpdate, AddUpdateEventListener, RemoveUpdateEventListener, AddIOnUpdateListener,
                       RemoveIOnUpdateListener)
FRAMEWORK_REGISTRATION(IOnFixedUpdate, AddFixedUpdateListener, RemoveFixedUpdateListener, AddIOnFixedUpdateListener,
                       RemoveIOnFixedUpdateListener)
FRAMEWORK_REGISTRATION(IOnLateUpdate, AddLateUpdateListener, RemoveLateUpdateListener, AddIOnFixedUpdateListener,
                       RemoveIOnFixedUpdateListener)
FRAMEWORK_REGISTRATION(IOnApplicationPause, AddApplicationPauseListener, RemoveApplicationPauseListener,
                       AddIOnApplicationPauseListener, RemoveIOnApplicationPauseListener)
FRAMEWORK_REGISTRATION(IOnApplicationFocus, AddApplicationFocusListener, RemoveApplicationFocusListener,
                       AddIOnApplicationFocusListener, RemoveIOnApplicationFocusListener)
FRAMEWORK_REGISTRATION(IOnApplicationQuit, AddApplicationQuitListener, RemoveApplicationQuitListener,
                       AddIOnApplicationQuitListener, RemoveIOnApplicationQuitListener)
FRAMEWORK_REGISTRATION(IDataSave, AddSaveEvent, RemoveSaveEvent, AddIDataSaveToList, RemoveIDataSaveToList)

#undef FRAMEWORK_REGISTRATION

}  // namespace Framework
