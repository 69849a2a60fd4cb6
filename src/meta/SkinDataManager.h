#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/CSVReader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/util/Math.h"
#include "meta/SkinData.h"

// ---------------------------------------------------------------------------------------------
// Sprite naming rules: every skin picture is an SVG under assets/art/, found by name.
//
//   brick of value V at level L (L = log2 V, two digits) in brick skin F:
//       art/bricks/F/F_LL_V.svg           sprite "bricks/F/F_LL_V"
//       e.g. bricks/brick_classic/brick_classic_01_2, ..._11_2048, ..._14_16384
//       (one file for every value 2..16384, levels 01..14, for every brick skin)
//   board skin F, list picture (UI):    art/ui/skins/boards/F_ui.svg   "ui/skins/boards/F_ui"
//   board skin F, picture in play:      art/boards/F.svg               "boards/F" (drawn tiled)
//   effect skin F, list picture (UI):   art/ui/skins/effects/F.svg     "ui/skins/effects/F"
//   currency icons of prices:           art/ui/icons/icon_gold.svg, art/ui/icons/icon_ruby.svg
//
// F is the skin's "FileName" column, exactly as written in its table. A brick skin's folder is
// its "atlas": brickSAtlasArray holds one per brick skin, named like the skin.
// ---------------------------------------------------------------------------------------------

// A named group of sprites sharing a folder under art/ (what the catalogue calls an atlas).
struct SkinSpriteAtlas {
    // The atlas name (for brick atlases: the skin's "FileName").
    std::string name;
    // The folder of its sprites under art/, without slashes at the ends ("bricks/brick_classic").
    std::string folder;

    // The library name of one of its sprites ("bricks/brick_classic/brick_classic_01_2").
    std::string SpriteName(std::string_view sprite) const;
    // The sprite itself, loaded on first use; the magenta placeholder (logged) when its file is
    // missing. Shared with every renderer that shows it.
    engine::SpritePtr GetSprite(std::string_view sprite) const;
};

// The skin catalogue: the three tables as SkinData lists, the selected skin of each kind, the
// sprites of the selected skins for the board, and the gold bonus of bought skins. One instance,
// held by the app-wide manager (CSingletonMono<SkinDataManager>); the catalogues and selections
// are static and live for the whole run. Main thread only.
//
// The selected-skin pointers point into the static catalogues, which are rebuilt only by
// InitSkinData (which then sets the pointers again), so they never dangle.
class SkinDataManager : public engine::Behaviour {
  public:
    // ---- Authored fields (defaults follow the naming rules above) ----
    // One atlas per brick skin; filled from the brick table by InitSkinData when left empty.
    std::vector<SkinSpriteAtlas> brickSAtlasArray;
    SkinSpriteAtlas boardUIAtlas{"boardUIAtlas", "ui/skins/boards"};
    SkinSpriteAtlas boardInGameAtlas{"boardInGameAtlas", "boards"};
    SkinSpriteAtlas effectAtlas{"effectAtlas", "ui/skins/effects"};
    // Currency icons by e_SkinUnlockCashType (none, gold, ruby) as sprite names; an empty name
    // has no icon.
    std::vector<std::string> cashSprite{"", "ui/icons/icon_gold", "ui/icons/icon_ruby"};
    // The lobby's new-skin badge (optional).
    engine::Ref<engine::ui::Image> newSkinIconImage;
    float f_elapsed = 0.0f;

    // ---- Shared state ----
    static inline std::vector<CSVRow> brickOriginSkinDataSetList;
    static inline std::vector<CSVRow> boardOriginSkinDataSetList;
    static inline std::vector<CSVRow> effectOriginSkinDataSetList;
    static inline std::vector<SkinData> brickSkinDataList;
    static inline std::vector<SkinData> boardSkinDataList;
    static inline std::vector<SkinData> effectSkinDataList;
    static inline SkinData* selectedBrickData = nullptr;
    static inline SkinData* selectedBoardData = nullptr;
    static inline SkinData* selectedEffectData = nullptr;

    // Colour of the new-skin badge while unlocked skins wait to be seen.
    static constexpr engine::Color kNewSkinBadgeColor{1.0f, 0.92f, 0.016f, 1.0f};

    // Loads the three tables into the catalogues (pictures, flags from the catalogue's records)
    // and picks the selected skin of each kind. Called once at app start; again rebuilds all.
    void InitSkinData();
    // The rows as catalogues without touching any sprite (tests, tools, and InitSkinData).
    static void LoadCatalogues(const std::vector<CSVRow>& brickRows,
                               const std::vector<CSVRow>& boardRows,
                               const std::vector<CSVRow>& effectRows);
    // True once the catalogues were loaded in this run.
    static bool IsLoaded();
    // Loads the catalogues from the tables when they were never loaded (a scene opened without
    // the lobby); logged. Cheap when they are.
    static void EnsureLoaded();

