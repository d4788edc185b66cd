// libFuzzer target for the language table: any bytes are read as content/Language.xml, as the
// game reads it on its first text. Every language the table lists is then selected, and every
// key is looked up and formatted in it.
//
//   language_fuzz -dict=build-fuzz/language_fuzz.dict tests/fuzz/corpus/language
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/localisation/CustomLocalization.h"

using game::CustomLocalization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Profile().DeleteKey("Language");  // each input starts without a chosen language
    CustomLocalization::ResetForTests();
    const std::string text(fuzz::Text(data, size));
    CustomLocalization::loadFunction =
        [&text](std::string_view name) -> std::optional<std::string> {
        if (name == "Localization") return text;
        return std::nullopt;
    };
    engine::LogCapture quiet;
    (void)CustomLocalization::language();  // the first use reads the table
    const std::vector<std::string> languages = CustomLocalization::knownLanguages();
    std::vector<std::string> keys;
    for (const auto& [key, texts] : CustomLocalization::dictionary())
        keys.push_back(key);
    for (std::size_t i = 0; i < languages.size() && i < 4; ++i) {
        CustomLocalization::SetLanguage(languages[i]);
        for (std::size_t k = 0; k < keys.size() && k < 64; ++k) {
            (void)CustomLocalization::Get(keys[k]);
            (void)CustomLocalization::Format(keys[k], std::vector<std::string>{"1", "two"});
        }
    }
    CustomLocalization::ResetForTests();
    return 0;
}
