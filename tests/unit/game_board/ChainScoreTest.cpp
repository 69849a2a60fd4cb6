/*
 * Lands bricks, adds scores and plays combo effects on a board fixture, then compares the outcome
 * with totals, label texts, heights and alphas worked out by hand. The combo count is a static of
 * ScoreManager: the chain test lets the merges raise it, while the tests that call the scoring or
 * effect methods directly set it first. The effect tests advance time in steps that stop just
 * before and just after a change, so their expectations depend on the running sum of those steps.
 */
#include "BoardFixture.h"
#include "core/StatisticsData.h"
#include "engine/ui/Text.h"

// Chains, the combo and the score: what a shot's chain of merges is worth, how the scores read
// in the HUD, and the floating points and combo texts.

using ChainScoreTest = BoardTest;

TEST_F(ChainScoreTest, AChainScoresEachMergeAtItsPlaceInTheCombo) {
    Place(MakeCells({{32, 4}, {31, 8}}));
    Land(27, 4);  // 4 + 4 make 8 in cell 32, which then meets the 8 beside it
    Run(3.0f);
    EXPECT_EQ(Values(), MakeCells({{32, 16}}));
    // The first merge makes 8 at combo 1 and the second makes 16 at combo 2, so the score is 8 +
    // 32 = 40.
    EXPECT_EQ(StatisticsData::GetCurrentScore(), 8 * 1 + 16 * 2);
    EXPECT_EQ(ScoreManager::GetFinalScore(), 40);
    EXPECT_EQ(StatisticsData::GetBestScore(), 40);
    EXPECT_EQ(InGameData::GetInGameHighestCombo(), 2);
    EXPECT_EQ(StatisticsData::GetHighestComboCount(), 2);
    EXPECT_EQ(InGameData::GetInGameBrickMergeCount(), 2);
    // The merge value adds up the results without the combo factor, so it stands at 24 while the
    // score is 40.
    EXPECT_FLOAT_EQ(InGameData::GetCurrentBrickMergeValue(), 8.0f + 16.0f);
    EXPECT_TRUE(AtRest());

    // The next shot starts a new combo.
    Land(27, 2);
    // The 2 comes to rest on the 16 in cell 32 and matches nothing, so no merge raises the combo
    // and the score stays at 40.
    Run(1.0f);
    EXPECT_EQ(ScoreManager::comboCount, 0);
    EXPECT_EQ(StatisticsData::GetCurrentScore(), 40);
}

class ScoreTextTest : public BoardTest {
  protected:
    engine::ui::Text& Label(const char* name) {
        return scene->CreateObject(name).AddComponent<engine::ui::Text>();
    }
    // All four labels are assigned before the caller runs a frame, because the tests expect that
    // first frame to fill them from the stored scores.
    ScoreManager& MakeScore() {
        auto& score = scene->CreateObject("ScoreManager").AddComponent<ScoreManager>();
        score.txt_BestScore = Label("Best");
        score.txt_CurrentScore = Label("Current");
        score.txt_BestScoreOnMenu = Label("MenuBest");
        score.txt_CurrentScoreOnMenu = Label("MenuCurrent");
        return score;
    }
};

TEST_F(ScoreTextTest, ScoresReadGroupedFromAThousandWithAStarBeforeTheBest) {
    struct Case {
        int best, current;
        const char* bestText;
        const char* currentText;
    };
    // 999 and 1000 sit on either side of the first separator. The last row has different best and
    // current scores, so labels that were swapped would fail.
    const Case cases[] = {
        {0, 0, "\xE2\x98\x85 0", "0"},
        {999, 999, "\xE2\x98\x85 999", "999"},
        {1000, 1000, "\xE2\x98\x85 1,000", "1,000"},
        {16384, 2048, "\xE2\x98\x85 16,384", "2,048"},
    };
    for (const Case& c : cases) {
        // AddScore accumulates, so every case needs its own fresh state. Without the reset the
        // third case would read 999 + 1000 = 1,999.
        TearDown();
        SetUp();
        StatisticsData::SetBestScore(c.best);
        StatisticsData::AddScore(c.current);
        ScoreManager& score = MakeScore();
        Frames(1);
        EXPECT_EQ(score.txt_BestScore->GetText(), c.bestText);
        EXPECT_EQ(score.txt_BestScoreOnMenu->GetText(), c.bestText);
        EXPECT_EQ(score.txt_CurrentScore->GetText(), c.currentText);
        EXPECT_EQ(score.txt_CurrentScoreOnMenu->GetText(), c.currentText);
        EXPECT_EQ(ScoreManager::GetFinalScore(), c.current);
    }
}

