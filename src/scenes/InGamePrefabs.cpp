// The templates of the puzzle's pooled objects. Each factory builds one object tree; the pool
// names every copy exactly like its template. Sorting: bricks on "Brick", the merge effects on
// "Effect" (over the bricks, under the HUD), the item animations on "INGAME_UI_OVER" (over the
// overlay the HUD shows while an item waits for its target).
#include "scenes/InGamePrefabs.h"

#include <array>
#include <string>

#include "board/AnimationEventReceiver.h"
#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/ComboEfffectManager.h"
#include "board/DisappearEffect.h"
#include "board/InGameEffectManager.h"
#include "board/ItemAnimationTimeline.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "meta/SkinDataManager.h"
#include "scenes/InGameLayout.h"
#include "scenes/SceneDecor.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::SpriteRenderer;
using engine::Transform;
namespace L = scenes::layout;

// Each of these names serves as the root object's name, as the key in engine::Prefabs and as an
// entry of PooledTemplates. Using the constant in all three places keeps a copy's name and the key
// of its template equal.
constexpr const char* kBrick = "A_brick";
constexpr const char* kBrickEffect = "brickEffect";
constexpr const char* kMergeEffect = "MergeEffect";
constexpr const char* kComboEffect = "ComboEffect";
constexpr const char* kMagicDirection = "MagicItemDirection";
constexpr const char* kMagicEffect = "MagicEffectGroup";
constexpr const char* kHammerDirection = "HammerItemDirection";
constexpr const char* kHammerEffect = "HammerEffect";
// Completed by a digit from 0 to 3, for example "SkipItemDirection_2"; PooledTemplates,
// RegisterInGamePrefabs and MakePaw all have to build the name the same way.
constexpr const char* kSkipPrefix = "SkipItemDirection_";

// Adds the renderer to the object itself, not to a child, and returns it so that a caller such as
// MakeBrick can keep a reference for its manager.
SpriteRenderer& Sprite(GameObject& o, const std::string& sprite, const std::string& layer,
                       int order, Color color = Color{1, 1, 1, 1}) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    r.SetColor(color);
    return r;
}

// The position is local to the parent, so a moved or turned parent carries the child along; {}
// puts it on the parent's origin.
GameObject& Child(Scene& scene, const std::string& name, Transform& parent, engine::Vec3 at) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

// ---- The brick ----

GameObject& MakeBrick(Scene& scene, Transform* parent) {
    GameObject& brick = scene.CreateObject(kBrick, parent);
    brick.SetTag("BrickObj");
    GameObject& image = Child(scene, "Image", brick.GetTransform(), {});
    // Order 1000 puts the picture over the backdrop at 999, and both lie over the trail at 990.
    // The spacing matters because all three share the "Brick" layer.
    auto& picture = Sprite(image, "bricks/brick_classic/brick_classic_01_2", "Brick", 1000);
    GameObject& back = Child(scene, "BackGround", brick.GetTransform(), {0.0f, -0.02f, 0.0f});
    auto& backdrop = Sprite(back, "ingame/brick_backdrop", "Brick", 999);

    // The bar along the brick's lower edge; behind the pads for point queries.
    GameObject& bar =
        Child(scene, "GameOverBar", brick.GetTransform(), {0.0f, L::kBarOffsetY, 1.0f});
    auto& barCollider = bar.AddComponent<engine::BoxCollider2D>();
    barCollider.SetTrigger(true);
    barCollider.SetSize({L::kBarWidth, L::kBarHeight});
    // Both colliders of the template start switched off, so a fresh copy answers no physics query
    // until other code enables the one it needs.
    barCollider.SetEnabled(false);

    // The brick's own collider: on only while an item looks for a target.
    auto& own = brick.AddComponent<engine::BoxCollider2D>();
    // The factor 0.96 leaves 2% of the brick's size free on each side, so the colliders of two
    // bricks set edge to edge do not overlap.
    own.SetSize({L::kBrickSize * 0.96f, L::kBrickSize * 0.96f});
    own.SetEnabled(false);

    // The trail fades and narrows from 62% of the brick's size to a point within 0.14 seconds.
    // Emitting and the component itself are both off at the start, so a resting brick draws none.
    auto& trail = brick.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.14f);
    trail.SetWidths(L::kBrickSize * 0.62f, 0.0f);
    trail.SetColorGradient(
        engine::Gradient(Color{1.0f, 1.0f, 1.0f, 0.55f}, Color{1.0f, 1.0f, 1.0f, 0.0f}));
    trail.SetMinVertexDistance(0.03f);
    trail.SetSortingLayerName("Brick");
    trail.SetSortingOrder(990);
    trail.SetEmitting(false);
    trail.SetEnabled(false);

    // The manager comes last because its references point to the children built above. Each run of
    // the factory makes its own children, so one brick's manager does not reach into another
    // brick.
    auto& manager = brick.AddComponent<BrickManager>();
    manager.brickSpriteImage = engine::Ref<SpriteRenderer>(picture);
    manager.brickLevelBackGround = engine::Ref<SpriteRenderer>(backdrop);
    manager.gameOverCheckBar = engine::Ref<GameObject>(bar);
    return brick;
}

