#pragma once
// The game's sounds: a synthesised recipe for every effect the game plays by name (Shot) and a
// short synthesised loop for each music track ("BG", "BossBG"). The recipes are registered in
// a clip library (engine::AudioClipLibrary::Shared() by default); their clips are synthesised
// the first time a sound device plays them (never in a headless run) and then kept, so every
// scene gets the same clips.
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {
class World;
}

namespace game {

class AudioManager;
class SoundMasterController;

class GameSoundBank {
public:
    GameSoundBank() = delete;

    // Every effect name the game plays, and the music tracks.
    static const std::vector<std::string>& EffectNames();
    static const std::vector<std::string>& TrackNames();
    // The recipes of all of them (effects first, then tracks).
    static std::vector<engine::SoundRecipe> Recipes();

    // Registers every recipe the library does not have yet.
    static void Register(engine::AudioClipLibrary& library);
    // Fills the sound player's lists: one sound per effect name (one clip each) and one track
    // per music name, replacing what the lists held.
    static void Fill(AudioManager& manager,
                     engine::AudioClipLibrary& library = engine::AudioClipLibrary::Shared());
    // Gives the map sound controller its clips (taken from the same bank).
    static void Fill(SoundMasterController& controller,
                     engine::AudioClipLibrary& library = engine::AudioClipLibrary::Shared());

    // The sound player of the running game: the live one when there is one, else a new
    // persistent object "AudioManager" (AudioSource + KeepAlive + AudioManager) with its lists
    // filled. Scenes call it when they start.
    static AudioManager& Spawn(engine::World& world, engine::AudioClipLibrary& library =
                                                         engine::AudioClipLibrary::Shared());
};

}  // namespace game
