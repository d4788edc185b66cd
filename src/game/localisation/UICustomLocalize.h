#pragma once
// Localises the label it sits on: the engine::Text of its object shows the language table's
// text for `key`.
//
// When it starts it marks itself started and localises; every later enable (the panel shown
// again) localises again, so a language chosen meanwhile shows. A key with no text (or an
// empty key) leaves the text designed into the screen.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class UICustomLocalize : public engine::Component {
public:
    std::string key;

    bool started() const { return mStarted; }
    // Sets the label's text from the table now (see above).
    void Localize();

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool mStarted = false;
};

}  // namespace game
