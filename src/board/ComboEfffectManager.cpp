/*
 * Animates the floating texts of a merge as tween sequences on a pooled object. PlayComboEffect
 * fills in both texts, then either goes straight to PlayScoreEffect or runs the combo sequence
 * first and calls it on completion. PlayScoreEffect ends by returning the object to the pool, so
 * each use must reset text and alpha left over from the last one.
 */
#include "board/ComboEfffectManager.h"

#include <string>

#include "board/BrickManagerCalls.h"
#include "board/ScoreManager.h"
#include "core/CDefine.h"
#include "core/LanguageManager.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace {

engine::TweenManager& Tweens() {
    return *engine::TweenManager::Current();
}

// Tweens only the height and reads x and z afresh on each step. The Ref is tested in both
// callbacks because the transform may be gone while the tween runs.
engine::TweenHandle WorldY(engine::Ref<engine::Transform> t, float y, float duration) {
    return Tweens().To<float>([t] { return t ? t->WorldPosition().y : 0.0f; },
                              [t](float v) {
                                  if (!t) return;
                                  engine::Vec3 p = t->WorldPosition();
                                  p.y = v;
                                  t->SetWorldPosition(p);
                              },
                              y, duration);
}

engine::TweenHandle Fade(engine::Ref<engine::WorldText> text, float duration) {
    return Tweens().To<float>([text] { return text ? text->GetAlpha() : 0.0f; },
                              [text](float a) {
                                  if (text) text->SetAlpha(a);
                              },
                              0.0f, duration);
}

}  // namespace

engine::WorldText* ComboEfffectManager::ComboText() const {
    return GetComponent<engine::WorldText>();
}

void ComboEfffectManager::PlayComboEffect(int i_comboNumber, engine::Vec2 v2TargetPosition,
                                          int i_gotScore) {
    if (scoreText) {
        scoreText->SetText("+" + CDefine::ReturnNumberWithComma(i_gotScore));
        // The points are filled in now but stay invisible until the first callback of
        // PlayScoreEffect shows them.
        scoreText->SetAlpha(0.0f);
    }
    engine::WorldText* combo = ComboText();
    if (combo) combo->SetText("");
    engine::Transform& self = GetTransform();
    if (i_comboNumber <= 1) {
        engine::Vec2 at = self.WorldPosition().XY();
        // Together with the drop of 0.4 in PlayScoreEffect this makes 0.9: an object at y 3 passes
        // 2.5 and ends at 2.1. The start is the object's own position, not v2TargetPosition.
        at.y -= 0.5f;
        PlayScoreEffect(at, false);
        return;
    }
    if (combo) {
        // i_comboNumber only chooses the branch; the number printed is ScoreManager::comboCount as
        // it stands now.
        combo->SetText(LanguageManager::GetSpecificWordToTexts("Combo x") +
                       std::to_string(ScoreManager::comboCount));
        combo->SetAlpha(1.0f);
    }
    engine::Sequence seq = Tweens().CreateSequence();
    // The end height is kComboRise below the target: a target y of 2 gives 1.6. Whether the text
    // travels up or down depends on where the object starts.
    seq.Append(WorldY(engine::Ref<engine::Transform>(self), v2TargetPosition.y - kComboRise,
                      kComboRiseDuration))
        .AppendInterval(CDefine::f_comboScoreShowTime);
    if (combo) {
        seq.Append(Fade(engine::Ref<engine::WorldText>(combo), kTextFadeDuration));
    } else {
        // Without a combo text, a pause of the same length keeps the points on the same schedule.
        seq.AppendInterval(kTextFadeDuration);
    }
    // The callback uses this, so the sequence is linked to the object. It reads the position on
    // completion, so the points continue from where the combo text stopped.
    seq.SetLink(GetGameObject().Watch()).OnComplete([this] {
        PlayScoreEffect(GetTransform().WorldPosition().XY(), true);
    });
}

void ComboEfffectManager::PlayScoreEffect(engine::Vec2 v2TargetPosition, bool withCombo) {
    engine::Ref<engine::WorldText> points = scoreText;
    engine::Sequence seq = Tweens().CreateSequence();
    seq.AppendCallback([points] {
        if (points) points->SetAlpha(1.0f);
    });
    // The drop is measured from the height passed in: after a combo that ended at 1.6, the points
    // stop at 1.4.
    const float drop = withCombo ? 0.2f : 0.4f;
    const float duration = withCombo ? 0.2f : 0.3f;
    seq.Append(WorldY(engine::Ref<engine::Transform>(GetTransform()), v2TargetPosition.y - drop,
                      duration))
        .AppendInterval(CDefine::f_scoreShowTime);
    if (points) {
        seq.Append(Fade(points, kTextFadeDuration));
    } else {
        seq.AppendInterval(kTextFadeDuration);
    }
    seq.SetLink(GetGameObject().Watch()).OnComplete([this] {
        // This has to be the last step, since the pool may lend the object out again once it is
        // back.
        brick_calls::ReturnToPool(GetGameObject());
    });
}
