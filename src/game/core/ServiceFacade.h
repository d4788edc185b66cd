#pragma once
// Building the service facade (game::API) with the default records of the bundled
// content/remote_defaults.json.
#include <string>

#include "engine/services/RemoteConfig.h"

namespace engine {
class World;
}

namespace game {

class API;

// The prefix of the app record's remote key ("frostfire_apiInfor_android").
inline const std::string kRemotePrefix = "frostfire_";

// The service facade on its own object that survives loads, made when missing: prefix
// kRemotePrefix and the default records of the bundled content/remote_defaults.json.
API& BuildServiceFacade(engine::World& world);

// Sets the facade's default records from a defaults document (remote key -> record JSON) read
// from `source`. A record that is missing or unreadable keeps the built-in one, with an error
// line naming the source and the key. Returns the number of records taken.
int ApplyDefaultRecords(API& api, const engine::RemoteConfig::Values& values,
                        const std::string& source);

}  // namespace game
