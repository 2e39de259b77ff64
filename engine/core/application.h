#pragma once
// Application notifications: pause (to the background and back), focus, and quit. The host maps
// its window events onto these (minimise = Pause(true), restore = Pause(false), close = Quit());
// the engine delivers them to every enabled component of an active node.
namespace engine {

class Application {
public:
    // Pause(true) stops game time until Pause(false); both are delivered as OnApplicationPause.
    static void Pause(bool paused);
    static bool IsPaused();
    static void Focus(bool hasFocus);

    // Asks the host to quit after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // The quit notification: OnApplicationQuit to every component, then the preference store is
    // written. Runs once; the host calls it before the process exits.
    static void NotifyQuit();
    static bool HasQuit();

    static void Reset();
};

}  // namespace engine
