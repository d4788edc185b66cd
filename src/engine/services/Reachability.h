#pragma once
// Network reachability as the game sees it: whether the device is online. On the desktop it is
// a setting, on by default; the --offline option turns it off so that every online path (ads,
// remote configuration, picture downloads) takes its offline branch.
//
// Safe to read from any thread (web requests check it on their worker threads).
namespace engine {

class Reachability {
public:
    static bool IsReachable();
    // Logs a line when the setting changes.
    static void SetReachable(bool reachable);
};

}  // namespace engine
