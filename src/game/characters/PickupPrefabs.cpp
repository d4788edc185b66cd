/*
 * Turns the objects a level map places into working pickups, drawn from code-built shapes rather
 * than image files. RegisterPickupPrefabs ties type names to the builders; a builder then receives
 * the placed object through its PrefabContext, hangs the artwork on child objects and adds the
 * behaviour component last, once the children it points to exist. Draw orders are offsets from
 * kPickupOrder, so the parts of one pickup stack the same way wherever it stands. AddKeyPickup and
 * AddCharacterPickupParts work differently: they extend objects that already exist and skip what
 * those already have.
 */
#include "game/characters/PickupPrefabs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/Translator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CoinItem.h"
#include "game/characters/HeartInGame.h"
#include "game/characters/HintOfItem.h"
#include "game/characters/KeyFItem.h"
#include "game/characters/KeyIItem.h"
#include "game/characters/LetterIngameController.h"
#include "game/characters/MagnetItem.h"
#include "game/characters/petMove.h"
#include "game/elements/SkinInGame.h"
#include "game/level/EffectLibrary.h"
#include "game/skins/MixSkinManager.h"
#include "game/ui/Theme.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrefabContext;
using engine::PropertyType;
using engine::TiledShape;

constexpr int kPickupOrder = 6;  // over the pools (5), under the characters (10)
constexpr float kPi = std::numbers::pi_v<float>;

// The trigger of a pickup: the map rectangle when it has one, else `size` around the point.
void PickupTrigger(PrefabContext& p, glm::vec2 size) {
    // Both sides must be positive, so a rectangle flattened to zero width or height gets the
    // fallback size instead of a collider nobody could touch.
    const bool rect =
        p.source().shape == TiledShape::Rectangle && p.size().x > 0.0f && p.size().y > 0.0f;
    auto& box = p.object().AddComponent<engine::BoxCollider2D>(rect ? p.size() : size);
    box.SetTrigger(true);
}

// The position is relative to the parent, so a child follows whatever tween moves or scales that
// parent.
GameObject& Child(PrefabContext& p, GameObject& parent, const char* name,
                  glm::vec2 local = {0.0f, 0.0f}) {
    GameObject& child = p.world().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(local);
    return child;
}

// Adds a new renderer on each call, which lets one object carry several layered shapes. Pass a
// higher order for the parts that must lie on top.
engine::ShapeRenderer& AddShape(GameObject& o, engine::Shape shape, int order = kPickupOrder) {
    auto& r = o.AddComponent<engine::ShapeRenderer>();
    r.SetShape(std::move(shape));
    r.SetOrderInLayer(order);
    return r;
}

engine::Shape Ellipse(glm::vec2 size, Color fill, glm::vec2 offset = {0.0f, 0.0f}) {
    return engine::Shape::Filled(engine::ShapeKind::Ellipse, size, fill, offset);
}

engine::TextRenderer& AddText(GameObject& o, std::string text, float size, Color color, int order,
                              bool bold = true) {
    auto& t = o.AddComponent<engine::TextRenderer>();
    t.text = std::move(text);
    t.fontSize = size;
    t.textColor = color;
    t.bold = bold;
    t.SetOrderInLayer(order);
    return t;
}

