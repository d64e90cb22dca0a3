#pragma once

#include "base/core/Platform.h"

// The crop board's command identifiers and resources (menu and accelerator
// table 271, the customize dialog 273, the help text 275).
enum CropboardCommand : UINT
{
    kCropCommandOk = 30313,
    kCropCommandOkAndSave = 30245,
    kCropCommandExit = 30134,
    kCropCommandUndoAll = 30297,
    kCropCommandCrop = 30311,
    kCropCommandCopy = 30165,
    kCropCommandCopyFlat = 30428,
    kCropCommandZoomView = 30435,
    kCropCommandZoomImage = 30436,
    kCropCommandCustomize = 30317,
    kCropCommandSwap = 30315,
    kCropCommandFirstPreset = 40001,
    kCropCommandLastPreset = 40013,
    kCropCommandCropSize = 30314,
    kCropCommandCropMode = 30437,
    kCropCommandMenu = 30160,
    kCropCommandToolBar = 30207,
    kCropCommandStatus = 30186,
    kCropCommandShowPosition = 30312,
    kCropCommandRulers = 30438,
    kCropCommandNoGrid = 30423,
    kCropCommandLargeGrid = 30421,
    kCropCommandSmallGrid = 30420,
    kCropCommandZoomOut = 30115,
    kCropCommandZoomIn = 30116,
    kCropCommandActualSize = 30123,
    kCropCommandFitPicture = 30117,
    kCropCommandHelp = 30141,
    // The arrow keys: plain ones move the rectangle, Ctrl ones its right or
    // bottom edge, Shift ones its left or top edge.
    kCropCommandMoveRight = 30298,
    kCropCommandMoveUp = 30299,
    kCropCommandMoveDown = 30300,
    kCropCommandRightEdgeLeft = 30301,
    kCropCommandRightEdgeRight = 30302,
    kCropCommandBottomEdgeUp = 30303,
    kCropCommandBottomEdgeDown = 30304,
    kCropCommandMoveLeft = 30305,
    kCropCommandLeftEdgeLeft = 30306,
    kCropCommandLeftEdgeRight = 30307,
    kCropCommandTopEdgeUp = 30308,
    kCropCommandTopEdgeDown = 30309,
};

enum CropboardResource : UINT
{
    kCropboardMenuId = 271,
    kCropboardAcceleratorsId = 271,
    kCropboardIconId = 50,
    kCropboardHelpId = 275,
    kCropboardToolBitmapId = 210,
};
