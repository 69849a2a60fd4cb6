// The HUD's side of the three items: the item buttons, the item drawer and the selection flags.
// The board's side (which bricks become tappable, the animations, the spend) is the controller's;
// it clears the selection flag and turns the buttons back on when the item's animation ends.

#include <algorithm>
#include <utility>
#include <vector>

#include "app/SettingStatusManager.h"
#include "board/InGameData.h"
#include "board/InGameManager.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/util/Log.h"
#include "ingame_ui/InGameUIManager.h"

namespace ui = engine::ui;

namespace {

// The tutorial step at which each item's button is the one to press (skip, magic, hammer).
int TutorialStepOf(e_ItemType kind) {
    switch (kind) {
        case e_ItemType::Skip:
            return 14;
        case e_ItemType::Magic:
            return 17;
        case e_ItemType::Hammer:
            return 19;
        default:
            return -1;
    }
}

bool IsBoardItem(e_ItemType kind) {
    return kind == e_ItemType::Skip || kind == e_ItemType::Magic || kind == e_ItemType::Hammer;
}

}  // namespace

void InGameUIManager::UseSkipItem() {
    UseItem(e_ItemType::Skip);
}
void InGameUIManager::UseMagicItem() {
    UseItem(e_ItemType::Magic);
}
void InGameUIManager::UseHammerItem() {
    UseItem(e_ItemType::Hammer);
}

void InGameUIManager::UseItem(e_ItemType kind) {
    // An open drawer (the menu, the result) owns the screen: an item started under it would
    // cover it and lock both.
    if (i_drawerCounter != 0) return;
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
        sound->VibrateExecution(7);
    }
    InGameManager* controller = Controller();
    bool& selected = ItemFlag(kind);

    // A second press on the selected item puts it back (the tutorial insists on its use).
    if (selected && !StatisticsData::IsPlayingTutorial()) {
        CloseItemDrawer(kind);
        if (controller) {
            if (kind == e_ItemType::Skip) controller->CancelSkipItemInGame();
            if (kind == e_ItemType::Magic) controller->CancelMagicItemInGame();
            if (kind == e_ItemType::Hammer) controller->CancelHammerItemInGame();
        }
        TurnOnAllButtons();
        selected = false;
        return;
    }
    if (!buttonInteractable) return;

    if (StatisticsData::GetTutorialProgressCount() == TutorialStepOf(kind)) {
        StatisticsData::AddTutorialProgressCount();
        if (controller) controller->UpdateTutorialContents();
    }
    if (!controller || controller->BricksMoving()) return;

    if (StatisticsData::GetItemCount(kind) <= 0) {
        ShowPopup(kItemPurchasePopup);
        return;
    }
    if (kind == e_ItemType::Magic && controller->GetBrickNumberForMagicItem() == 0) {
        ShowItemGuideText("There are no Bricks to upgrade.");
        return;
    }
    if (kind == e_ItemType::Hammer && controller->GetBrickNumbers() == 0) {
        ShowItemGuideText("There are no Bricks to destroy.");
        return;
    }

    if (kind == e_ItemType::Skip) {
        controller->UseSkipItemInGame();
        OpenItemDrawer(kind);
        TurnOffAllButtons();
        TurnOnAButton(kind);
        StartToUseSkipItem();
        controller->InitBrickDownTweener();
        return;
    }
    // Magic and hammer arm their targets after the flag is set: the board reads it to pick them.
    OpenItemDrawer(kind);
    TurnOffAllButtons();
    TurnOnAButton(kind);
    selected = true;
    controller->InitBrickDownTweener();
    if (kind == e_ItemType::Magic) {
        controller->UseMagicItemInGame();
    } else {
        controller->UseHammerItemInGame();
    }
}

void InGameUIManager::OpenItemDrawer(e_ItemType itemType) {
    m_overlayForItem = true;
    ShowPopupOverlay();
    // Board touches pass through the overlay to the bricks drawn above it.
    TurnOffOverlayRayCast();
    RememberItemBarOrder();
    // The others just below the overlay rather than below everything: the bar's own background
    // may share their parent and must stay behind them.
    engine::Transform* overlay = itemDrawerOverlay.Get();
    ui::Button* inUse = ItemButton(itemType);
    for (const auto& ref : ItemButtons) {
        ui::Button* button = ref.Get();
        if (!button || button == inUse) continue;
        if (overlay && overlay->Parent() == button->GetTransform().Parent()) {
            button->GetTransform().SetAsLastSibling();
        } else {
            button->GetTransform().SetAsFirstSibling();
        }
    }
    if (overlay) overlay->SetAsLastSibling();
    if (inUse) inUse->GetTransform().SetAsLastSibling();
    if (IsBoardItem(itemType) && itemUseDrawer) itemUseDrawer->Open();
}

void InGameUIManager::CloseItemDrawer(e_ItemType itemType) {
    m_overlayForItem = false;
    HidePopupOverlay();
    TurnOnOverlayRayCast();
    RestoreItemBarOrder();
    if (IsBoardItem(itemType) && itemUseDrawer) itemUseDrawer->Close();
}

