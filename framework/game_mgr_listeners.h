#pragma once
// The listener interfaces through which plain objects take part in the main loop. The first
// operation of each is called by the dispatcher; the add / remove helpers register the object
// with the dispatcher (the default versions do just that, through GameMgr::Instance()). An
// object leaves the dispatcher's lists when it goes, also when its constructor fails after
// registering.
namespace Framework {

class IOnUpdate {
public:
    virtual ~IOnUpdate();
    virtual void MyUpdate() = 0;
    virtual void AddUpdateEventListener();
    virtual void RemoveUpdateEventListener();
};

class IOnFixedUpdate {
public:
    virtual ~IOnFixedUpdate();
    virtual void MyFixedUpdate() = 0;
    virtual void AddFixedUpdateListener();
    virtual void RemoveFixedUpdateListener();
};

class IOnLateUpdate {
public:
    virtual ~IOnLateUpdate();
    virtual void MyLateUpdate() = 0;
    virtual void AddLateUpdateListener();
    virtual void RemoveLateUpdateListener();
};

class IOnApplicationPause {
public:
    virtual ~IOnApplicationPause();
    virtual void MyApplicationPause(bool isPause) = 0;
    virtual void AddApplicationPauseListener();
    virtual void RemoveApplicationPauseListener();
};

class IOnApplicationFocus {
public:
    virtual ~IOnApplicationFocus();
    virtual void MyApplicationFocus(bool hasFocus) = 0;
    virtual void AddApplicationFocusListener();
    virtual void RemoveApplicationFocusListener();
};

class IOnApplicationQuit {
public:
    virtual ~IOnApplicationQuit();
    virtual void MyApplicationQuit() = 0;
    virtual void AddApplicationQuitListener();
    virtual void RemoveApplicationQuitListener();
};

// The save listener: LoadData reads the object's document from the save store (called by the
// object itself), SaveData writes it (called by the dispatcher on pause and quit).
class IDataSave {
public:
    virtual ~IDataSave();
    virtual void LoadData() = 0;
    virtual void SaveData() = 0;
    virtual void AddSaveEvent();
    virtual void RemoveSaveEvent();
};

}  // namespace Framework
