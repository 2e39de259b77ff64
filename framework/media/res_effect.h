#pragma once
// The fly-effect object: spawns small pooled pieces ("gold", "diamond", "gdp", "raffle") at a
// start point and flies them along curved paths to a target, frame by frame. The pieces of one
// flight are spawned over generateTime seconds, each bends through its own random point near the
// middle of the path, and the flight reports its first arrival (state 0) and its end (state 1).
//
// The effect's template holds one inactive child per piece kind, named by the piece: the pools
// are made from them on first use. Every piece goes back to its pool when it lands.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/records_shared.h"
#include "engine/anim/animator.h"
#include "engine/anim/ease.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/ui/object_pool.h"

namespace Framework {

struct ResItem {
    float moveTime = 0;
    engine::Handle<engine::Node> mTransform;
    float rotateSpeed = 0;
};

class ResEffect : public engine::Component {
public:
    using OnFinish = std::function<void(int state, engine::Node* actionIcon)>;

    std::map<std::string, std::unique_ptr<engine::NodePool>> pool;
    std::pair<float, float> rangeX{0, 0};
    std::pair<float, float> rangeY{0, 0};
    int createCount = 0;
    float flyTime = 1;
    std::pair<float, float> randomDelayTime{0, 0};
    float giftTime = 0;
    float generateTime = 1;
    float explosionRadius = 20;
    float moveSpeed = 150;
    float rotateSpeed = 3;
    std::pair<float, float> countRange{5, 10};
    engine::Ease flyEase = engine::Ease::OutQuad;
    engine::Animator* _giftAnim = nullptr;
    std::vector<std::string> animNameLst;
    engine::Vec2 _cacheVector3;

    static constexpr float kMouthSeconds = 2;
    static constexpr float kSpecialtyWait = 1.5f;

    // Starts one flight; count <= 0 draws it from countRange.
    engine::TaskRef Play(engine::Vec2 origin, engine::Vec2 target, const std::string& ObjName, OnFinish onFinish,
                         engine::Node* actionIcon, int count, bool isRaffle);
    ResItem GetResItem(engine::Vec2 sourceIn, const std::string& FlyObjName);
    void ReleaseResItem(ResItem& item);
    // The tower particle: from a random point around startPos to endTrans, after a random delay.
    void CreatBuildTowerEffect(engine::Vec2 startPos, engine::Node* endTrans, const std::string& FlyObjName);
    void BulidTowerFly(engine::Node* trans, engine::Vec2 endPos);
    // A gift showing the reward, with one of its animations at random; back to the pool after
    // the animation only while the present window is open (otherwise it stays).
    engine::Node* CreateGift(engine::Vec2 startPos, const std::string& FlyObjName,
                             const TolvaneConfig::RewardItem& reward);
    void SetGiftAnimation(engine::Node* gift);
    // The kiss mouth: its animation once, back to the pool after 2 s.
    void CreateMouth(engine::Vec2 mouthPos, const std::string& FlyObjName);
    // The specialty card: picture, name and "LV" level under `parent`, sliding to endPos after 1.5 s.
    void CreateSpecialty(engine::Node* startPos, engine::Node* parent, engine::Node* endPos, const std::string& name,
                         int lv, const std::string& FlyObjName, const engine::Sprite* sprite);
    void FlySpecialty(engine::Node* trans, engine::Node* endPos);
    // Returns every spawned piece to its pool.
    void Clear();

    engine::NodePool* Pool(const std::string& name);
    // Pieces out in the air now, of every kind.
    int SpawnedCount() const;

private:
    void TakePools();
    void Despawn(engine::Node* piece);
    bool poolsTaken_ = false;
};

}  // namespace Framework
