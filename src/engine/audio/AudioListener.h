#pragma once
// The listener: the game's one pair of ears. Its pause stops all audio output at once (every
// voice stands still where it is and goes on when the pause ends; see AudioMixer for what
// starts during a pause) and its volume scales everything that plays.
namespace engine {

class AudioListener {
public:
    AudioListener() = delete;

    static void SetPause(bool paused);
    static bool pause();
    // Clamped to 0 ... 1; a value that is not a number is taken as 1.
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
