/*
 * Turns the list of promoted games into JSON text and back. Trouble with the text as a whole is
 * logged and gives an empty list, while trouble with one entry costs just that entry.
 */
#include "game/ads/MoregameInfors.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

namespace game {

std::string MoregameInfors::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const MoregameInfor& game : Moregames)
        list.push_back(game.ToJson());
    return nlohmann::json{{"Moregames", std::move(list)}}.dump();
}

MoregameInfors MoregameInfors::Parse(std::string_view text, std::string_view key) {
    MoregameInfors out;
    // Blank text counts as unset, so it returns before the JSON reader could report it as an
    // error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return out;
    engine::JsonReader read(fmt::format("More games \"{}\"", key));
    std::optional<nlohmann::json> parsed = read.Parse(text);
    if (!parsed) {
        engine::Log::Errorf("{}; no games loaded", read.errors().front());
        return out;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        engine::Log::Errorf(
            "More games \"{}\": the value should be an object but is {}; no games "
            "loaded",
            key, doc.type_name());
        return out;
    }
    auto list = doc.find("Moregames");
    if (list == doc.end()) {
        engine::Log::Errorf(
            "More games \"{}\": the value has no \"Moregames\" list; no games "
            "loaded",
            key);
        return out;
    }
    // A null list is taken as an empty one without a log line, unlike a missing member.
    if (list->is_null()) return out;
    if (!list->is_array()) {
        engine::Log::Errorf(
            "More games \"{}\": \"Moregames\" should be a list but is {}; no games "
            "loaded",
            key, list->type_name());
        return out;
    }
    for (std::size_t i = 0; i < list->size(); i++) {
        // Each entry gets a new game. The logged index starts at 0 and counts refused entries too,
        // so it matches the position in the JSON.
        MoregameInfor game;
        std::string error;
        if (game.FromJson((*list)[i], error))
            out.Moregames.push_back(std::move(game));
        else
            engine::Log::Errorf("More games \"{}\": game {} left out: {}", key, i, error);
    }
    return out;
}

}  // namespace game
