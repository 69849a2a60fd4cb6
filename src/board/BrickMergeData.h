#pragma once

// The small shared vocabulary of the board: how a brick is moving, which neighbours a merge
// joins, and the record a merge scan hands back to its caller.

// Movement status of one brick. Only bricks at rest (CanMove) take part in merges and falls, so
// the statuses are what keep concurrent merges and falls from touching the same brick twice.
enum class e_BrickMoveStatus : int {
    // About to move away: it falls, or it is the moving partner of a two-brick merge.
    WillMoveDown = 0,
    // A target of a merge of three to five bricks.
    WillBeMerge = 1,
    // At rest.
    CanMove = 2,
    // The brick that survives a merge, while the merge animates.
    DontMove = 3,
};

// The neighbours a merge joins, passed through the merge as its way. The targets of each way are
// listed where BrickManager dispatches them; Upper alone is never produced (a lone upper
// neighbour merges down through its own scan) and GoDown is not used.
enum class e_BrickDirection : int {
    None = 0,
    Left = 1,
    Right = 2,
    Down = 3,
    Upper = 4,
    LeftDown = 5,
    RightDown = 6,
    LeftUpper = 7,
    RightUpper = 8,
    UpperDown = 9,
    LeftRight = 10,
    RightLeftDown = 11,
    RightLeftUpper = 12,
    RightUpperDown = 13,
    LeftUpperDown = 14,
    LeftRightUpperDown = 15,
    GoDown = 16,
};

// What the last merge scan of a brick found. Each brick owns one; the scan clears it before it
// starts and returns a copy.
class BrickMergeData {
  public:
    // Neighbours found mergeable (0 to 4): the number of targets of the merge that follows.
    int i_mergeCount = 0;
    // The value the merge produces.
    int i_mergeValue = 0;
    // That value's level (log2).
    int i_mergeLevel = 0;
};
