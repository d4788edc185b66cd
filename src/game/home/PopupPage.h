#pragma once
// A popup page of the home screen: a full-screen panel of the page navigation that pops in and
// out over the home page, below the toast.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIManager;
class UIPanel;

// The panel object `panelName` under root (placed before "ToastPanel" when root has one, so the
// toast speaks over it), added to ui's pages as the page `pageName`, which leaves `behind`
// shown. The panel starts hidden.
engine::GameObject& AddPopupPage(engine::Transform& root, UIManager& ui, UIPanel& behind,
                                 std::string panelName, std::string_view pageName);

}  // namespace game
