#pragma once
// The level's effect pool (a per-level singleton): hands out short-lived visual effects by
// kind and reuses effect objects instead of making new ones for every use.
//
//   if (auto* pool = game::PoolingManager::LiveInstance())
//       if (engine::GameObject* fx = pool->GetVFX(game::EffectKind::SmokeRuns)) {
//           fx->transform().SetPosition(feet);
//           pool->DisableObjectWithTime(*fx, 0.4);
//       }
//
// At start, for every entry of vfxPoolingInfo, countStartSpawn copies of its template are made
// under the pool, each named after its kind, deactivated and added to listVFXPool.
//
// GetVFX(kind): the first object of listVFXPool (in creation order) that is inactive and named
// after the kind is activated and returned; when none is free, a new copy of the kind's
// template is made under the pool, named after the kind, added to the list and returned
// (active). A kind without a PoolingInfo yields nothing (callers skip the effect). The caller
// places the object; effect components replay from the start whenever their object is
// activated.
//
// DisableObjectWithTime(obj, seconds): after that much game time (standing still while the
// time scale is 0) obj is deactivated, which frees it for the next GetVFX. The timer belongs to
// the pool: it runs even though the effect object itself is deactivated meanwhile, and an
// object destroyed before it fires is skipped.
//
// The pool never destroys its objects; they live until the level scene is unloaded.
//
// It also holds the templates of the HUD's flying icons (made by the HUD, under its own
// panels) and the alphabet pictures of the word letters.
#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"
#include "game/core/Singleton.h"
#include "game/level/AlphabetSprite.h"
#include "game/level/EffectKind.h"
#include "game/level/PoolingInfo.h"

namespace engine {
class GameObject;
}

namespace game {

class PoolingManager : public Singleton<PoolingManager> {
public:
    // --- scene values ----------------------------------------------------------------------
    std::vector<PoolingInfo> vfxPoolingInfo;
    // Templates of the HUD's flying icons.
    engine::Prefab objKeyIceFake;
    engine::Prefab objKeyFireFake;
    engine::Prefab objHeartFake;
    engine::Prefab objMagnetFake;
    engine::Prefab objLetterFake;
    std::vector<AlphabetSprite> alphabetSprite;

    // --- state -----------------------------------------------------------------------------
    // Every effect object made so far, in creation order.
    std::vector<engine::Ref<engine::GameObject>> listVFXPool;

    // The live pool of this level, without making one when there is none (callers skip
    // their effect then). Instance() would make an empty pool with an error line.
    static PoolingManager* LiveInstance();

    // A pool with the game's own effect for every kind (MakeEffectPrefab), countStartSpawn
    // copies of each in advance. A level scene calls it on its pool before start.
    void UseDefaultEffects(int countStartSpawn = 1);

    // An active effect object of that kind, or nullptr when the kind has no PoolingInfo.
    engine::GameObject* GetVFX(EffectKind kind);
    // Deactivates obj after `seconds` of game time, returning it to the pool.
    void DisableObjectWithTime(engine::GameObject& obj, double seconds);
    // The same as a timed step a caller may run itself (StartRoutine on its own component).
    static engine::Routine TimeDisableObject(engine::Ref<engine::GameObject> obj, double seconds);

    // The alphabet entry of that letter (case-insensitive), or nullptr.
    const AlphabetSprite* FindLetter(char letter) const;
    // The flying icon template by its object name ("KeyFireFake", "KeyIceFake", "HeartFake",
    // "MagnetFake", "LetterFake"), or nullptr for another name.
    const engine::Prefab* FakeTemplate(std::string_view objectName) const;

    // How many objects of that kind the pool holds (free or busy), and how many are free.
    int CountOf(EffectKind kind) const;
    int FreeCountOf(EffectKind kind) const;

protected:
    void Start() override;

private:
    // Makes the copies made in advance (once; also when GetVFX comes before Start).
    void SpawnStartCopies();
    const PoolingInfo* InfoOf(EffectKind kind) const;
    engine::GameObject& MakeCopy(const PoolingInfo& info, bool active);

    bool spawned_ = false;
};

}  // namespace game
