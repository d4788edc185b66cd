#pragma once
// The map sound controller: the level map's own sound player, with its own stored settings
// ("mk_soundon", "mk_musicon" ints and "mk_volume" float, all defaulting to on / 1).
//
// One instance: a second controller destroys its whole object when it is created. At Start the
// missing keys are stored with their defaults, the settings are loaded (on when the stored int
// is above 0) and the volume is applied to the three sources. Sources left empty by the scene
// are added on the controller's object.
//
// One-shots (SoundPlayClip and its named shortcuts) play only while soundOn: after `delay`
// seconds of game time (counted frame by frame) the clip plays on aSclick; once the source has
// gone quiet the callback runs. Positioned one-shots use a temporary source of their own at the
// position, at volumeFactor x volume, at most audioSoucesMaxCount at a time (more are dropped);
// the temporary source is destroyed after it has played. PlayLoopClip plays a clip on aSloop
// (looping or not) and calls back when it stops; StopLoopClip stops it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/GameConfig.h"

namespace game {

class SoundMasterController : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view kSoundOnKey = GameConfig::OtherKey::MapSoundOn;
    static constexpr std::string_view kMusicOnKey = GameConfig::OtherKey::MapMusicOn;
    static constexpr std::string_view kVolumeKey = GameConfig::OtherKey::MapVolume;

    // The live controller, or nullptr when there is none.
    static SoundMasterController* Instance() { return instance_.get(); }

    bool soundOn = true;
    bool musicOn = true;
    float volume = 1.0f;
    std::string saveNameSound{kSoundOnKey};
    std::string saveNameMusic{kMusicOnKey};
    std::string saveNameVolume{kVolumeKey};
    int sourcesCount = 0;  // kept for the scenes; nothing reads it
    engine::Ref<engine::AudioSource> aSclick, aSbkg, aSloop;
    engine::AudioClipPtr menuClick, menuPopup, menuCheck, screenChange, bkgMusicMap, bkgMusicGame,
        winCoins, winLevel, looseLevel, makeBomb, getStar, buy, leftMoves5, leftSeconds10, good,
        dropItem;
    std::vector<engine::Ref<engine::AudioSource>> tempAudioSources;
    int audioSoucesMaxCount = 10;

    // Clamped to 0 ... 1 (a value that is not a number is ignored with a warning), stored and
    // applied to the sources.
    void SetVolume(float value);
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);

    void SoundPlayClip(float delay, engine::AudioClipPtr clip, Callback callback = {});
    void SoundPlayClick(Callback callback = {});
    void SoundPlayPopUp(Callback callback = {});
    void SoundPlayCheck(Callback callback = {});
    void SoundPlayScreenChange(Callback callback = {});
    void SoundPlayWinCoins(Callback callback = {});
    void SoundPlayWinLevel(Callback callback = {});
    void SoundPlayLooseLevel(Callback callback = {});
    void SoundPlayGood(Callback callback = {});
    void SoundPlayGetStar(Callback callback = {});
    void SoundPlayBuy(Callback callback = {});
    void SoundPlayMovesLeft(Callback callback = {});
    void SoundPlayTimeLeft(Callback callback = {});

    void SoundPlayClipAtPos(float delay, engine::AudioClipPtr clip, glm::vec2 position,
                            float volumeFactor, Callback callback = {});
    void SoundPlayDropItem(float delay = 0.0f, Callback callback = {});

    void PlayLoopClip(float delay, bool loop, engine::AudioClipPtr clip, Callback callback = {});
    void StopLoopClip();

protected:
    void OnCreated() override;
    void Awake() override;
    void Start() override;

private:
    void ApplyVolume();
    engine::Routine PlayOnSource(float delay, engine::Ref<engine::AudioSource> source,
                                 engine::AudioClipPtr clip, Callback callback);
    engine::Routine PlayAtPos(float delay, engine::Ref<engine::AudioSource> source,
                              engine::AudioClipPtr clip, Callback callback);
    engine::Routine PlayLoop(float delay, bool loop, engine::AudioClipPtr clip, Callback callback);

    bool duplicate_ = false;
    static inline engine::Ref<SoundMasterController> instance_;
};

}  // namespace game
