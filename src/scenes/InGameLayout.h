#pragma once

#include "engine/util/Math.h"

// Where everything of the puzzle scene sits. The camera rests at the origin with an
// orthographic size of 5, so the world shows x in [-2.8125, 2.8125] and y in [-5, 5] (a 9:16
// phone held upright). From the top: the score strip, the board with its five columns and seven
// rows, the danger line, the launcher, and the bar with the preview and the three items.
//
// The board transform rests at y = -3.04 and steps down by 0.28 after a shot without a merge;
// its anchors are laid out so that at rest row 6 (where bricks settle first) sits just under the
// score strip and row 0 (the overflow row) just above the danger line. A brick's game-over bar
// runs along its lower edge, so at rest the bars of row 0 already overlap the game-over area and
// the bars of row 1 reach it after four steps without a merge, row 2 after seven, row 3 after ten.
// The area runs from the danger line down past the launcher, so a bar never slips below it.
namespace scenes::layout {

// ---- Board ----
inline constexpr int kColumns = 5;
inline constexpr int kRows = 7;
// Distance between neighbouring cells, across and up.
inline constexpr float kPitch = 0.92f;
// The board transform's resting y (the highest it goes).
inline constexpr float kBoardY = -3.04f;
// Local y of row 6's anchors (row r is kTopRowLocalY - (6 - r) * kPitch).
inline constexpr float kTopRowLocalY = 6.24f;
// World size of a brick picture (96 design units at 110 design units per world unit).
inline constexpr float kBrickPixelsPerUnit = 110.0f;
inline constexpr float kBrickSize = 96.0f / kBrickPixelsPerUnit;

// Column x, 0..4 from left to right.
constexpr float ColumnX(int column) {
    return (static_cast<float>(column) - 2.0f) * kPitch;
}
// Local position of the anchor of cell `index` (row = index / 5, column = index % 5).
constexpr engine::Vec2 AnchorLocal(int index) {
    return {ColumnX(index % kColumns),
            kTopRowLocalY - static_cast<float>(kRows - 1 - index / kColumns) * kPitch};
}

// The board's picture area in world units at rest (frame drawn around it).
inline constexpr float kBoardLeft = ColumnX(0) - kPitch * 0.5f - 0.02f;
inline constexpr float kBoardRight = ColumnX(4) + kPitch * 0.5f + 0.02f;
inline constexpr float kBoardTop = kBoardY + kTopRowLocalY + kPitch * 0.5f + 0.02f;
inline constexpr float kBoardBottom = -3.0f;

// ---- Game over ----
// The bar of a brick: a thin strip along its lower edge (local to the brick).
inline constexpr float kBarOffsetY = -0.40f;
inline constexpr float kBarHeight = 0.08f;
inline constexpr float kBarWidth = 0.70f;
// The game-over area: its top edge is the danger line.
inline constexpr float kGameOverTop = -2.70f;
// One step of the board towards the launcher after a shot without a merge.
inline constexpr float kBoardStep = 0.28f;
// The lowest board height: where the bar of a brick in row 6 (the last row to come down) enters
// the area. A brick rests in some row, and row 6 is the highest of them, so at this height every
// resting bar is at or below the line and the game is over; the step that brought the board
// there may carry it one step further before it stops.
inline constexpr float kLowestBoardY =
    kGameOverTop - (kTopRowLocalY + kBarOffsetY + kBarHeight * 0.5f);  // -8.58
// The area reaches from the line down past the launcher to the bottom of a row-0 bar at one step
// below the lowest height, so a bar at or below the line is always inside it, however low the
// board (a thin strip would let a low bar pass under it, and a later lift would pull it back
// up through the strip in the middle of the merge that was clearing its column).
inline constexpr float kGameOverBottom =
    kLowestBoardY - kBoardStep + AnchorLocal(0).y + kBarOffsetY - kBarHeight * 0.5f;  // -8.58

// ---- Launcher and pads ----
// World y of the waiting brick.
inline constexpr float kLauncherY = -3.44f;
// Each pad covers its column from under the launcher to the board's top.
inline constexpr float kPadBottom = -3.92f;
inline constexpr float kPadTop = 3.70f;
// Arrows up each column, lit one after the other while a finger holds the pad.
inline constexpr int kArrowCount = 6;
inline constexpr float kArrowFirstY = -2.45f;
inline constexpr float kArrowStep = 0.42f;

// ---- HUD (canvas units of the 1080 x 1920 reference, origin at the centre, y up) ----
inline constexpr float kCanvasPerUnit = 192.0f;  // 1920 / 10 world units
// The ad banner holds the top of the screen for the whole run (150 units from the top edge);
// the score strip sits in one row between it and the board's frame, and the item drawer slides
// down to the same place.
inline constexpr float kBannerBottom = 960.0f - 150.0f;
inline constexpr float kTopBarHeight = 96.0f;
inline constexpr float kTopBarY = kBannerBottom - kTopBarHeight * 0.5f - 2.0f;  // 760
inline constexpr float kItemDrawerHeight = 120.0f;
// The item bar at the bottom.
inline constexpr float kBottomBarY = -865.0f;

// ---- Gift bubble ----
// Its first point: off the right edge, over the top rows.
inline constexpr engine::Vec2 kBubbleStart{4.4f, 3.0f};

}  // namespace scenes::layout
