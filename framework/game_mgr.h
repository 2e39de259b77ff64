#pragma once
// The main-loop dispatcher: one engine component that receives the per-frame, fixed-step and
// late-frame callbacks and the application's pause, focus and quit notifications, and passes each
// on to the listeners registered for it, in registration order.
//  - A listener added during a pass is called in that same pass.
//  - A listener removed during a pass is not called again, and no other listener is skipped:
//    removals made during a pass take effect at its end.
//  - On pause(true) and on quit every save listener saves before any pause or quit listener runs;
//    coming back from the background saves nothing.
//  - A listener that throws is logged as an exception; the others of the pass still run (on quit,
//    a failing save must not cost the other saves).
// The lists hold plain pointers and own nothing: a listener removes itself before it goes away.
#include <memory>
#include <string>
#include <vector>

#include "framework/game_mgr_listeners.h"
#include "framework/mono_singleton.h"

namespace Framework {

class LogicStart;

class GameMgr : public MonoSingleton<GameMgr> {
public:
    void AddIDataSaveToList(IDataSave* listener);
    void RemoveIDataSaveToList(IDataSave* listener);
    // Drops a listener that goes away from its list, silently when it was never registered.
    void Forget(IDataSave* listener);
    void Forget(IOnUpdate* listener);
    void Forget(IOnFixedUpdate* listener);
    void Forget(IOnLateUpdate* listener);
    void Forget(IOnApplicationQuit* listener);
    void Forget(IOnApplicationPause* listener);
    void Forget(IOnApplicationFocus* listener);
    // The dispatcher object while it exists, also after quit (never creates one).
    static GameMgr* Alive();
    void AddIOnUpdateListener(IOnUpdate* listener);
    void RemoveIOnUpdateListener(IOnUpdate* listener);
    void AddIOnFixedUpdateListener(IOnFixedUpdate* listener);
    void RemoveIOnFixedUpdateListener(IOnFixedUpdate* listener);
    // The late-frame list is reached through overloads that bear the fixed-step names.
    void AddIOnFixedUpdateListener(IOnLateUpdate* listener);
    void RemoveIOnFixedUpdateListener(IOnLateUpdate* listener);
    void AddIOnApplicationQuitListener(IOnApplicationQuit* listener);
    void RemoveIOnApplicationQuitListener(IOnApplicationQuit* listener);
    void AddIOnApplicationPauseListener(IOnApplicationPause* listener);
    void RemoveIOnApplicationPauseListener(IOnApplicationPause* listener);
    void AddIOnApplicationFocusListener(IOnApplicationFocus* listener);
    void RemoveIOnApplicationFocusListener(IOnApplicationFocus* listener);

    // Every save listener writes its document, in registration order.
    void SaveDatas();

    // Game-logic start, once the framework modules have loaded.
    void GameInit();
    LogicStart* logicStart() const { return logicStart_.get(); }

    GameMgr();
    ~GameMgr() override;

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // A list of listeners walked by index; removals during a walk leave a gap closed at its end.
    template <class L>
    class ListenerList {
    public:
        bool Contains(const L* l) const;
        bool Empty() const;
        void Add(L* l) { items_.push_back(l); }
        void Remove(L* l);
        template <class F>
        void ForEach(F&& call);

    private:
        std::vector<L*> items_;
        int walking_ = 0;
        bool gaps_ = false;
    };

private:
    template <class L>
    void Add(ListenerList<L>& list, L* listener, const char* kind);
    template <class L>
    void Remove(ListenerList<L>& list, L* listener, const char* kind);

    ListenerList<IDataSave> _dataSaves;
    ListenerList<IOnUpdate> _update;
    ListenerList<IOnFixedUpdate> _fixedUpdate;
    ListenerList<IOnLateUpdate> _lateUpdate;
    ListenerList<IOnApplicationQuit> _applicationQuits;
    ListenerList<IOnApplicationPause> _applicationPauses;
    ListenerList<IOnApplicationFocus> _applicationFocus;
    std::unique_ptr<LogicStart> logicStart_;
};

}  // namespace Framework
