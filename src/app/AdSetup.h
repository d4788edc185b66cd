#pragma once
// The ad network of one run, built from the command line's --ads option and bound to
// engine::AdNetwork for as long as the AdSetup lives (the binding is undone when it is
// destroyed; keep it alive longer than anything that shows ads, and shorter than the world).
//
//   --ads reward   (the default) full-screen ads play to the end; a rewarded ad grants its reward
//   --ads cancel   every full-screen ad is closed early: a rewarded ad grants nothing
//   --ads nofill   every load fails (no ad to show)
//   --ads fail     loads succeed, every display fails
//
// The network is engine::SimulatedAdNetwork. In a window (windowed = true and the world has a
// render system drawing to a real target) it shows its overlays and the player closes them:
// the policy then only decides fill and failures. Headless the policy decides every outcome.
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
class SimulatedAdNetwork;
}  // namespace engine

namespace app {

class AdSetup {
public:
    // Builds the network for `world` and binds it. nullptr, with *error set to a message that
    // names the option and its accepted values, when adsOption is not one of them.
    static std::unique_ptr<AdSetup> Create(engine::World& world,
                                           const std::optional<std::string>& adsOption,
                                           bool windowed, std::string* error);
    // Only checks the value (nullopt = fine); the message is the one Create gives.
    static std::optional<std::string> CheckOption(const std::optional<std::string>& adsOption);

    ~AdSetup();
    AdSetup(const AdSetup&) = delete;
    AdSetup& operator=(const AdSetup&) = delete;

    engine::SimulatedAdNetwork& network() { return *network_; }

private:
    AdSetup() = default;
    std::unique_ptr<engine::SimulatedAdNetwork> network_;
};

}  // namespace app
