// libFuzzer target for the remote configuration document: any bytes are read as
// content/remote_defaults.json (or a served document), as the game reads it. Its records are
// taken into a service facade as at start, and every value is read as each record, as fetched
// values are.
//
//   remote_config_fuzz -dict=build-fuzz/remote_config_fuzz.dict tests/fuzz/corpus/remote_config
#include "RemoteRecords.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/RemoteConfigDocument.h"
#include "game/core/ServiceFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::World world;
    static game::API& api = world.CreateObject("API").AddComponent<game::API>();
    engine::LogCapture quiet;
    std::string error;
    auto values = engine::RemoteConfigDocument::Parse(
        engine::RemoteConfigDocument::RemoveCarriageReturns(fuzz::Text(data, size)), &error);
    fuzz::Check(values.has_value() == error.empty(), "a refused document says why, and only then");
    if (!values) return 0;
    game::ApplyDefaultRecords(api, *values, "remote_defaults.json");
    for (const auto& [key, value] : *values)
        fuzz::ReadEveryRecord(value);
    return 0;
}
