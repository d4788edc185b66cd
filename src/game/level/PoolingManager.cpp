/*
 * Keeps effect objects in one list and recycles them by switching them on and off. Copies enter
 * the list through MakeCopy, either in advance or when GetVFX finds none free; a timed routine
 * later deactivates them, which is what marks them free again. An object's kind is recognised by
 * its name, and its active flag is the only record of whether it is in use.
 */
#include "game/level/PoolingManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/level/EffectLibrary.h"

namespace game {

// Instance() is reached only once a pool is known to exist, so this lookup does not create one.
PoolingManager* PoolingManager::LiveInstance() {
    if (HasLiveInstance()) return &Instance();
    engine::World* world = engine::World::CurrentOrNull();
    if (!world || !world->FindObjectOfType<PoolingManager>()) return nullptr;
    return &Instance();  // finds that one and keeps it
}

// Replaces any entries already set. It has to run before the advance copies are made, because a
// later change to countStartSpawn has no effect.
void PoolingManager::UseDefaultEffects(int countStartSpawn) {
    vfxPoolingInfo.clear();
    for (int i = 0; i < kEffectKindCount; i++) {
        auto kind = static_cast<EffectKind>(i);
        vfxPoolingInfo.push_back(PoolingInfo{std::string(EffectKindName(kind)), kind,
                                             EffectLibrary::MakeEffectPrefab(kind),
                                             countStartSpawn});
    }
}

void PoolingManager::Start() {
    SpawnStartCopies();
}

void PoolingManager::SpawnStartCopies() {
    if (spawned_) return;
    // Start and GetVFX both come here; the flag lets whichever runs first make the copies and
    // turns later calls into no-ops.
    spawned_ = true;
    for (const PoolingInfo& info : vfxPoolingInfo)
        for (int n = 0; n < info.countStartSpawn; n++)
            MakeCopy(info, false);
}

const PoolingInfo* PoolingManager::InfoOf(EffectKind kind) const {
    // If a kind is listed twice, the first entry supplies the template for copies made on demand.
    for (const PoolingInfo& info : vfxPoolingInfo)
        if (info.kind == kind) return &info;
    return nullptr;
}

engine::GameObject& PoolingManager::MakeCopy(const PoolingInfo& info, bool active) {
    engine::World& w = world();
    // One batch: a copy made in advance is deactivated before any of its components wakes, so
    // it plays for the first time when GetVFX hands it out.
    w.BeginBuild();
    engine::GameObject& copy =
        w.Instantiate(info.effect, transform().position(), 0.0f, &transform());
    // GetVFX and the counts match on this name, so a renamed copy would no longer be found for
    // reuse.
    copy.SetName(std::string(EffectKindName(info.kind)));
    if (!active) copy.SetActive(false);
    w.EndBuild();
    listVFXPool.emplace_back(&copy);
    return copy;
}

engine::GameObject* PoolingManager::GetVFX(EffectKind kind) {
    // Making the advance copies first lets a call that precedes Start use one of them instead of
    // adding an extra.
    SpawnStartCopies();
    std::string_view name = EffectKindName(kind);
    // Objects destroyed from outside (they should not be) drop out of the list.
    std::erase_if(listVFXPool, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // Empty refs were erased just above, so get() needs no null check in this loop.
    for (const auto& ref : listVFXPool) {
        engine::GameObject* obj = ref.get();
        // An object waiting to be destroyed still has a live ref, so it is ruled out explicitly.
        // With one advance copy, the first call reuses it; a second call while it is still active
        // falls through to MakeCopy, and the list then holds two.
        if (obj->destroyPending() || obj->activeSelf() || obj->name() != name) continue;
        obj->SetActive(true);
        return obj;
    }
    const PoolingInfo* info = InfoOf(kind);
    if (!info) return nullptr;
    return &MakeCopy(*info, true);
}

void PoolingManager::DisableObjectWithTime(engine::GameObject& obj, double seconds) {
    if (!gameObject().activeInHierarchy()) {
        // The pool's own routines cannot run on an inactive object: return it at once.
        obj.SetActive(false);
        return;
    }
    StartRoutine(TimeDisableObject(engine::Ref<engine::GameObject>(&obj), seconds));
}

// Takes a Ref because the object may be destroyed during the wait; a plain reference would then
// dangle.
engine::Routine PoolingManager::TimeDisableObject(engine::Ref<engine::GameObject> obj,
                                                  double seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (engine::GameObject* o = obj.get(); o && !o->destroyPending()) o->SetActive(false);
}

const AlphabetSprite* PoolingManager::FindLetter(char letter) const {
    auto upper = [](char c) {
        // The cast to unsigned char matters: toupper has undefined behaviour for a negative char
        // value.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    for (const AlphabetSprite& a : alphabetSprite)
        if (upper(a.letter) == upper(letter)) return &a;
    return nullptr;
}

// Names must match exactly, including case. The result points at the pool's own field, so it is
// non-null even for a template that was not set.
const engine::Prefab* PoolingManager::FakeTemplate(std::string_view objectName) const {
    if (objectName == "KeyFireFake") return &objKeyFireFake;
    if (objectName == "KeyIceFake") return &objKeyIceFake;
    if (objectName == "HeartFake") return &objHeartFake;
    if (objectName == "MagnetFake") return &objMagnetFake;
    if (objectName == "LetterFake") return &objLetterFake;
    return nullptr;
}

int PoolingManager::CountOf(EffectKind kind) const {
    std::string_view name = EffectKindName(kind);
    return static_cast<int>(std::count_if(listVFXPool.begin(), listVFXPool.end(),
                                          [&](const auto& r) { return r && r->name() == name; }));
}

// Uses the same test as GetVFX, so once the advance copies exist, 0 means the next request needs a
// new copy.
int PoolingManager::FreeCountOf(EffectKind kind) const {
    std::string_view name = EffectKindName(kind);
    return static_cast<int>(
        std::count_if(listVFXPool.begin(), listVFXPool.end(), [&](const auto& r) {
            return r && !r->destroyPending() && !r->activeSelf() && r->name() == name;
        }));
}

}  // namespace game
