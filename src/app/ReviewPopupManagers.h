#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

// The review question and its two follow-ups, and the notice after the last building.
//   "Popup - AskAboutGame"    Yes -> "Popup - YesEnjoyingGame", No -> "Popup - NoEnjoyingGame"
//   follow-ups                Write a review: the question never comes back, the store page
//                             opens; Cancel: it may come back later.
// `showPopup` shows a popup at once (the lobby's ShowPopup); each button closes its own popup.

class AskAboutGamePopupManager : public engine::Behaviour {
  public:
    std::function<void(const std::string&)> showPopup;

    void Start() override;
    void YesEnjoyingGame();
    void NoEnjoyingGame();

  private:
    void Answer(const char* next);
};

// One follow-up; Yes and No differ only in their analytics names and value.
class EnjoyingPopupManager : public engine::Behaviour {
  public:
    EnjoyingPopupManager(const char* writeEvent, const char* cancelEvent, int value)
        : m_writeEvent(writeEvent), m_cancelEvent(cancelEvent), m_value(value) {}

    void Start() override;
    void WriteAReview();
    void CancelReview();

  private:
    const char* m_writeEvent;
    const char* m_cancelEvent;
    int m_value;
};

class YesEnjoyingPopupManager : public EnjoyingPopupManager {
  public:
    YesEnjoyingPopupManager() : EnjoyingPopupManager("YES_Write_review", "YES_Cancel_review", 1) {}
};

class NoEnjoyingPopupManager : public EnjoyingPopupManager {
  public:
    NoEnjoyingPopupManager() : EnjoyingPopupManager("NO_Write_review", "NO_Cacncel_review", 2) {}
};

// "Popup - WaitUpdateContentsPopup": plays its sound when it opens.
class WaitUpdateContentsPopupManager : public engine::Behaviour {
  public:
    static constexpr const char* kPopupName = "Popup - WaitUpdateContentsPopup";
    void Start() override;
};
