#pragma once

// The placement a rewarded video was shown for. Stored and compared as its int value; 1 to 4 are
// the puzzle's placements (their reward is granted by InGameUIManager), 5 to 7 the lobby's. The
// rewarded-video manager owns the recorded kind and names this type as its own.
enum class e_VideoAds : int {
    isNone = 0,
    isBubbleAd = 1,
    isPreview = 2,
    is256Brick = 3,
    isContinue = 4,
    isMainGetGold = 5,
    isMainGetItem = 6,
    isMainGetRuby = 7,
};