std::vector<engine::Transform*> InGameUIManager::ItemBarMembers() const {
    std::vector<engine::Transform*> members;
    if (itemDrawerOverlay) members.push_back(itemDrawerOverlay.Get());
    for (const auto& ref : ItemButtons) {
        if (ui::Button* button = ref.Get()) members.push_back(&button->GetTransform());
    }
    return members;
}

void InGameUIManager::RememberItemBarOrder() {
    if (m_itemBarOrderKnown) return;
    m_itemBarOrder.clear();
    for (engine::Transform* t : ItemBarMembers()) {
        m_itemBarOrder.push_back({engine::Ref<engine::Transform>(t), t->GetSiblingIndex()});
    }
    m_itemBarOrderKnown = true;
}

void InGameUIManager::RestoreItemBarOrder() {
    if (!m_itemBarOrderKnown) return;
    // Everything moved goes to the end, then back to its place in rising order: the siblings
    // that never moved keep their order, so every place is exactly the one remembered.
    std::vector<std::pair<engine::Transform*, int>> places;
    for (const auto& [ref, index] : m_itemBarOrder) {
        if (engine::Transform* t = ref.Get()) places.emplace_back(t, index);
    }
    std::sort(places.begin(), places.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    for (auto& [t, index] : places)
        t->SetAsLastSibling();
    for (auto& [t, index] : places)
        t->SetSiblingIndex(index);
    m_itemBarOrderKnown = false;
}

bool& InGameUIManager::ItemFlag(e_ItemType kind) {
    static bool none = false;
    switch (kind) {
        case e_ItemType::Skip:
            return b_touchedSkipItemToUse;
        case e_ItemType::Magic:
            return b_touchedMagicItemToUse;
        case e_ItemType::Hammer:
            return b_touchedHammerItemToUse;
        default:
            none = false;
            return none;
    }
}

void InGameUIManager::StartToUseSkipItem() {
    b_touchedSkipItemToUse = true;
}
void InGameUIManager::EndOfUsingSkipItem() {
    b_touchedSkipItemToUse = false;
}
void InGameUIManager::StartToUseMagicItem() {
    b_touchedMagicItemToUse = true;
}
void InGameUIManager::EndOfUsingMagicItem() {
    b_touchedMagicItemToUse = false;
}
void InGameUIManager::StartToUseHammerItem() {
    b_touchedHammerItemToUse = true;
}
void InGameUIManager::EndOfUsingHammerItem() {
    b_touchedHammerItemToUse = false;
}

bool InGameUIManager::GetSkipItemUseage() const {
    return b_touchedSkipItemToUse;
}
bool InGameUIManager::GetMagicItemUseage() const {
    return b_touchedMagicItemToUse;
}
bool InGameUIManager::GetHammerItemUseage() const {
    return b_touchedHammerItemToUse;
}

void InGameUIManager::InitItemTouch() {
    b_touchedSkipItemToUse = false;
    b_touchedMagicItemToUse = false;
    b_touchedHammerItemToUse = false;
}

void InGameUIManager::CheckCollider() {
    e_ItemType armed = e_ItemType::none;
    if (b_touchedMagicItemToUse) armed = e_ItemType::Magic;
    if (b_touchedHammerItemToUse) armed = e_ItemType::Hammer;
    if (armed == e_ItemType::none) return;
    const int cells = InGameData::GetIntBrickListSize();
    for (int i = 0; i < cells; ++i) {
        engine::GameObject* brick = InGameData::GetBrickObjectAtIndex(i);
        if (!brick) continue;
        auto* collider = brick->GetComponent<engine::BoxCollider2D>();
        if (collider && collider->IsEnabled()) return;
    }
    // Nothing to tap: the item would wait for a target forever and the buttons stay off.
    engine::log::Warn("the armed item has no brick to target; it is put back");
    CloseItemDrawer(armed);
    if (InGameManager* controller = Controller()) {
        if (armed == e_ItemType::Magic) controller->CancelMagicItemInGame();
        if (armed == e_ItemType::Hammer) controller->CancelHammerItemInGame();
    }
    TurnOnAllButtons();
    ItemFlag(armed) = false;
}

void InGameUIManager::ShowItemGuideText(const std::string& english) {
    ui::Text* text = itemGuideText.Get();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!text || !tweens) return;
    text->SetText(LanguageManager::GetSpecificWordToTexts(english));
    text->GetTransform().SetAsLastSibling();
    text->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    m_guideSequence.Kill();

    const engine::Ref<ui::Text> ref(text);
    auto getColour = [ref] { return ref ? ref->GetColor() : engine::Color{}; };
    auto setColour = [ref](engine::Color c) {
        if (ref) ref->SetColor(c);
    };
    auto getAlpha = [ref] { return ref ? ref->GetColor().a : 0.0f; };
    auto setAlpha = [ref](float a) {
        if (ref) ref->SetAlpha(a);
    };
    m_guideSequence = tweens->CreateSequence();
    m_guideSequence
        .Append(tweens->To<engine::Color>(getColour, setColour,
                                          engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.1f))
        .Join(tweens->To<float>(getAlpha, setAlpha, 1.0f, 0.5f))
        .AppendInterval(0.5f)
        .Append(tweens->To<float>(getAlpha, setAlpha, 0.0f, 0.5f));
    m_guideSequence.SetUpdate(engine::UpdateType::Unscaled).SetLink(text->GetLifetime().Observe());
}