TEST_F(ScoreTextTest, ReachingTheBestRewritesIt) {
    StatisticsData::SetBestScore(40);
    StatisticsData::AddScore(32);
    ScoreManager& score = MakeScore();
    Frames(1);
    // At combo 1 the points count once: 32 + 4 = 36, still below the best of 40.
    ScoreManager::comboCount = 1;
    score.AddScore(4);
    EXPECT_EQ(score.txt_CurrentScore->GetText(), "36");
    EXPECT_EQ(score.txt_BestScore->GetText(), "\xE2\x98\x85 40") << "below the best: unchanged";
    // Reaching 40 exactly gives the same text as before, so a marker is needed to show that the
    // label really is written again.
    score.txt_BestScore->SetText("stale");
    score.AddScore(4);
    EXPECT_EQ(StatisticsData::GetBestScore(), 40);
    EXPECT_EQ(score.txt_BestScore->GetText(), "\xE2\x98\x85 40") << "equal: written again";
    ScoreManager::comboCount = 3;
    // The points are multiplied by the combo: 40 + 400 * 3 = 1240, which passes the best of 40 and
    // moves both scores.
    score.AddScore(400);
    EXPECT_EQ(StatisticsData::GetBestScore(), 1240);
    EXPECT_EQ(score.txt_BestScoreOnMenu->GetText(), "\xE2\x98\x85 1,240");
    EXPECT_EQ(score.txt_CurrentScoreOnMenu->GetText(), "1,240");
}

TEST_F(ChainScoreTest, PointsAloneSinkAtComboOne) {
    engine::GameObject* effect = pool->UseAPooledObject("ComboEffect", engine::Vec3(1, 2, 0), 0);
    auto* texts = effect->GetComponent<ComboEfffectManager>();
    ScoreManager::comboCount = 1;
    texts->PlayComboEffect(1, engine::Vec2(1, 2), 1234);
    EXPECT_EQ(texts->scoreText->Text(), "+1,234");
    EXPECT_EQ(effect->GetComponent<engine::WorldText>()->Text(), "");
    // With no combo text to wait for, the points show and sink at once, the full 0.9 within this
    // step.
    Run(0.31f);
    EXPECT_NEAR(effect->GetTransform().WorldPosition().y, 2.0f - 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(texts->scoreText->GetAlpha(), 1.0f);
    // Brings the total to 0.73 s, just before the effect ends; the next step takes it to 0.79 s,
    // just past the end.
    Run(0.36f + 0.1f - 0.04f);
    EXPECT_TRUE(effect->ActiveSelf());
    Run(0.06f);
    EXPECT_FALSE(effect->ActiveSelf()) << "back to the pool when its points faded";
    EXPECT_FLOAT_EQ(texts->scoreText->GetAlpha(), 0.0f);
}

TEST_F(ChainScoreTest, TheComboTextComesBeforeThePoints) {
    engine::GameObject* effect = pool->UseAPooledObject("ComboEffect", engine::Vec3(1, 2, 0), 0);
    auto* texts = effect->GetComponent<ComboEfffectManager>();
    auto* combo = effect->GetComponent<engine::WorldText>();
    ScoreManager::comboCount = 3;
    texts->PlayComboEffect(3, engine::Vec2(1, 2), 48);
    EXPECT_EQ(combo->Text(), "Combo x3");
    EXPECT_FLOAT_EQ(combo->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(texts->scoreText->GetAlpha(), 0.0f) << "the points wait for the combo text";
    // The sinking has two stages: 0.4 while the combo text is up, then a further 0.2 once the
    // points have appeared, 0.6 in all.
    Run(0.21f);
    EXPECT_NEAR(effect->GetTransform().WorldPosition().y, 2.0f - 0.4f, 1e-5f);
    Run(0.32f);  // held 0.2 s, faded over 0.1 s, then the points appear
    EXPECT_FLOAT_EQ(combo->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(texts->scoreText->GetAlpha(), 1.0f);
    Run(0.22f);
    EXPECT_NEAR(effect->GetTransform().WorldPosition().y, 2.0f - 0.6f, 1e-5f);
    Run(0.5f);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(ChainScoreTest, TheComboEffectSitsOnTheSideAwayFromTheNearerEdge) {
    struct Case {
        int cell;
        float dx;
    };
    // The cells are columns 0, 2, 3 and 4 of row 6. The middle column still counts as the left
    // side, so the offset changes sign between columns 2 and 3.
    for (const Case& c : {Case{30, 0.3f}, Case{32, 0.3f}, Case{33, -0.3f}, Case{34, -0.3f}}) {
        BrickManager* brick = Put(c.cell, 2);
        ScoreManager::comboCount = 1;
        brick->ShowComboEffect(engine::Vec2(5, 5), c.cell, 2);
        ASSERT_TRUE(brick->comboEffect) << c.cell;
        const engine::Vec3 at = brick->comboEffect->GetTransform().WorldPosition();
        EXPECT_FLOAT_EQ(at.x, 5.0f + c.dx) << c.cell;
        EXPECT_FLOAT_EQ(at.y, 5.1f) << c.cell;
    }
}
