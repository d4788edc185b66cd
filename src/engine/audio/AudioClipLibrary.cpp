/*
 * Maps names to items that hold a recipe, a clip or both. Register and Add fill the map, and Get
 * turns a recipe into a clip on first use and caches it in the item. BuildAll goes through Get and
 * then asks for the samples, which is what forces the synthesis.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/base/Log.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(int sampleRate) : sampleRate_(sampleRate) {}

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library;
    return library;
}

void AudioClipLibrary::Register(SoundRecipe recipe) {
    if (recipe.name.empty()) {
        Log::Warning("audio clip library: a recipe without a name was refused");
        return;
    }
    Item& item = items_[recipe.name];
    item.recipe = std::move(recipe);
    item.hasRecipe = true;
    // Makes the next Get build from the new recipe; holders of the old clip keep it alive through
    // their own pointers.
    item.clip.reset();
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
    if (!clip || clip->name().empty()) {
        Log::Warning("audio clip library: an empty clip or a clip without a name was refused");
        return;
    }
    Item& item = items_[clip->name()];
    item.hasRecipe = false;
    item.recipe = {};
    item.clip = std::move(clip);
}

bool AudioClipLibrary::Has(std::string_view name) const {
    return items_.find(name) != items_.end();
}

AudioClipPtr AudioClipLibrary::Get(std::string_view name) {
    auto it = items_.find(name);
    if (it == items_.end()) {
        Log::Warningf("audio clip '{}' is not in the library", name);
        return nullptr;
    }
    Item& item = it->second;
    if (!item.clip && item.hasRecipe) item.clip = AudioClip::FromRecipe(item.recipe, sampleRate_);
    return item.clip;
}

// Get only looks names up and never inserts, so calling it inside this loop leaves the iteration
// valid.
void AudioClipLibrary::BuildAll() {
    for (auto& [name, item] : items_)
        if (AudioClipPtr clip = Get(name)) clip->samples();
}

// Checks the flag instead of calling samples(), so counting synthesises nothing.
int AudioClipLibrary::builtCount() const {
    int built = 0;
    for (const auto& [name, item] : items_)
        if (item.hasRecipe && item.clip && item.clip->synthesised()) built++;
    return built;
}

std::vector<std::string> AudioClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, item] : items_)
        out.push_back(name);
    return out;
}

}  // namespace engine
