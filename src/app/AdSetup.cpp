/*
 * Turns the text of --ads into a policy, builds one simulated network with it and installs that
 * network globally; the destructor takes it out again.
 */
#include "app/AdSetup.h"

#include "engine/services/SimulatedAdNetwork.h"

namespace app {

std::optional<std::string> AdSetup::CheckOption(const std::optional<std::string>& adsOption) {
    if (!adsOption || engine::ParseAdPolicy(*adsOption)) return std::nullopt;
    return "--ads: unknown value '" + *adsOption + "' (expected reward, cancel, nofill or fail)";
}

std::unique_ptr<AdSetup> AdSetup::Create(engine::World& world,
                                         const std::optional<std::string>& adsOption, bool windowed,
                                         std::string* error) {
    if (auto problem = CheckOption(adsOption)) {
        if (error) *error = *problem;
        return nullptr;
    }
    engine::SimulatedAdSettings settings;
    // CheckOption above has already parsed this same text with success, so the dereference has a
    // value.
    settings.policy = adsOption ? *engine::ParseAdPolicy(*adsOption) : engine::AdPolicy::Reward;
    settings.windowed = windowed;
    std::unique_ptr<AdSetup> setup(new AdSetup());
    setup->network_ = std::make_unique<engine::SimulatedAdNetwork>(world, settings);
    engine::AdNetwork::Use(setup->network_.get());
    return setup;
}

AdSetup::~AdSetup() {
    // Another network may have been bound since Create; the comparison leaves that one in place.
    if (network_ && engine::AdNetwork::Bound() == network_.get()) engine::AdNetwork::Use(nullptr);
}

}  // namespace app
