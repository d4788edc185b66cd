#pragma once
// The text form of remote configuration: one JSON object, remote key -> value. A value that is
// a JSON string is kept as the string's contents; any other value (object, array, number, true,
// false, null) is kept as its compact JSON text. So a record may be sent either as a nested
// object or as a string holding its JSON; readers get the same text. A value holding a number
// beyond a double (1e400) is kept as the text it was sent as, so that only the record it belongs
// to is refused when it is read, never the whole document.
//
// The bundled defaults are the same format, in the content file remote_defaults.json.
// Parse is safe on any thread; LoadBundledDefaults reads content (main thread).
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/RemoteConfig.h"

namespace engine {

class RemoteConfigDocument {
public:
    // Deepest nesting accepted; deeper documents are refused as malformed.
    static constexpr int kMaxDepth = 64;

    // The values, or nullopt with *error saying what is wrong (not JSON, not an object, too
    // deep). Carriage returns are not removed here (see RemoveCarriageReturns).
    static std::optional<RemoteConfig::Values> Parse(std::string_view text, std::string* error);
    // text without any '\r'.
    static std::string RemoveCarriageReturns(std::string_view text);
    // The bundled defaults (content resource "remote_defaults", a .json file). nullopt with an
    // error line naming the file when it is missing or broken.
    static std::optional<RemoteConfig::Values> LoadBundledDefaults(
        std::string_view resource = "remote_defaults");
};

}  // namespace engine