// ---- Merge effects ----

GameObject& MakeBounce(Scene& scene, Transform* parent) {
    GameObject& o = scene.CreateObject(kBrickEffect, parent);
    // The colour starts with alpha 0: the picture stays invisible until other code raises the
    // alpha. Order 10 keeps it under the merge glow (20) and the stars (30).
    Sprite(o, "effects/brick_bounce", "Effect", 10, Color{1, 1, 1, 0});
    return o;
}

// The common base of the particle effects: one burst, no loop, no start of its own. Call it before
// any other setting, since it overwrites the main values, the emission and the shape angle;
// MakeMagicEffect and MakeHammerEffect change playOnAwake or the angle afterwards and would lose
// that if the order were turned round.
void BurstSettings(ParticleSystem& p, float duration, float lifeMin, float lifeMax, float speedMin,
                   float speedMax, float sizeMin, float sizeMax, int burst) {
    auto& main = p.Main();
    // This is the emitter's running time, not the particles' life. The merge stars have a duration
    // of 0.3 but live for up to 0.5 seconds, so the effect stays visible longer than its duration.
    main.duration = duration;
    main.loop = false;
    main.playOnAwake = false;
    // Each pair is a range from which a particle takes its value; equal ends fix it, as with the
    // glow's 0.28 seconds.
    main.startLifetime = {lifeMin, lifeMax};
    main.startSpeed = {speedMin, speedMax};
    main.startSize = {sizeMin, sizeMax};
    // Well above the largest burst used here, 16, so no burst is cut short; a look with more than
    // 64 particles would need a higher limit.
    main.maxParticles = 64;
    // With a rate of zero the burst is the only source, so the number of particles is exactly the
    // burst count.
    p.Emission().rateOverTime = 0.0f;
    p.Emission().burstCount = burst;
    p.Shape().angle = 180.0f;
}

// Two particle systems make the effect: the stars on the root and a glow on a child, because the
// two need different pictures and sizes. Neither plays on awake, so the effect has to be started
// after the pool hands it out.
GameObject& MakeMergeEffect(Scene& scene, Transform* parent) {
    GameObject& o = scene.CreateObject(kMergeEffect, parent);
    auto& stars = o.AddComponent<ParticleSystem>();
    // 14 stars, each living 0.3 to 0.5 seconds. The fastest and longest-lived one covers at most
    // 3.2 * 0.5 = 1.6 units before gravity is counted.
    BurstSettings(stars, 0.3f, 0.3f, 0.5f, 1.6f, 3.2f, 0.12f, 0.24f, 14);
    stars.SetSprite(engine::SpriteLibrary::Get("effects/merge_star"));
    stars.Main().startRotation = {0.0f, 360.0f};
    // The start colour and startColorMax span a range, here from pale yellow to white, so the
    // stars of one burst differ slightly.
    stars.Main().startColor = Color::Hex(0xFFF6C8);
    stars.Main().startColorMax = Color{1, 1, 1, 1};
    stars.Main().gravityModifier = 0.25f;
    stars.Shape().radius = 0.2f;
    stars.OverLifetime().color = engine::Gradient(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
    stars.OverLifetime().endSizeMultiplier = 0.3f;
    stars.SetSortingLayerName("Effect");
    stars.SetSortingOrder(30);
    GameObject& glow = Child(scene, "Glow", o.GetTransform(), {});
    auto& flash = glow.AddComponent<ParticleSystem>();
    // A single particle without speed, so the flash does not fly off. It starts at size 1.3 and
    // swells to 1.3 * 1.6 = 2.08 while it fades.
    BurstSettings(flash, 0.3f, 0.28f, 0.28f, 0.0f, 0.0f, 1.3f, 1.3f, 1);
    flash.SetSprite(engine::SpriteLibrary::Get("effects/merge_glow"));
    flash.OverLifetime().color = engine::Gradient(Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0});
    flash.OverLifetime().endSizeMultiplier = 1.6f;
    flash.SetSortingLayerName("Effect");
    flash.SetSortingOrder(20);
    o.AddComponent<InGameEffectManager>();
    return o;
}

