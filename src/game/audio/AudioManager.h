#pragma once
// The sound player: every sound of the game goes through it. A singleton on a persistent
// object (the object carries KeepAlive; GameSoundBank::Spawn builds it).
//
//   Shot(name)        plays the first sound of that name once, on the effect source `sfx`,
//                     over whatever else plays. A name plays at most once per mix-buffer window
//                     (mixBufferClearDelay, 0.05 s of unscaled time) whatever the number of
//                     callers; an unknown name, or a sound without clips, plays nothing.
//   PlayMusic(name)   switches the music with a short fade (kFadeSeconds of unscaled time):
//                     the track playing fades out, the new one fades in and loops. The same
//                     name as the last one asked for does nothing; a name that no track has
//                     fades the music out and stops it, and is still remembered as
//                     currentTrack; an empty name is not remembered.
//   volumes           "SFX Volume" and "Music Volume" (floats, default 1) and "IsMute" (int,
//                     1 = all audio output paused) in the profile, read there on every call.
//                     The music source plays at music volume x music_volume_max.
//
// At start-up (Awake) it takes the AudioSource of its object as `sfx` (adding one, with a
// warning, when there is none), adds a second source as `music`, stores both volumes again,
// applies them, pauses all audio output when "IsMute" is 1 and starts the mix-buffer clock.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
public:
    struct Track {
        std::string name;
        engine::AudioClipPtr track;
    };
    struct Sound {
        std::string name;
        std::vector<engine::AudioClipPtr> clips;  // only the first is played
    };

    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::AudioSource> sfx;
    engine::Ref<engine::AudioSource> music;
    std::vector<Track> tracks;
    std::vector<Sound> sounds;
    float music_volume_max = 0.7f;
    std::string currentTrack;

    // Names played in the current window, and the window's length.
    static inline std::vector<std::string> mixBuffer;
    static inline float mixBufferClearDelay = 0.05f;

    void Shot(std::string_view name);
    void PlayMusic(std::string_view trackName);

    static float sfxVolume();
    static float musicVolume();
    static bool IsMute();

    // Volumes are 0 ... 1: a value outside is clamped, one that is not a number is ignored,
    // both with a warning line.
    void ChangeMusicVolume(float v);
    void ChangeSFXVolume(float v);
    // The settings switches: muted stores 0; switched on, music stores 0.5 and effects 1.
    void MusicOn(bool muted);
    void EffectOn(bool muted);
    // Pauses (true) or resumes all audio output and stores "IsMute".
    void Mute(bool value);

    // The settings switches every screen shows (the HUD's pause page, the home's settings):
    // "UseMusic" / "UseSoundFX" in the profile, applied through MusicOn / EffectOn when the
    // sound player is up; the effects switch also posts EventID::SetSound (true = effects on)
    // for the level's looping sounds. Screens read the switches back with MusicSwitch() /
    // EffectsSwitch(), so they always agree.
    static void SetMusicSwitch(bool on);
    static void SetEffectsSwitch(bool on);
    static bool MusicSwitch();
    static bool EffectsSwitch();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Routine Fade(engine::AudioClipPtr next);
    float FullMusicVolume() const;
    static bool CheckVolume(std::string_view what, float& v);

    double mixClock_ = 0.0;
};

}  // namespace game
