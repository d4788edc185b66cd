#pragma once
// Small helpers shared by the screens.
namespace game {

class Utilities {
public:
    // True when the device is online (reachable through a local-area network or a carrier data
    // network), as engine::Reachability reports it.
    static bool IsInternetAvailable();
};

}  // namespace game