    // First launch: for each kind the current selection is unlocked, skin 0 is bought and
    // selected and becomes the selected skin.
    static void SetFirstSkinPurchasedAndSelected();

    // Flag writers of one skin (both key families); an index outside the list is logged.
    static void SetPurchased(std::vector<SkinData>& list, int index);
    // Selects one skin and returns it (null for a bad index).
    static SkinData* SetSelected(std::vector<SkinData>& list, int index);
    static void SetUnselected(std::vector<SkinData>& list, int index);
    static void TurnoffSelectAllOfSkinRowData(std::vector<SkinData>& list);
    // The first skin whose selected flag is true; the first skin when none is; null when empty.
    static SkinData* GetSelectedSkinData(std::vector<SkinData>& list);

    // Selects a skin: every other skin of its kind unselected, this one selected and made the
    // selected skin of its kind. The skin screen refreshes its list under contentRoot.
    static void ProcessSelectNewRow(SkinData& skin, engine::Transform* contentRoot);
    // After a purchase: the skin screen refreshes its list under contentRoot.
    static void ProcessPurchaseNewRow(SkinData& skin, engine::Transform* contentRoot);
    // The purchase of an unlocked skin: gold for "PurchaseCashType" 1, rubies otherwise. A short
    // balance changes nothing, shows "Popup - NotEnoughRuby" and returns false; on success the
    // skin is bought and the bought counter of its kind rises.
    static bool TryToPurchaseSkin(SkinData& skin);

    static SkinData* ReturnSelectedBrickSkinData() { return selectedBrickData; }

    // The full sprite name of a brick of a value in the selected brick skin (naming rules above);
    // empty when there is no brick skin.
    static std::string ReturnBrickSpriteName(int i_brickValue);
    // The same in a given brick skin.
    static std::string ReturnBrickSpriteName(const std::string& fileName, int i_brickValue);
    // The sprite of a brick of that value in the selected brick skin; null (logged) when the
    // skin has no atlas. The board calls this whenever a brick changes value.
    engine::SpritePtr ReturnBrickSpriteImage(int i_brickValue);
    // List picture of a skin: for a brick skin the brick of that level.
    engine::SpritePtr ReturnSpriteImageBySkinData(const SkinData& skin, int levelValue);
    // Board skin: its picture in play; other kinds: their list picture.
    engine::SpritePtr ReturnInGameSpriteImageBySkinData(const SkinData& skin, int levelValue);
    // Picture in play and colour of the selected board skin.
    engine::SpritePtr GetSelectedBoardInGameSkinData();
    static engine::Color GetSelectedBoardInGameSkinRGBValue();
    // "FileName" of the selected board / effect skin (empty when none).
    static std::string GetSelectedBoardSkinName();
    static std::string GetSelectedEffectSkinName();

    static std::vector<SkinData>& GetBrickSkinDataList() { return brickSkinDataList; }
    static std::vector<SkinData>& GetBoardSkinDataList() { return boardSkinDataList; }
    static std::vector<SkinData>& GetEffectSkinDataList() { return effectSkinDataList; }
    // The catalogue of a kind.
    static std::vector<SkinData>& GetSkinDataList(e_SkinType type);

    // Index of the brick atlas of that name, -1 if none.
    int GetIndexNumberByArrayName(std::string_view name) const;
    // List index of the skin with that "FileName", -1 if none.
    static int GetBrickSkinIndexByName(std::string_view name);
    static int GetBoardSkinIndexByName(std::string_view name);
    static int GetEffectSkinIndexByName(std::string_view name);
    // Skins of all kinds, and how many of them are bought.
    static int GetTotalSkinNumber();
    static int GetPossessedSkinNumber();
    // Gold added to every finished game: each bought skin's "GoldBuffValue" truncated, summed.
    static int GetTotalSkinBonus();

    // An HTML colour "#RRGGBB", "#RGB" or "#RRGGBBAA" (the '#' optional); white (logged) when it
    // does not parse.
    static engine::Color ParseHtmlColor(std::string_view hex);

    // Once per second: the new-skin badge yellow while "UNLOCKED_SKIN_COUNT" is above 0.
    void Update() override;
    // Refreshes the new-skin badge at once.
    void SetNewSkinIconImage();

    // Forgets catalogues and selections (tests).
    static void ResetForTests();

  private:
    void FillDefaultBrickAtlases();
    void AttachPictures(SkinData& skin);
};