// A dark copy of a text, a little below it and drawn just under it.
void AddShadow(Scene& scene, engine::WorldText& text, Transform& parent, int order) {
    // Made a child of the object that carries the text, so the shadow moves with it and is
    // destroyed with it.
    GameObject& shadow = Child(scene, "Shadow", parent, {0.025f, -0.035f, 0.0f});
    auto& copy = shadow.AddComponent<engine::WorldText>();
    copy.SetBold(true);
    // Alpha 0 at the start, so no shadow shows before its text does.
    copy.SetColor(Color{0.08f, 0.1f, 0.2f, 0.0f});
    copy.SetSortingLayerName("Effect");
    copy.SetSortingOrder(order);
    // The copy gets no string and no font size here; the component receives the text it belongs
    // to. That reference stays good because both sit in the same object tree.
    shadow.AddComponent<WorldTextShadow>(text);
}

// Builds two texts with a shadow each. The orders run 64 and 63 for the combo, 62 and 61 for the
// score, so each shadow lies just under its own text and the combo pair lies over the score pair.
GameObject& MakeComboEffect(Scene& scene, Transform* parent) {
    GameObject& o = scene.CreateObject(kComboEffect, parent);
    auto& combo = o.AddComponent<engine::WorldText>();
    combo.SetFontSize(0.36f);
    combo.SetBold(true);
    combo.SetColor(Color::Hex(0xFFE14D));
    combo.SetSortingLayerName("Effect");
    combo.SetSortingOrder(64);
    AddShadow(scene, combo, o.GetTransform(), 63);
    GameObject& score = Child(scene, "ScoreText", o.GetTransform(), {0.0f, -0.36f, 0.0f});
    auto& points = score.AddComponent<engine::WorldText>();
    points.SetFontSize(0.38f);
    points.SetBold(true);
    // White with alpha 0: unlike the combo line, the score is invisible in the template and has to
    // be faded in.
    points.SetColor(Color{1, 1, 1, 0});
    points.SetSortingLayerName("Effect");
    points.SetSortingOrder(62);
    AddShadow(scene, points, score.GetTransform(), 61);
    auto& manager = o.AddComponent<ComboEfffectManager>();
    // The score is the only text handed over by reference; the combo text sits on the manager's
    // own object.
    manager.scoreText = engine::Ref<engine::WorldText>(points);
    return o;
}

// One look per effect skin: its particle picture and how the particles move.
struct BeforeMergeLook {
    // Used as the object's name, as the prefab key and inside the path of the particle picture, so
    // a renamed look needs a picture of the new name as well.
    const char* name;
    Color tint;
    int burst;
    // Gravity below zero makes the particles rise. Spin is a start angle, not a turning speed: 90
    // gives each particle an angle between -90 and 90 degrees.
    float speedMin, speedMax, sizeMin, sizeMax, gravity, spin;
};

