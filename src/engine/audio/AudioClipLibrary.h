#pragma once
// Clips by name. Recipes are registered once; the first Get makes the recipe's clip
// (AudioClip::FromRecipe: synthesised only when its samples are first needed, e.g. when a
// sound device plays it) and keeps it, so every later Get returns the same clip. Clips built
// elsewhere can be added directly. Shared() is the process-wide library the game fills at start;
// tests may use libraries of their own.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioClipLibrary {
public:
    explicit AudioClipLibrary(int sampleRate = AudioClip::kDefaultSampleRate);

    static AudioClipLibrary& Shared();

    // Registers (or replaces, dropping a clip already built from the old recipe) a recipe
    // under its name. A recipe without a name is refused with a warning line.
    void Register(SoundRecipe recipe);
    // Adds a ready clip under its own name (replacing any recipe or clip of that name).
    void Add(AudioClipPtr clip);

    bool Has(std::string_view name) const;
    // The clip, made on first use; nullptr with a warning line naming the clip when the
    // library knows no such name.
    AudioClipPtr Get(std::string_view name);
    // Synthesises every registered recipe that has not been built yet.
    void BuildAll();

    std::vector<std::string> names() const;
    int sampleRate() const { return sampleRate_; }
    // How many of its recipe clips have been synthesised so far.
    int builtCount() const;

private:
    struct Item {
        SoundRecipe recipe;
        bool hasRecipe = false;
        AudioClipPtr clip;
    };
    int sampleRate_;
    std::map<std::string, Item, std::less<>> items_;
};

}  // namespace engine
