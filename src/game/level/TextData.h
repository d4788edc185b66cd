#pragma once
// A balance or counter text: while enabled it redraws on every UpdateCoin of the event bus.
//
//   Gold, Heart  the profile value in short form (ShortNumber)
//   Level        "Level " + CurrentLevel (through the language table)
//   PetI, PetF   the pet count, "99+" from 100 on
//   Magnet       the profile's MagnetTime as "mm:ss"
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/EventDispatcherExtension.h"

namespace engine {
class Text;
}

namespace game {

class TextData : public engine::Component, public EventDispatcherExtension<TextData> {
public:
    enum class DataType { Gold = 0, Heart = 1, Level = 2, PetI = 3, PetF = 4, Magnet = 5 };

    engine::Ref<engine::Text> textData;
    DataType dataType = DataType::Gold;

    // Above 1,000,000,000 (or below -1,000,000,000) as billions with up to three decimals
    // ("1.5B"); above 999,999 (or below -999,999) as millions with up to two ("1.5M", "1M");
    // otherwise the plain number ("2500", "2.5"). Point as the decimal separator, no grouping.
    static std::string ShortNumber(double value);
    // A pet count: the number, or "99+" from 100 on.
    static std::string PetCount(int count);
    // The text for that type from the profile right now.
    static std::string TextFor(DataType type);

    void Draw();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateCoin(engine::Component* sender, const std::any& param);
};

}  // namespace game