// A gentle float up and down, so pickups read as things to take.
void Bob(GameObject& art, float height = 0.08f, float seconds = 0.9f) {
    // The resting height is read now and the tween's target is absolute, so place the object
    // before calling this. A badge resting at y = 0.95 with height 0.07 swings between 0.95 and
    // 1.02.
    const glm::vec2 base = art.transform().localPosition();
    engine::Tweens::LocalMoveY(art.transform(), base.y + height, seconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The classic heart curve, `width` wide, centred.
std::vector<glm::vec2> HeartOutline(float width) {
    std::vector<glm::vec2> points;
    const int n = 40;
    // The curve's x runs from -16 to 16, which is 32 units, so dividing by 34 leaves a small
    // margin: a width of 0.66 gives a heart about 0.62 wide.
    const float scale = width / 34.0f;
    for (int i = 0; i < n; ++i) {
        // Dividing by n, not n - 1, stops the last point one step short of a full turn, so the
        // first point is not repeated at the end.
        const float t = 2.0f * kPi * static_cast<float>(i) / n;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The raw curve is lopsided: y reaches -17 at its tip (t = pi) but only about 12 at the
        // lobes. Adding 2.5 makes that roughly -14.5 to 14.5, which centres the heart on its
        // object.
        points.push_back({x * scale, (y + 2.5f) * scale});
    }
    return points;
}

// A small "AD" badge at the top right of a paid pickup.
void AdBadge(PrefabContext& p, GameObject& art, glm::vec2 at) {
    // Parented to the artwork, not to the pickup, so the badge bobs along with it. Its orders, +2
    // and +3, clear the +0 and +1 that the heart and the magnet use for their own shapes.
    GameObject& badge = Child(p, art, "AdBadge", at);
    AddShape(badge,
             engine::Shape::Rounded({0.36f, 0.22f}, Color::Hex("#ffd23f"), 0.06f, {0, 0},
                                    Color::Hex("#7a5200"), 0.025f),
             kPickupOrder + 2);
    AddText(badge, "AD", 0.15f, Color::Hex("#402a00"), kPickupOrder + 3);
}

void BuildHeart(PrefabContext& p) {
    GameObject& o = p.object();
    PickupTrigger(p, {0.7f, 0.7f});
    GameObject& art = Child(p, o, "Art");
    AddShape(art, engine::Shape::Polygon(HeartOutline(0.66f), Color::Hex("#e8374a"),
                                         Color::Hex("#8e1224"), 0.04f));
    AddShape(art, Ellipse({0.14f, 0.1f}, Color::Hex("#ffd0d6"), {-0.14f, 0.12f}), kPickupOrder + 1);
    const bool paid = p.GetBool("isAds");
    if (paid) AdBadge(p, art, {0.38f, 0.3f});
    // Bobbing the Art child leaves the pickup's own transform, and with it the trigger, where the
    // map put it.
    Bob(art);
    auto& heart = o.AddComponent<HeartInGame>();
    heart.isAds = paid;
}

// A horseshoe magnet opening upwards: red body, silver tips.
void BuildMagnet(PrefabContext& p) {
    GameObject& o = p.object();
    PickupTrigger(p, {0.75f, 0.75f});
    GameObject& art = Child(p, o, "Art");
    // The outline is one closed walk: down the right arm, round the outer arc, up the left arm,
    // across its top, and back along the inner arc. Each arm is outer - inner = 0.17 wide.
    const float outer = 0.32f, inner = 0.15f, armTop = 0.18f;
    std::vector<glm::vec2> body;
    body.push_back({outer, armTop});
    for (int i = 0; i <= 16; ++i) {
        // The negative angle sends the arc through the bottom: i = 0 is (0.32, 0), i = 8 is (0,
        // -0.32) and i = 16 is (-0.32, 0).
        const float a = -kPi * static_cast<float>(i) / 16.0f;  // right, bottom, left
        body.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    body.push_back({-outer, armTop});
    body.push_back({-inner, armTop});
    // The inner arc runs backwards, from left to right, because the walk is on the left arm by
    // now. Counting upwards here would make the outline cross itself.
    for (int i = 16; i >= 0; --i) {
        const float a = -kPi * static_cast<float>(i) / 16.0f;
        body.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    body.push_back({inner, armTop});
    AddShape(art,
             engine::Shape::Polygon(body, Color::Hex("#d8323c"), Color::Hex("#7c1018"), 0.03f));
    const float tipW = outer - inner;
    for (float side : {-1.0f, 1.0f}) {
        engine::Shape tip;
        tip.kind = engine::ShapeKind::Rect;
        tip.size = {tipW, 0.12f};
        // Centres a tip on its arm and rests it on the arm's end: x is 0.15 + 0.085 = 0.235 on
        // either side, and y is 0.24, so the 0.12 high tip covers 0.18 to 0.30.
        tip.offset = {side * (inner + tipW * 0.5f), armTop + 0.06f};
        tip.fill = Color::Hex("#dfe5ec");
        tip.outlineColor = Color::Hex("#6d7580");
        tip.outlineWidth = 0.02f;
        AddShape(art, tip, kPickupOrder + 1);
    }
    const bool paid = p.GetBool("isAds");
    if (paid) AdBadge(p, art, {0.44f, 0.36f});
    Bob(art);
    auto& magnet = o.AddComponent<MagnetItem>();
    magnet.isAds = paid;
}

void BuildCoin(PrefabContext& p) {
    GameObject& o = p.object();
    // The layer is what makes a coin reachable by the magnet: AddCharacterPickupParts switches off
    // collisions between the aura's layer and every layer but this one.
    o.SetLayer(kCoinLayer);
    PickupTrigger(p, {0.5f, 0.5f});
    GameObject& art = Child(p, o, "Art");
    // The turning tween scales this inner object, so the Art object handed to CoinItem keeps its
    // own scale untouched by it.
    GameObject& face = Child(p, art, "Face");
    engine::Shape rim = Ellipse({0.44f, 0.44f}, Color::Hex("#f2b705"));
    rim.outlineColor = Color::Hex("#9a6a00");
    rim.outlineWidth = 0.035f;
    AddShape(face, rim);
    AddShape(face, Ellipse({0.28f, 0.28f}, Color::Hex("#ffd84a")), kPickupOrder + 1);
    AddShape(face, Ellipse({0.08f, 0.12f}, Color::Hex("#fff6c8"), {-0.06f, 0.05f}),
             kPickupOrder + 2);
    // A slow turn: the face narrows and widens.
    engine::Tweens::ScaleX(face.transform(), 0.4f, 0.7f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    auto& coin = o.AddComponent<CoinItem>();
    coin.art = &art;
}

void BuildLetter(PrefabContext& p) {
    GameObject& o = p.object();
    PickupTrigger(p, {0.7f, 0.7f});
    GameObject& art = Child(p, o, "Art");
    AddShape(art, engine::Shape::Rounded({0.66f, 0.66f}, Color::Hex("#3fae5a"), 0.12f, {0, 0},
                                         Color::Hex("#f4fff4"), 0.045f));
    auto& sprite = art.AddComponent<engine::SpriteRenderer>();
    sprite.SetSize({0.56f, 0.56f});
    sprite.SetPivot({0.5f, 0.5f});
    sprite.SetOrderInLayer(kPickupOrder + 1);
    sprite.SetEnabled(false);  // shown once the alphabet gives the letter a picture
    GameObject& label = Child(p, art, "Letter");
    // The question mark is a placeholder that stands until other code writes the text. It lies one
    // order above the sprite, so a picture and a text left visible together would overlap.
    auto& text = AddText(label, "?", 0.46f, Color::White(), kPickupOrder + 2);
    Bob(art, 0.06f, 1.1f);
    auto& letter = o.AddComponent<LetterIngameController>();
    letter.displayLetterSpriteRender = &sprite;
    letter.displayLetterText = &text;
}

void BuildHintSign(PrefabContext& p) {
    GameObject& o = p.object();
    // There is no fallback size here, unlike PickupTrigger: the registration accepts rectangles
    // alone and asks for an area, so the map's size is used as it is.
    auto& area = o.AddComponent<engine::BoxCollider2D>(p.size());
    area.SetTrigger(true);
    const std::string& key = p.GetString("text");
    // An empty key is reported but does not stop the build; the area, the board and the HintOfItem
    // are still created.
    if (key.empty())
        engine::Log::Warningf("HintSign '{}': no text; the sign shows nothing", o.name());
    // The text is a key of the language table: the sign shows it in the player's language.
    const std::string text = engine::Translator::Translate(key);
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9
    // and counts once. Counting bytes would make the board too wide for accented or non-Latin
    // text. With the width formula below, 20 characters give 3.9 units, 4 or fewer stay at the 1.2
    // minimum, and 39 or more stop at 7.
    const auto letters = std::count_if(text.begin(), text.end(),
                                       [](char c) { return (c & 0xC0) != 0x80; });  // UTF-8
    // The sign stands above the middle of the area.
    const float width = std::clamp(0.17f * static_cast<float>(letters) + 0.5f, 1.2f, 7.0f);
    GameObject& sign = Child(p, o, "Hint", {0.0f, p.size().y * 0.5f + 0.75f});
    engine::Shape post;
    post.kind = engine::ShapeKind::Rect;
    post.size = {0.1f, 0.6f};
    // Puts the foot of the post exactly on the top edge of the area: the post reaches 0.45 + 0.3 =
    // 0.75 below the sign's centre, and the sign is raised 0.75 above that edge. The upper end
    // disappears behind the board, which is drawn one order higher.
    post.offset = {0.0f, -0.45f};
    post.fill = Color::Hex("#6b4423");
    AddShape(sign, post);
    AddShape(sign,
             engine::Shape::Rounded({width, 0.55f}, Color::Hex("#e2b77a"), 0.08f, {0, 0},
                                    Color::Hex("#6b4423"), 0.05f),
             kPickupOrder + 1);
    AddText(sign, text, 0.26f, Color::Hex("#3a2410"), kPickupOrder + 2);
    auto& hint = o.AddComponent<HintOfItem>();
    hint.hint = &sign;
}

void BuildPet(PrefabContext& p) {
    GameObject& o = p.object();
    const int kind = p.GetInt("pet");
    // Kinds 1 and 2 are matched by number and everything else takes the orange pair, so kind 0 is
    // also the fallback. The body and outline colours are picked by two parallel chains; a new
    // kind needs an entry in both.
    const Color body = kind == 1   ? Color::Hex("#7cc8f2")
                       : kind == 2 ? Color::Hex("#8bd36a")
                                   : Color::Hex("#f28a3c");
    const Color dark = kind == 1   ? Color::Hex("#2a6f9a")
                       : kind == 2 ? Color::Hex("#3f7a2a")
                                   : Color::Hex("#9a3d12");
    GameObject& art = Child(p, o, "Art");
    // Multiplying x by the side mirrors one triangle into two ears. They keep the base order, so
    // the torso, one order higher, covers part of their lower edge.
    for (float side : {-1.0f, 1.0f})  // ears
        AddShape(art,
                 engine::Shape::Polygon(
                     {{side * 0.08f, 0.12f}, {side * 0.2f, 0.12f}, {side * 0.16f, 0.3f}}, dark));
    engine::Shape torso = Ellipse({0.46f, 0.38f}, body);
    torso.outlineColor = dark;
    torso.outlineWidth = 0.03f;
    AddShape(art, torso, kPickupOrder + 1);
    for (float x : {0.02f, 0.13f}) {  // eyes look ahead (+x)
        AddShape(art, Ellipse({0.1f, 0.12f}, Color::White(), {x, 0.04f}), kPickupOrder + 2);
        AddShape(art, Ellipse({0.05f, 0.06f}, Color::Hex("#1b1b24"), {x + 0.02f, 0.03f}),
                 kPickupOrder + 3);
    }
    Bob(art, 0.05f, 0.6f);
    auto& pet = o.AddComponent<petMove>();
    pet.pet = kind;
}

void BuildTryOnSkin(PrefabContext& p) {
    GameObject& o = p.object();
    PickupTrigger(p, {1.4f, 1.6f});
    const int skin = p.GetInt("skinIndex");
    GameObject& glow = Child(p, o, "Glow", {0.0f, -0.7f});
    engine::Shape disc = Ellipse({1.5f, 0.36f}, Color::Hex("#ffe98a"));
    disc.outlineColor = Color::Hex("#f0a800");
    disc.outlineWidth = 0.04f;
    AddShape(glow, disc, kPickupOrder - 1);
    // Builds one half of the pair. A skeleton that fails to load is logged, yet the component is
    // still returned, so SkinInGame gets a non-null pointer in either case and cannot tell a
    // failure from the pointer alone.
    auto preview = [&](const char* name, const char* skeleton, float x) {
        GameObject& c = Child(p, o, name, {x, -0.72f});
        c.transform().SetLocalScale({0.7f, 0.7f});
        auto& anim = c.AddComponent<engine::SkeletonAnimation>();
        if (!anim.LoadSkeleton(std::string("skeletons/") + skeleton))
            engine::Log::Errorf("TryOnSkin '{}': the skeleton '{}' did not load", o.name(),
                                skeleton);
        else
            anim.SetAnimation(0, std::string(skeleton) + "_idle", true);
        anim.SetOrderInLayer(kPickupOrder + 1);
        return &anim;
    };
    auto* boy = preview("Boy", "boy", -0.3f);
    auto* girl = preview("Girl", "girl", 0.3f);
    GameObject& badge = Child(p, o, "TryBadge", {0.0f, 0.95f});
    AddShape(badge,
             engine::Shape::Rounded({0.7f, 0.28f}, Color::Hex("#ffd23f"), 0.08f, {0, 0},
                                    Color::Hex("#7a5200"), 0.03f),
             kPickupOrder + 2);
    AddText(badge, "TRY", 0.2f, Color::Hex("#402a00"), kPickupOrder + 3);
    Bob(badge, 0.07f, 0.8f);
    auto& tryOn = o.AddComponent<SkinInGame>();
    // The builder does not dress the previews; it passes the index and both skeletons on to
    // SkinInGame.
    tryOn.skinIndex = skin;
    tryOn.boySkeleton = boy;
    tryOn.girlSkeleton = girl;
}

}  // namespace

// The type and field names are a contract with two sides: maps refer to them, and the builders
// read the same strings back through GetBool, GetInt and GetString. Renaming a field here means
// renaming it in its builder too.
void RegisterPickupPrefabs(engine::PrefabRegistry& registry) {
    const std::initializer_list<TiledShape> pointOrRect = {TiledShape::Point,
                                                           TiledShape::Rectangle};
    registry.Register("Heart")
        .Describe(
            "+2 hearts; the paid one (`isAds`) asks for a rewarded video first; a free "
            "heart is offered until the player has taken one once")
        .Shapes(pointOrRect)
        .Field("isAds", PropertyType::Bool, false)
        .Build(BuildHeart);
    registry.Register("Magnet")
        .Describe("magnet time that pulls the coins in; free or paid like the heart")
        .Shapes(pointOrRect)
        .Field("isAds", PropertyType::Bool, false)
        .Build(BuildMagnet);
    registry.Register("Coin")
        .Describe("100 coins, paid when the level is won")
        .Shapes(pointOrRect)
        .Build(BuildCoin);
    registry.Register("Letter")
        .Describe(
            "a letter of the word being collected: the level fills its letter pickups with "
            "the word's next missing letters, in map order, and hides the ones left over "
            "(and all of them when the level is replayed)")
        .Shapes(pointOrRect)
        .Build(BuildLetter);
    registry.Register("HintSign")
        .Describe(
            "a sign showing `text` the first time a character walks into the rectangle, "
            "hidden when it walks out")
        .Shapes({TiledShape::Rectangle})
        .NeedsArea()
        .Field("text", PropertyType::String, "")
        .Build(BuildHintSign);
    registry.Register("Pet")
        .Describe(
            "a small creature following the fire boy (0), the ice girl (1) or whichever "
            "is controlled (2)")
        .Shapes(pointOrRect)
        .Field("pet", PropertyType::Int, 0)
        .Range(0, 2)
        .Build(BuildPet);
    // The skin index has no default, because no skin would be a sensible guess; the upper bound
    // follows MixSkinManager::kSkinCount, so adding skins there widens the range.
    registry.Register("TryOnSkin")
        .Describe(
            "a pair in a skin the player does not own, to try on for a rewarded video; "
            "hidden when the skin is owned or worn")
        .Shapes(pointOrRect)
        .Required("skinIndex", PropertyType::Int)
        .Range(0, MixSkinManager::kSkinCount - 1)
        .Build(BuildTryOnSkin);
}

// A key's idle life: its gem bobs on a child "Art" (its trigger stays where the map put it), a
// soft glow in its character's colour breathes behind it and a sparkle glints on it now and then.
static void AddKeyIdle(GameObject& key, bool isFire) {
    auto* gem = key.GetComponent<engine::SpriteRenderer>();
    // Without a sprite there is nothing to copy, and an existing "Art" child means the key is
    // already animated; a second pass would add a second gem and more emitters.
    if (!gem || key.transform().Find("Art")) return;
    engine::World& world = key.world();
    GameObject& art = world.CreateObject("Art", &key.transform());
    auto& drawn = art.AddComponent<engine::SpriteRenderer>();
    drawn.SetSprite(gem->sprite());
    drawn.SetSize(gem->size());
    drawn.SetPivot(gem->pivot());
    drawn.SetColor(gem->color());
    drawn.SetSortingLayer(gem->sortingLayerName());
    drawn.SetOrderInLayer(gem->orderInLayer());
    // The original renderer is switched off, not removed: left on, it would draw a second,
    // motionless gem, and the code below still reads its size, layer and order.
    gem->SetEnabled(false);
    Bob(art, 0.1f, 0.8f);

    const Color tone = isFire ? ui::kTheme.fire : ui::kTheme.ice;
    auto light = [&](const char* name, engine::ParticleSettings s, int order) {
        // Emitters hang under the bobbing gem and take their order relative to it: -1 puts the
        // glow behind, +1 puts the glint in front.
        GameObject& o = world.CreateObject(name, &art.transform());
        auto& e = o.AddComponent<engine::ParticleEmitter>();
        e.settings = s;
        e.SetSortingLayer(gem->sortingLayerName());
        e.SetOrderInLayer(gem->orderInLayer() + order);
    };
    // Effects scale with the longer side of the gem, so they suit keys of different sizes: a 0.5
    // by 0.3 gem gives 0.5, hence a glow of 0.95 and a glint of 0.225.
    const float size = std::max(gem->size().x, gem->size().y);
    auto breathing = EffectLibrary::Still(engine::ParticleShape::Glow, size * 1.9f, 1.15f, 1.2f,
                                          tone.WithAlpha(0.55f), tone.WithAlpha(0.0f));
    breathing.loop = true;
    breathing.emitDuration = 1.2f;
    breathing.fadeIn = 0.5f;
    light("Glow", breathing, -1);
    auto glint = EffectLibrary::Still(engine::ParticleShape::Star, size * 0.45f, 0.0f, 0.45f,
                                      Color::White(), Color::White().WithAlpha(0.0f));
    glint.loop = true;
    glint.emitDuration = 1.7f;
    glint.origin = {size * 0.18f, size * 0.22f};
    glint.spinMin = glint.spinMax = 90.0f;
    glint.fadeIn = 0.3f;
    light("Glint", glint, 1);
}

void AddKeyPickup(GameObject& key, bool isFire) {
    // Returns before the idle parts as well, so calling this twice is harmless, and a second call
    // with the other isFire does not change the key's side.
    if (key.GetComponent<KeyItem>()) return;
    if (isFire)
        key.AddComponent<KeyFItem>();
    else
        key.AddComponent<KeyIItem>();
    AddKeyIdle(key, isFire);
}

void AddCharacterPickupParts(GameObject& character) {
    CharacterController* controller = CharacterController::Of(character);
    if (!controller) {
        engine::Log::Errorf("'{}' is not a character: no magnet aura or pet anchor added",
                            character.name());
        return;
    }
    engine::World& world = character.world();
    // The aura and the pet anchor are checked separately, so a character that brings one of them
    // still gets the other and its own is kept.
    if (!controller->Magnet) {
        GameObject& aura = world.CreateObject("Magnet", &character.transform());
        aura.transform().SetLocalPosition({0.0f, 0.75f});
        aura.SetTag("Magnet");
        aura.SetLayer(kMagnetAuraLayer);
        auto& reach = aura.AddComponent<engine::CircleCollider2D>(kMagnetReach);
        reach.SetTrigger(true);
        // The shape takes a diameter while the collider takes a radius, hence the doubling: a
        // reach of 2.5 is drawn as a ring 5 units across.
        engine::Shape ring = Ellipse({kMagnetReach * 2.0f, kMagnetReach * 2.0f},
                                     Color::Hex("#ff5a6a").WithAlpha(0.08f));
        ring.outlineColor = Color::Hex("#ff5a6a").WithAlpha(0.35f);
        ring.outlineWidth = 0.04f;
        AddShape(aura, ring, 1);
        aura.SetActive(false);  // the character shows it while the magnet runs
        controller->Magnet = &aura;
    }
    if (!controller->posPet) {
        GameObject& anchor = world.CreateObject("PetAnchor", &character.transform());
        anchor.transform().SetLocalPosition(petMove::kDefaultAnchor);
        controller->posPet = &anchor;
    }
    // The aura touches coins only, and the character's probes look through it.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kCoinLayer)
            engine::Physics2D::IgnoreLayerCollision(kMagnetAuraLayer, layer, true);
    // Layer 12 becomes the mask bit 1 << 12 = 4096. The masks are cleared even for a character
    // that already had its aura, and clearing a bit twice changes nothing. Left set, the
    // character's own aura could count as ground or as something to push.
    const std::uint32_t auraBit = 1u << kMagnetAuraLayer;
    controller->m_WhatIsGround &= ~auraBit;
    controller->whatIsObstaclePush &= ~auraBit;
}

}  // namespace game