// The table is static because the factories registered in RegisterInGamePrefabs keep references to
// its entries long after that call has returned. Keep the size equal to the number of rows: a
// shorter list still compiles and leaves entries with a null name, which cannot be turned into a
// string.
const std::array<BeforeMergeLook, 12>& BeforeMergeLooks() {
    static const std::array<BeforeMergeLook, 12> looks{{
        {"BeforeMerge_Electric_Effect", Color{1, 1, 1, 1}, 7, 0.8f, 2.2f, 0.22f, 0.36f, 0.0f, 90},
        {"BeforeMerge_Wind_Effect", Color{1, 1, 1, 0.95f}, 6, 1.6f, 2.6f, 0.3f, 0.42f, -0.05f, 20},
        {"BeforeMerge_Fire_Effect", Color{1, 1, 1, 1}, 8, 0.6f, 1.4f, 0.22f, 0.38f, -0.25f, 15},
        {"BeforeMerge_Cutting_Effect", Color{1, 1, 1, 1}, 3, 0.2f, 0.8f, 0.5f, 0.7f, 0.0f, 10},
        {"BeforeMerge_Teleport_Effect", Color{1, 1, 1, 0.95f}, 4, 0.0f, 0.5f, 0.5f, 0.8f, 0.0f, 0},
        {"BeforeMerge_Poison_Effect", Color{1, 1, 1, 0.95f}, 7, 0.4f, 1.2f, 0.16f, 0.3f, -0.15f, 0},
        {"BeforeMerge_Smoke_Effect", Color{1, 1, 1, 0.8f}, 6, 0.3f, 0.9f, 0.4f, 0.6f, -0.08f, 40},
        {"BeforeMerge_Friction_Effect", Color{1, 1, 1, 1}, 9, 1.5f, 3.0f, 0.16f, 0.26f, 0.3f, 180},
        {"BeforeMerge_Sonic_Effect", Color{1, 1, 1, 1}, 4, 0.6f, 1.6f, 0.34f, 0.5f, 0.0f, 0},
        {"BeforeMerge_ShieldBreak_Effect", Color{1, 1, 1, 0.95f}, 8, 1.4f, 2.8f, 0.14f, 0.26f, 0.6f,
         270},
        {"BeforeMerge_Portal_Effect", Color{1, 1, 1, 0.95f}, 3, 0.0f, 0.3f, 0.6f, 0.9f, 0.0f, 360},
        {"BeforeMerge_Holy_Effect", Color{1, 1, 1, 1}, 5, 0.3f, 1.0f, 0.3f, 0.55f, -0.1f, 45},
    }};
    return looks;
}

