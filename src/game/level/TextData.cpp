/*
 * Turns profile values into display text and keeps one text object current. OnEnable subscribes to
 * UpdateCoin and draws at once, each event draws again, and OnDisable unsubscribes. Draw asks
 * TextFor, which picks the format by type; the formatting functions are static and keep no state,
 * so they can be used without a component.
 */
#include "game/level/TextData.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/Translator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/level/GamePlayCanvasController.h"

namespace game {

namespace {

// value rounded half away from zero to `decimals` places, without trailing zeros.
std::string Trimmed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    std::string s = fmt::format("{:.{}f}", rounded, decimals);
    // Guarded by the point, so a whole number such as "100" keeps its zeros when decimals is 0.
    // With two decimals, 1.50 becomes 1.5 and 1.00 becomes 1.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative value rounds to -0.00, which the loop above trims to -0.
    if (s == "-0") s = "0";
    return s;
}

// The shortest text that reads back as the same float ("2500", "2.5").
std::string Plain(double value) {
    const float f = static_cast<float>(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc()) return fmt::format("{}", f);
    return std::string(buffer, end);
}

}  // namespace

std::string TextData::ShortNumber(double value) {
    // The bounds are strict, so exactly 1e9 falls through to the next line and reads 1000M.
    if (value > 1e9 || value < -1e9) return Trimmed(value / 1e9, 3) + "B";
    if (value > 999999.0 || value < -999999.0) return Trimmed(value / 1e6, 2) + "M";
    return Plain(value);
}

std::string TextData::PetCount(int count) {
    return count >= 100 ? "99+" : std::to_string(count);
}

std::string TextData::TextFor(DataType type) {
    switch (type) {
        case DataType::Gold:
            return ShortNumber(GameConfig::Gold());
        case DataType::Heart:
            return ShortNumber(GameConfig::Heart());
        case DataType::Level:
            return engine::Translator::Format("Level {0}",
                                              {std::to_string(GameConfig::CurrentLevel())});
        case DataType::PetI:
            return PetCount(GameConfig::PetI());
        case DataType::PetF:
            return PetCount(GameConfig::PetF());
        case DataType::Magnet:
            return GamePlayCanvasController::FormatMagnetTime(GameConfig::MagnetTime());
    }
    return {};
}

void TextData::Draw() {
    engine::Text* text = textData.get();
    // An unset textData falls back to the Text on this same object; with neither, nothing is
    // drawn.
    if (!text) text = gameObject().GetComponent<engine::Text>();
    if (text) text->text = TextFor(dataType);
}

void TextData::OnEnable() {
    // The subscription only covers later changes, so the Draw below picks up whatever changed
    // while this was disabled.
    RegisterListener(EventID::UpdateCoin, &TextData::OnUpdateCoin);
    Draw();
}

void TextData::OnDisable() {
    if (EventDispatcher::HasListener(EventID::UpdateCoin))
        RemoveListener(EventID::UpdateCoin, &TextData::OnUpdateCoin);
}

void TextData::OnUpdateCoin(engine::Component*, const std::any&) {
    Draw();
}

}  // namespace game
