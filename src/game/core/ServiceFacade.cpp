/*
 * Provides the game's API object and fills its default records from a bundled JSON document.
 * BuildServiceFacade returns an API already in the world, or makes one inside a build batch, sets
 * its prefix and hands the loaded values to ApplyDefaultRecords. That goes through TakeDefault
 * once per record, so one bad record does not stop the others.
 */
#include "game/core/ServiceFacade.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/services/RemoteConfigDocument.h"
#include "game/core/API.h"

namespace game {
namespace {

// Parses into a separate object and assigns it on success, so a failed parse leaves `record`
// untouched.
template <class Record>
bool TakeDefault(const engine::RemoteConfig::Values& values, const std::string& key,
                 const std::string& source, Record& record) {
    auto it = values.find(key);
    if (it == values.end()) {
        engine::Log::Errorf("{}: no default record \"{}\"; the built-in one is kept", source, key);
        return false;
    }
    std::string error;
    auto parsed = Record::FromJson(API::CorrectString(it->second), &error);
    if (!parsed) {
        engine::Log::Errorf(
            "{}: default record \"{}\" is unreadable ({}); the built-in one is kept", source, key,
            error);
        return false;
    }
    record = std::move(*parsed);
    return true;
}

}  // namespace

int ApplyDefaultRecords(API& api, const engine::RemoteConfig::Values& values,
                        const std::string& source) {
    int taken = 0;
    // A bool adds 0 or 1: with one of the five records missing, the sum is 4.
    taken += TakeDefault(values, api.AppRecordKey(), source, api.AndroidApiInfor);
    taken += TakeDefault(values, "game_remote", source, api.gameRemoteDF);
    taken += TakeDefault(values, "level_remote", source, api.levelRemoteDF);
    taken += TakeDefault(values, "new_shop_remote", source, api.skinShopRemoteDF);
    taken += TakeDefault(values, "Using_Banner_Android", source, api.bannerConfigDF);
    return taken;
}

API& BuildServiceFacade(engine::World& world) {
    // An API found here is returned as it is, without applying the defaults again.
    if (API* kept = world.FindObjectOfType<API>()) return *kept;
    // Built in one batch so that the facade's records are the scene's before it wakes.
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("API");
    world.DontDestroyOnLoad(object);
    API& api = object.AddComponent<API>();
    // Set before ApplyDefaultRecords, which looks the app record up under a key that carries this
    // prefix.
    api.Prefix = kRemotePrefix;
    // The path serves just to name the source in error lines.
    const auto file = engine::Content::Find("remote_defaults", ".json");
    // A missing or broken file has its error line from the loader; the built-in records stay.
    if (auto values = engine::RemoteConfigDocument::LoadBundledDefaults())
        ApplyDefaultRecords(api, *values, file ? file->string() : "remote_defaults.json");
    world.EndBuild();
    return api;
}

}  // namespace game
