/*
 * Checks the labels and icons that present balances and item counts. DisplayRefresh::Tick gathers
 * frame time and reports when a tenth of a second is full, and the labels of CashDataManager and
 * ItemDataUpdater follow StatisticsData at that pace, so a change may show slightly late. Tests
 * alter the store, advance time with Frame or Run, and then read the label. The remaining tests
 * follow the icon shakes to their end and the spark made from a registered prefab.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameCoreFixture.h"
#include "core/CashDataManager.h"
#include "core/DisplayRefresh.h"
#include "core/ItemDataUpdater.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Text.h"

TEST(DisplayRefreshTick, RefreshesEveryTenthKeepingTheRemainder) {
    struct Step {
        float dt;
        bool due;
        float left;
    };
    // 0.05 + 0.04 is 0.09, not yet due; adding 0.02 gives 0.11, which is due and leaves 0.01.
    // Adding 0.35 gives 0.36: this is due once and leaves 0.06, so the extra whole tenths of a
    // slow frame are dropped, not made up for in later frames.
    const std::vector<Step> steps = {
        {0.05f, false, 0.05f}, {0.04f, false, 0.09f}, {0.02f, true, 0.01f},
        {0.35f, true, 0.06f},  {0.0f, false, 0.06f},  {0.05f, true, 0.01f},
    };
    // Tick updates this accumulator in place, so each step starts from what the previous one left.
    float elapsed = 0.0f;
    for (const Step& s : steps) {
        EXPECT_EQ(DisplayRefresh::Tick(elapsed, s.dt), s.due) << "after " << s.dt;
        EXPECT_NEAR(elapsed, s.left, 1e-4f) << "after " << s.dt;
    }
}

class DisplayTest : public GameCoreEngineTest {
  protected:
    engine::ui::Text& Label(const char* name, engine::Transform* parent = nullptr) {
        return m_scene->CreateObject(name, parent).AddComponent<engine::ui::Text>();
    }
};

TEST_F(DisplayTest, BalancesShowZeroAtCreationThenFollowTheStoreWithinATenth) {
    StatisticsData::AddGold(e_CashGainType::free, 1234567);
    engine::ui::Text& gold = Label("Gold");
    engine::ui::Text& ruby = Label("Ruby");
    gold.SetText("gold?");
    CashDataManager* cash = nullptr;
    {
        // Fields are set before the component wakes, as a scene builder does.
        engine::AwakeBatch batch;
        cash = &m_scene->CreateObject("Cash").AddComponent<CashDataManager>();
        cash->goldText = engine::Ref<engine::ui::Text>(gold);
        cash->rubyText = engine::Ref<engine::ui::Text>(ruby);
    }
    // Waking replaces even the "gold?" text with "0" without consulting the store, which already
    // holds 1234567; the first frame then brings the real balance.
    EXPECT_EQ(gold.GetText(), "0");
    EXPECT_EQ(ruby.GetText(), "0");
    Frame();
    EXPECT_EQ(gold.GetText(), "1,234,567");
    EXPECT_EQ(ruby.GetText(), "0");

    // Someone else changes the balance: the label follows at the next tenth, not before.
    StatisticsData::UseGold(1234567 - 1000);
    Frame(0.04f);
    EXPECT_EQ(gold.GetText(), "1,234,567");
    // Together with the frame before, these make 0.12 seconds, enough to complete a tenth, which
    // 0.04 alone was not.
    Frame(0.04f);
    Frame(0.04f);
    EXPECT_EQ(gold.GetText(), "1,000");
    // Spending 3000 from 1000 is not refused here: the balance becomes -2000 and the label shows
    // it with its sign.
    StatisticsData::UseGold(3000);
    Run(0.1f);
    EXPECT_EQ(gold.GetText(), "-2,000");
}

TEST_F(DisplayTest, AnAbsentBalanceLabelIsSkipped) {
    engine::ui::Text& ruby = Label("Ruby");
    StatisticsData::AddRuby(e_CashGainType::free, 42);
    auto& cash = m_scene->CreateObject("Cash").AddComponent<CashDataManager>();
    // Only the ruby label is set. The missing gold label must not keep the update from reaching
    // this one.
    cash.rubyText = engine::Ref<engine::ui::Text>(ruby);
    Run(0.2f);
    EXPECT_EQ(ruby.GetText(), "42");
}

TEST_F(DisplayTest, AnItemCountShowsInTheLastTaggedChildLabel) {
    StatisticsData::AddItem(e_ItemType::Hammer, e_ItemGainType::free, 3);
    engine::GameObject& icon = m_scene->CreateObject("HammerIcon");
    icon.GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
    engine::ui::Text& first = Label("CountA", &icon.GetTransform());
    engine::ui::Text& untagged = Label("Title", &icon.GetTransform());
    engine::ui::Text& last = Label("CountB", &icon.GetTransform());
    engine::GameObject& holder = m_scene->CreateObject("Holder", &icon.GetTransform());
    engine::ui::Text& nested = Label("Nested", &holder.GetTransform());
    // The nested label carries the tag too but is a grandchild of the icon, so it shows that only
    // direct children are searched. Of the two tagged children, the later one is used.
    for (engine::ui::Text* t : {&first, &last, &nested}) {
        t->GetGameObject().SetTag(ItemDataUpdater::kCountLabelTag);
        t->SetText("-");
    }
    untagged.SetText("-");
    auto& updater = icon.AddComponent<ItemDataUpdater>();
    updater.itemType = e_ItemType::Hammer;
    Frame();
    EXPECT_EQ(last.GetText(), "3");
    EXPECT_EQ(first.GetText(), "-");
    EXPECT_EQ(untagged.GetText(), "-");
    EXPECT_EQ(nested.GetText(), "-");
    // The updater records the scale the icon was built with, 0.8 here, instead of assuming one.
    EXPECT_EQ(updater.originItemdScale, (engine::Vec3{0.8f, 0.8f, 1.0f}));

    StatisticsData::UseAnItem(e_ItemType::Hammer);
    // Slightly more than a tenth, so that one refresh is certain to fall inside it.
    Run(0.12f);
    EXPECT_EQ(last.GetText(), "2");
}

TEST_F(DisplayTest, ABounceShakesTheIconAndLeavesItAtScaleOne) {
    engine::GameObject& icon = m_scene->CreateObject("GoldIcon");
    auto& cash = m_scene->CreateObject("Cash").AddComponent<CashDataManager>();
    cash.goldIconObj = engine::Ref<engine::Transform>(icon.GetTransform());
    Frame();
    cash.BouncingGoldObj();
    bool moved = false;
    // A shake may pass through scale one on some frame, so a single differing frame among the ten
    // is enough.
    for (int i = 0; i < 10; ++i) {
        Frame();
        if (icon.GetTransform().LocalScale() != engine::Vec3{1.0f, 1.0f, 1.0f}) moved = true;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(cash.bouncingGoldObjSequence.IsPlaying());
    Run(0.5f);
    EXPECT_FALSE(cash.bouncingGoldObjSequence.IsActive());
    // Compared exactly: the sequence has to finish by setting the scale to one, not merely close
    // to it.
    EXPECT_EQ(icon.GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(DisplayTest, ASecondBounceCutsTheFirstShortAndStillEndsAtScaleOne) {
    engine::GameObject& icon = m_scene->CreateObject("RubyIcon");
    auto& cash = m_scene->CreateObject("Cash").AddComponent<CashDataManager>();
    cash.rubyIconObj = engine::Ref<engine::Transform>(icon.GetTransform());
    Frame();
    cash.BouncingRubyObj();
    Run(0.2f);
    // Keeps a handle to the first sequence, since the next bounce replaces the member and its end
    // could no longer be observed.
    engine::Sequence first = cash.bouncingRubyObjSequence;
    cash.BouncingRubyObj();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(cash.bouncingRubyObjSequence.IsActive());
    // The second shake runs its full half second from the moment it began.
    Run(0.44f);
    EXPECT_TRUE(cash.bouncingRubyObjSequence.IsActive());
    Run(0.1f);
    EXPECT_FALSE(cash.bouncingRubyObjSequence.IsActive());
    EXPECT_EQ(icon.GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(DisplayTest, TheSparkAppearsAtTheCounterUnrotated) {
    engine::Prefabs::Register(
        "TestSpark", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& spark = scene.CreateObject("TestSpark", parent);
            // The prefab is turned on purpose; a rotation of zero afterwards proves that
            // ShowStarsParticle resets it.
            spark.GetTransform().SetLocalRotation(30.0f);
            return spark;
        });
    engine::GameObject& icon = m_scene->CreateObject("MagicIcon");
    auto& updater = icon.AddComponent<ItemDataUpdater>();
    updater.sparkStarParticle = "TestSpark";
    updater.ShowStarsParticle({1.5f, -2.0f, 0.0f});
    engine::GameObject* spark = engine::GameObject::Find("TestSpark");
    // Stops here if no spark was made, because the next lines dereference the pointer.
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetTransform().WorldPosition(), (engine::Vec3{1.5f, -2.0f, 0.0f}));
    EXPECT_EQ(spark->GetTransform().WorldRotation(), 0.0f);
    // Registered templates are shared by name beyond this test, so this one is withdrawn.
    engine::Prefabs::Unregister("TestSpark");

    // No template: nothing is made, nothing fails.
    updater.sparkStarParticle.clear();
    updater.ShowStarsParticle({0.0f, 0.0f, 0.0f});
}
