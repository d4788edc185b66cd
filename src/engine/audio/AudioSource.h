#pragma once
// A component that plays sound: one clip of its own (Play, looping or not) and any number of
// overlapping one-shots (PlayOneShot). Everything it plays follows its volume and mute at once,
// including one-shots already sounding.
//
//   Play()        starts the clip from the beginning (restarting it if it plays). Nothing
//                 happens without a clip.
//   Pause()       holds everything the source plays where it is; UnPause() goes on.
//   Stop()        ends everything the source plays.
//   PlayOneShot(clip, scale)  plays the clip once over whatever else plays, at volume x scale.
//   isPlaying()   true while the clip or a one-shot sounds (not while paused). The listener's
//                 pause does not change it.
//   SetClip(c)    a different clip stops the one playing (Play starts the new one).
//   SetLoop(l)    takes effect at once, also on the clip playing.
//
// A source plays only while it is enabled on an active object: disabling it (or deactivating
// its object, or destroying it) stops everything it plays; enabling it plays its clip when
// playOnAwake is set (the default, so a looping level sound switched on by enabling its
// source starts). Play or PlayOneShot on a disabled source, or PlayOneShot without a clip, does
// nothing but a warning line naming the object.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip, bool loop = false, float volume = 1.0f);
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0 ... 1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip of Play (0 when it does not play).
    double time() const;
    // One-shots sounding now.
    int oneShotCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        VoiceId id;
        float scale;
    };
    float GainFor(float scale) const;
    void ApplyGains();
    bool CanPlay(const char* what) const;
    void PruneShots() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    VoiceId main_ = 0;
    mutable std::vector<Shot> shots_;
};

}  // namespace engine
