/*
 * Turns a request for a flying icon into a pooled node that is spawned, moved and handed back.
 * Play gives a Flight to a coroutine that steers a group of pieces frame by frame, while the
 * tower, gift, mouth and specialty effects place one piece and leave any return to a tween or
 * timer callback. Pieces come from pools built on first use, and landed or expired ones go back
 * through ReleaseResItem. The coroutine and the callbacks outlive the call that started them, so
 * they hold handles and look up the effect and the piece again before using them.
 */
#include "framework/media/res_effect.h"

#include <cmath>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "framework/timer.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_utils.h"
#include "framework/vector_tools.h"

namespace Framework {
namespace {

// The settings of one flight, fixed when Play is called: changing moveSpeed or explosionRadius
// afterwards does not affect pieces already under way.
struct Flight {
    engine::Vec2 origin, target;
    std::string name;
    ResEffect::OnFinish onFinish;
    engine::Handle<engine::Node> icon;
    int count = 0;
    float flightTime = 0;
    float interval = 0;
    float radius = 0;
};

// Takes the Flight by value so that the coroutine frame owns it; a reference would dangle once
// Play returns.
engine::Task Fly(engine::Handle<ResEffect> self, Flight f) {
    std::vector<ResItem> items;
    std::vector<engine::Vec2> bends;
    float clock = 0;
    int spawned = 0;
    bool arrived = false;
    const float speed = f.flightTime > 0 ? 1.0f / f.flightTime : INFINITY;
    const engine::Vec2 middle = VectorTools::GetBetweenPoint(engine::Vec3(f.origin), engine::Vec3(f.target), 0.5f).xy();
    for (;;) {
        ResEffect* effect = self.Get();
        // The effect may be destroyed between frames. The flight then ends without reporting state
        // 1, so a caller cannot count on that report.
        if (!effect) co_return;
        const float dt = engine::Time::DeltaTime();
        if (spawned < f.count) {
            clock += dt;
            // A piece is due at the start of each interval, so clock may drop below zero after a
            // spawn. Since i rises while clock falls, a long frame spawns part of its backlog and
            // carries the rest over: with interval 0.1 and clock 0.35 the tests are 4 > 0, 3 > 1
            // and 2 > 2, giving two pieces and leaving 0.15.
            for (int i = 0; std::ceil(clock / f.interval) > i && spawned < f.count; ++i) {
                // If no piece can be had, the item holds an empty handle but still runs through
                // its time, so the arrival and end reports come as usual. items and bends must
                // grow and shrink together, because they share an index.
                items.push_back(effect->GetResItem(f.origin, f.name));
                bends.push_back(middle + engine::Random::InsideUnitCircle() * f.radius);
                clock -= f.interval;
                ++spawned;
            }
        }
        // Walks backwards so that erasing entry k does not shift the entries still to be visited.
        for (int k = static_cast<int>(items.size()) - 1; k >= 0; --k) {
            ResItem& item = items[k];
            if (engine::Node* piece = item.mTransform.Get())
                piece->rect().SetWorldPosition(VectorTools::Bezier(f.origin, bends[k], f.target, item.moveTime));
            // Time advances after the piece is placed, so a new piece is first shown exactly at
            // the origin.
            item.moveTime += speed * dt;
            if (item.moveTime >= 1) {
                // State 0 is reported once per flight, by whichever piece lands first. With a
                // single piece, states 0 and 1 follow in the same frame.
                if (!arrived) {
                    arrived = true;
                    if (f.onFinish) f.onFinish(0, f.icon.Get());
                }
                // Must come before the erase, since item refers into the vector.
                effect->ReleaseResItem(item);
                items.erase(items.begin() + k);
                bends.erase(bends.begin() + k);
            }
        }
        if (spawned >= f.count && items.empty()) {
            if (f.onFinish)
                f.onFinish(1, f.icon.Get());
            else
                MyLog::Log("飞行回调onFinish == null");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace

// The flag limits this to one run, because the pools are given this same node as parent and a
// later scan could take spawned pieces for templates. If two children share a name, the first one
// becomes the template.
void ResEffect::TakePools() {
    if (poolsTaken_) return;
    poolsTaken_ = true;
    for (int i = 0; i < node()->ChildCount(); ++i) {
        engine::Node* prefab = node()->Child(i);
        if (pool.count(prefab->name())) continue;
        prefab->SetActive(false);
        pool[prefab->name()] = std::make_unique<engine::NodePool>(prefab, node());
    }
}

engine::NodePool* ResEffect::Pool(const std::string& name) {
    TakePools();
    auto it = pool.find(name);
    return it == pool.end() ? nullptr : it->second.get();
}

int ResEffect::SpawnedCount() const {
    int n = 0;
    for (auto& [name, p] : pool) n += p->SpawnedCount();
    return n;
}

engine::TaskRef ResEffect::Play(engine::Vec2 origin, engine::Vec2 target, const std::string& ObjName, OnFinish onFinish,
                                engine::Node* actionIcon, int count, bool isRaffle) {
    TakePools();
    if (count <= 0) {
        // The bounds are cut to whole numbers. The index draw in SetGiftAnimation relies on an
        // excluded upper bound, so the default range gives 5 to 9 pieces.
        count = engine::Random::Range(static_cast<int>(countRange.first), static_cast<int>(countRange.second));
        createCount = count;
        MyLog::Log("播放特效 Item count = ", count);
    }
    Flight f;
    f.origin = origin;
    f.target = target;
    f.name = ObjName;
    f.onFinish = std::move(onFinish);
    f.icon = actionIcon;
    f.count = count;
    // At the default speed of 150, a path of 300 units takes 2 s per piece; raffle pieces take 1.2
    // s at any distance.
    f.flightTime = isRaffle ? 1.2f : (target - origin).Length() / moveSpeed;
    // Spreads the spawns over generateTime: 10 pieces in 1 s leave 0.1 s between them. The zero
    // check covers a countRange that yields no pieces.
    f.interval = count > 0 ? generateTime / static_cast<float>(count) : generateTime;
    f.radius = explosionRadius;
    return StartTask(Fly(this, std::move(f)));
}

// Returns an item with an empty handle when the name has no pool or the pool yields nothing, so
// callers must check mTransform.
ResItem ResEffect::GetResItem(engine::Vec2 sourceIn, const std::string& FlyObjName) {
    ResItem item;
    engine::NodePool* p = Pool(FlyObjName);
    engine::Node* piece = p ? p->Spawn(node()) : nullptr;
    if (!piece) return item;
    // A pooled piece may still carry the transform of its last use. The reset comes first so that
    // it cannot undo the placement.
    UIUtils::TransformReset(piece);
    piece->rect().SetWorldPosition(sourceIn);
    item.mTransform = piece;
    return item;
}

// An item does not record its pool, so the piece is offered to each one. Clearing the handle makes
// a second release of the same item do nothing.
void ResEffect::ReleaseResItem(ResItem& item) {
    if (engine::Node* piece = item.mTransform.Get())
        for (auto& [name, p] : pool) p->Despawn(piece);  // only the pool that made it takes it
    item.mTransform = nullptr;
}

void ResEffect::Despawn(engine::Node* piece) {
    ResItem item;
    item.mTransform = piece;
    ReleaseResItem(item);
}

void ResEffect::CreatBuildTowerEffect(engine::Vec2 startPos, engine::Node* endTrans, const std::string& FlyObjName) {
    const engine::Vec3 start = RandomUtil::RandomPosition(engine::Vec3(startPos), {rangeX.first, rangeX.second},
                                                          {rangeY.first, rangeY.second});
    _cacheVector3 = start.xy();
    ResItem item = GetResItem(_cacheVector3, FlyObjName);
    if (engine::Node* piece = item.mTransform.Get(); piece && endTrans)
        BulidTowerFly(piece, endTrans->rect().WorldPosition());
}

// The flight lasts flyTime whatever the distance, unlike Play, which derives its time from
// moveSpeed. The shake hook runs even if the effect or the piece is gone by then.
void ResEffect::BulidTowerFly(engine::Node* trans, engine::Vec2 endPos) {
    const float delay = engine::Random::Range(randomDelayTime.first, randomDelayTime.second);
    engine::Handle<ResEffect> self(this);
    engine::Handle<engine::Node> piece(trans);
    engine::Tweens::Move(trans, endPos, flyTime)->SetEase(flyEase).SetDelay(delay).OnComplete([self, piece] {
        if (auto* effect = self.Get()) effect->Despawn(piece.Get());
        FeatureHooks::BuildTowerShake();
    });
}

engine::Node* ResEffect::CreateGift(engine::Vec2 startPos, const std::string& FlyObjName,
                                    const TolvaneConfig::RewardItem& reward) {
    ResItem item = GetResItem(startPos, FlyObjName);
    engine::Node* gift = item.mTransform.Get();
    if (!gift) return nullptr;
    FeatureHooks::ItemSetReward(gift, reward);
    // Must precede the timer below, because it sets giftTime to the length of the chosen
    // animation.
    SetGiftAnimation(gift);
    if (FeatureHooks::PresentViewActive()) {
        engine::Handle<ResEffect> self(this);
        engine::Handle<engine::Node> piece(gift);
        Timer::Register(giftTime, [self, piece] {
            if (auto* effect = self.Get()) effect->Despawn(piece.Get());
        });
    }
    return gift;
}

// _giftAnim, animNameLst and giftTime describe the latest gift alone. giftTime is zeroed first so
// that a gift without an animation does not inherit the length of the previous one.
void ResEffect::SetGiftAnimation(engine::Node* gift) {
    _giftAnim = gift ? gift->GetComponent<engine::Animator>() : nullptr;
    animNameLst.clear();
    giftTime = 0;
    if (!_giftAnim) return;
    for (const auto& state : _giftAnim->controller.states) animNameLst.push_back(state.name);
    if (animNameLst.empty()) return;
    const std::string& pick = animNameLst[engine::Random::Range(0, static_cast<int>(animNameLst.size()))];
    _giftAnim->Play(pick);
    for (const auto& state : _giftAnim->controller.states)
        if (state.name == pick) giftTime = state.clip.length;
}

void ResEffect::CreateMouth(engine::Vec2 mouthPos, const std::string& FlyObjName) {
    ResItem item = GetResItem(mouthPos, FlyObjName);
    engine::Node* mouth = item.mTransform.Get();
    if (!mouth) return;
    // Falls back to the first state when the controller names no default.
    if (auto* anim = mouth->GetComponent<engine::Animator>(); anim && anim->HasController())
        anim->Play(anim->controller.defaultState.empty() ? anim->controller.states.front().name
                                                         : anim->controller.defaultState);
    engine::Handle<ResEffect> self(this);
    engine::Handle<engine::Node> piece(mouth);
    Timer::Register(kMouthSeconds, [self, piece] {
        if (auto* effect = self.Get()) effect->Despawn(piece.Get());
    });
}

void ResEffect::CreateSpecialty(engine::Node* startPos, engine::Node* parent, engine::Node* endPos,
                                const std::string& name, int lv, const std::string& FlyObjName,
                                const engine::Sprite* sprite) {
    engine::NodePool* p = Pool(FlyObjName);
    engine::Node* card = p ? p->Spawn(node()) : nullptr;
    if (!card || !parent) return;
    // The start position is read before the card changes parent and applied afterwards, so the
    // move to another parent cannot displace the card.
    card->SetSiblingIndex(0);
    // World positions: the building on the map and the target may sit under different parents.
    const engine::Vec2 from = startPos ? startPos->rect().WorldPosition() : parent->rect().WorldPosition();
    card->SetParent(parent);
    card->rect().SetWorldPosition(from);
    // The template's children are taken by position: picture, name, level. The count checks let a
    // template have fewer of them, and a null sprite leaves the picture as it is.
    if (card->ChildCount() > 0 && sprite)
        if (auto* image = card->Child(0)->GetComponent<engine::Image>()) image->sprite = *sprite;
    if (card->ChildCount() > 1)
        if (auto* text = card->Child(1)->GetComponent<engine::Text>()) text->text = name;
    if (card->ChildCount() > 2)
        if (auto* text = card->Child(2)->GetComponent<engine::Text>()) text->text = "LV" + std::to_string(lv);
    FlySpecialty(card, endPos);
}

// Without a target the card tweens to its own position, which keeps it in place but still brings
// the completion that returns it. At the default flyTime that happens after 1.5 + 1 = 2.5 s.
void ResEffect::FlySpecialty(engine::Node* trans, engine::Node* endPos) {
    const engine::Vec2 to = endPos ? endPos->rect().WorldPosition() : trans->rect().WorldPosition();
    engine::Handle<ResEffect> self(this);
    engine::Handle<engine::Node> piece(trans);
    engine::Tweens::Move(trans, to, flyTime)->SetEase(flyEase).SetDelay(kSpecialtyWait).OnComplete([self, piece] {
        if (auto* effect = self.Get()) effect->Despawn(piece.Get());
    });
}

void ResEffect::Clear() {
    for (auto& [name, p] : pool) p->DespawnAll();
}

}  // namespace Framework
