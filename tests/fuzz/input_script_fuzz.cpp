// libFuzzer target for input scripts: any bytes are read as a replay's input script, as a replay
// reads its file. A script that is accepted must write itself back unchanged, and is played
// into a world for its first frames (a long script is cut short, not played out).
//
//   input_script_fuzz -dict=build-fuzz/input_script_fuzz.dict tests/fuzz/corpus/input_script
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    auto script = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz.json", errors);
    fuzz::Check(script.has_value() == errors.empty(), "a refused script has an error, and only");
    for (const std::string& e : errors)
        fuzz::Check(e.starts_with("fuzz.json: "), "an error names the file: " + e);
    if (!script) return 0;

    std::vector<std::string> again;
    auto copy = engine::InputScript::Parse(script->ToJson(), "fuzz.json", again);
    fuzz::Check(copy && *copy == *script, "a script reads back what it writes");

    engine::World world;
    engine::InputScriptPlayer player(world, *script);
    player.Run(std::min<std::int64_t>(script->length(), 120));
    (void)player.errors();
    return 0;
}
