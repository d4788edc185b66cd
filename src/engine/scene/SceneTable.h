#pragma once
// The scenes the game can load, by build index and by name. The application fills it at
// start-up; the World loads from it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::function<void(World&)> build;  // creates the scene's objects
};

class SceneTable {
public:
    // Adds a scene; an index or name already present is replaced.
    void Add(int buildIndex, std::string name, std::function<void(World&)> build);
    const SceneInfo* Find(int buildIndex) const;
    const SceneInfo* Find(std::string_view name) const;
    const std::vector<SceneInfo>& scenes() const { return scenes_; }

private:
    std::vector<SceneInfo> scenes_;
};

}  // namespace engine
