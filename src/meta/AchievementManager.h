#pragma once

#include <string>
#include <vector>

#include "core/CDefineEnums.h"
#include "engine/scene/Behaviour.h"
#include "meta/SkinData.h"

// The achievements' manager (single instance in the lobby). For now it answers what the skin
// catalogue needs: the play counter behind each achievement kind and the skins whose unlock
// condition has just been met. The queries are static, so callers without a lobby can use them.
class AchievementManager : public engine::Behaviour {
  public:
    // The counter of an achievement kind: -1 for `none`, else its statistic; the finished
    // buildings count as 0 while their counter is negative.
    static int GetUnlockValue(e_AchieveType type);

    // Every skin of the three catalogues (brick, board, effect, in list order) whose condition is
    // met and was not met before: it is marked unlocked, its "_achieved" key becomes 1, and it is
    // returned once. A skin is never relocked. The pointers point into the catalogues.
    static std::vector<SkinData*> GetUnlockedSkin();
    // The same for one catalogue.
    static std::vector<SkinData*> GetAchievedList(std::vector<SkinData>& list);

    // The key F + "_" + kind name + "_achieved" of a skin's condition.
    static std::string SkinUnlockAchievementKey(const std::string& filename, e_AchieveType type);
    // True when that condition was already met (the key holds 1).
    static bool GetSkinUnlockAchievement(const std::string& filename, e_AchieveType type);
    // Writes 1 to that key.
    static void SetSkinUnlockAchievement(const std::string& filename, e_AchieveType type);
};