// Builds any of the effect skins from its row of the table; what differs between skins is in the
// row, what they share is set here.
GameObject& MakeBeforeMerge(const BeforeMergeLook& look, Scene& scene, Transform* parent) {
    GameObject& o = scene.CreateObject(look.name, parent);
    auto& p = o.AddComponent<ParticleSystem>();
    // The longest life equals the time the merge waits, so the particles of the burst are gone
    // when the main animation begins. The shortest life is fixed at 0.22, so kBeforeMergeSeconds
    // must not drop below that or the range turns round.
    BurstSettings(p, kBeforeMergeSeconds, 0.22f, kBeforeMergeSeconds, look.speedMin, look.speedMax,
                  look.sizeMin, look.sizeMax, look.burst);
    // For the fire look this gives "effects/BeforeMerge_Fire_Effect_particle".
    p.SetSprite(engine::SpriteLibrary::Get(std::string("effects/") + look.name + "_particle"));
    p.Main().startColor = look.tint;
    p.Main().gravityModifier = look.gravity;
    p.Main().startRotation = {-look.spin, look.spin};
    p.Shape().radius = 0.28f;
    p.OverLifetime().color = engine::Gradient(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
    p.OverLifetime().endSizeMultiplier = 0.6f;
    p.SetSortingLayerName("Effect");
    // Over the stars of the merge effect (30) and under the combo and score texts (61 to 64).
    p.SetSortingOrder(40);
    o.AddComponent<InGameEffectManager>();
    return o;
}

// ---- Item animations ----

// The object the pool hands out carries the timeline; its child "Receiver" takes the events
// and holds the art, so the object returned at the end is the receiver's parent.
GameObject& ItemRoot(Scene& scene, Transform* parent, const std::string& name,
                     ItemAnimationTimeline::Kind kind, float hit, float scratch, float end) {
    GameObject& o = scene.CreateObject(name, parent);
    // The receiver must stay the first child: MakePaw, MakeMagicDirection and MakeHammerDirection
    // fetch it with GetChild(0) to hang their art on it.
    GameObject& receiver = Child(scene, "Receiver", o.GetTransform(), {});
    receiver.AddComponent<AnimationEventReceiver>();
    auto& timeline = o.AddComponent<ItemAnimationTimeline>();
    timeline.e_itemKind = kind;
    // The callers pass the three times in rising order, for the paw 0.35, 0.55 and 0.9. The wand
    // and the hammer have no separate scratch and give hit and scratch the same time.
    timeline.f_hitTime = hit;
    timeline.f_scratchTime = scratch;
    timeline.f_endTime = end;
    return o;
}

// One factory for all four paws. The turn is applied to the receiver alone, so the art below it
// keeps the same local positions for every direction.
GameObject& MakePaw(int direction, Scene& scene, Transform* parent) {
    GameObject& o = ItemRoot(scene, parent, kSkipPrefix + std::to_string(direction),
                             ItemAnimationTimeline::Kind::Skip, 0.35f, 0.55f, 0.9f);
    Transform& receiver = o.GetTransform().GetChild(0);
    // The paw reaches in from below, the left, above or the right.
    receiver.SetLocalRotation(static_cast<float>(direction) * 90.0f);
    GameObject& paw = Child(o.GetScene(), "Paw", receiver, {0.0f, -0.62f, 0.0f});
    Sprite(paw, "items/cat_paw", "INGAME_UI_OVER", 500);
    GameObject& scratch = Child(o.GetScene(), "Scratch", receiver, {0.0f, 0.05f, 0.0f});
    // Order 501 draws the scratch marks over the paw at 500.
    Sprite(scratch, "items/scratch", "INGAME_UI_OVER", 501, Color{1, 1, 1, 0.9f});
    scratch.GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
    return o;
}

GameObject& MakeMagicDirection(Scene& scene, Transform* parent) {
    GameObject& o = ItemRoot(scene, parent, kMagicDirection, ItemAnimationTimeline::Kind::Magic,
                             0.45f, 0.45f, 0.95f);
    Transform& receiver = o.GetTransform().GetChild(0);
    // Placed up and to the right of the receiver's origin, which leaves the middle free for the
    // target.
    GameObject& wand = Child(scene, "Wand", receiver, {0.42f, 0.52f, 0.0f});
    Sprite(wand, "items/magic_wand", "INGAME_UI_OVER", 500);
    return o;
}

GameObject& MakeHammerDirection(Scene& scene, Transform* parent) {
    GameObject& o = ItemRoot(scene, parent, kHammerDirection, ItemAnimationTimeline::Kind::Hammer,
                             0.4f, 0.4f, 0.9f);
    Transform& receiver = o.GetTransform().GetChild(0);
    // Set a little further out than the wand, again up and to the right.
    GameObject& hammer = Child(scene, "Hammer", receiver, {0.55f, 0.62f, 0.0f});
    Sprite(hammer, "items/hammer", "INGAME_UI_OVER", 500);
    return o;
}

// The sparkles of the magic item. Unlike the merge effects it starts by itself, so the code that
// takes it from the pool has no play call to make.
GameObject& MakeMagicEffect(Scene& scene, Transform* parent) {
    GameObject& o = scene.CreateObject(kMagicEffect, parent);
    auto& p = o.AddComponent<ParticleSystem>();
    BurstSettings(p, 0.4f, 0.35f, 0.6f, 0.8f, 2.4f, 0.2f, 0.4f, 16);
    // Has to follow BurstSettings, which turns this off.
    p.Main().playOnAwake = true;
    p.SetSprite(engine::SpriteLibrary::Get("items/magic_sparkle"));
    p.Main().startColor = Color::Hex(0xE2C8FF);
    p.Main().startColorMax = Color{1, 1, 1, 1};
    p.Main().gravityModifier = -0.1f;
    p.Shape().radius = 0.3f;
    p.OverLifetime().color = engine::Gradient(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
    p.OverLifetime().endSizeMultiplier = 0.2f;
    p.SetSortingLayerName("INGAME_UI_OVER");
    // The highest order used here on this layer: over the hammer's debris (510) and the item art
    // (500, 501).
    p.SetSortingOrder(520);
    o.AddComponent<DisappearEffect>();
    return o;
}

GameObject& MakeHammerEffect(Scene& scene, Transform* parent) {
    // Debris of the destroyed brick: the controller gives the particles the brick's picture.
    GameObject& o = scene.CreateObject(kHammerEffect, parent);
    // No picture is set on this system, so it must get one before it plays.
    auto& p = o.AddComponent<ParticleSystem>();
    BurstSettings(p, 0.5f, 0.45f, 0.7f, 1.8f, 3.6f, 0.16f, 0.3f, 12);
    p.Main().playOnAwake = true;
    // Positive gravity pulls the debris down, while the magic sparkles with -0.1 drift upwards.
    p.Main().gravityModifier = 0.7f;
    p.Main().startRotation = {0.0f, 360.0f};
    // Replaces the 180 degrees of BurstSettings, so the debris leaves in a narrower cone than the
    // other bursts.
    p.Shape().angle = 70.0f;
    p.Shape().radius = 0.25f;
    p.OverLifetime().color = engine::Gradient(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
    p.OverLifetime().endSizeMultiplier = 0.5f;
    p.SetSortingLayerName("INGAME_UI_OVER");
    p.SetSortingOrder(510);
    o.AddComponent<DisappearEffect>();
    return o;
}

// ---- The pool ----

std::vector<std::string> PooledTemplates() {
    // Eight fixed names, four paws and twelve effect skins, 24 in all. A new pooled template has
    // to be listed here and registered in RegisterInGamePrefabs under the same name; without an
    // own case in PoolCopiesOf it gets one copy.
    std::vector<std::string> names = {kBrick,           kBrickEffect,    kMergeEffect,
                                      kComboEffect,     kMagicDirection, kMagicEffect,
                                      kHammerDirection, kHammerEffect};
    for (int d = 0; d < 4; ++d)
        names.push_back(kSkipPrefix + std::to_string(d));
    for (const BeforeMergeLook& look : BeforeMergeLooks())
        names.emplace_back(look.name);
    return names;
}

// The counts are worked out when the pool is built, so the effect skin selected at that moment
// gets the larger share. With a selected skin from the table the pool asks for 89 copies: 66 of
// the kinds with fixed larger counts, 7 single item templates and 16 for the skins.
GameObject& MakePool(Scene& scene, Transform* parent) {
    GameObject& o = scene.CreateObject("ObjectPool", parent);
    auto& pool = o.AddComponent<CObjectPoolingManager>();
    for (const std::string& name : PooledTemplates()) {
        // Two parallel lists: a name and its count share an index, so both must grow together.
        // Index 0 holds "A_brick" and 44.
        pool.poolingTargetObejcts.push_back(name);
        pool.poolMaxSize.push_back(PoolCopiesOf(name));
    }
    return o;
}

}  // namespace

int PoolCopiesOf(const std::string& templateName) {
    // The board has 35 cells; with the waiting brick that makes 36, which leaves 8 bricks for the
    // movers of running merges.
    if (templateName == kBrick) return 44;
    if (templateName == kBrickEffect) return 8;
    if (templateName == kMergeEffect || templateName == kComboEffect) return 5;
    if (templateName == kHammerEffect) return 4;
    // Only the selected effect skin plays; the others keep one copy each, for a change of skin.
    if (templateName.rfind("BeforeMerge_", 0) == 0) {
        // The skin data must be loaded before the selected name is read, as this function may be
        // its first user.
        SkinDataManager::EnsureLoaded();
        // The whole name has to match. If the selected name is not in the table, each skin gets a
        // single copy.
        return templateName == SkinDataManager::GetSelectedEffectSkinName() ? 5 : 1;
    }
    // The item directions, the paws and the magic effect end up here, and so does an unknown name.
    return 1;
}

void RegisterInGamePrefabs() {
    engine::Prefabs::Register(kBrick, MakeBrick);
    engine::Prefabs::Register(kBrickEffect, MakeBounce);
    engine::Prefabs::Register(kMergeEffect, MakeMergeEffect);
    engine::Prefabs::Register(kComboEffect, MakeComboEffect);
    for (const BeforeMergeLook& look : BeforeMergeLooks()) {
        // The lambda holds a reference to the table row, which stays valid because the table is
        // static. It is needed because MakeBeforeMerge takes the look as an extra argument that a
        // prefab factory does not have.
        engine::Prefabs::Register(look.name,
                                  [&look](Scene& scene, Transform* parent) -> GameObject& {
                                      return MakeBeforeMerge(look, scene, parent);
                                  });
    }
    for (int d = 0; d < 4; ++d) {
        engine::Prefabs::Register(kSkipPrefix + std::to_string(d),
                                  [d](Scene& scene, Transform* parent) -> GameObject& {
                                      return MakePaw(d, scene, parent);
                                  });
    }
    engine::Prefabs::Register(kMagicDirection, MakeMagicDirection);
    engine::Prefabs::Register(kMagicEffect, MakeMagicEffect);
    engine::Prefabs::Register(kHammerDirection, MakeHammerDirection);
    engine::Prefabs::Register(kHammerEffect, MakeHammerEffect);
    // The pool is registered but left out of PooledTemplates, otherwise it would be asked to hold
    // copies of itself.
    engine::Prefabs::Register(kObjectPoolPrefab, MakePool);
}

}  // namespace scenes
