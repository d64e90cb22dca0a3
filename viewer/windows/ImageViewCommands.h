#pragma once

#include "base/core/Platform.h"

// The command ids the image view runs and updates: the main window's menus,
// bars and accelerators send them, and the image window passes them on.
namespace view_command {
// Moving through the list.
constexpr UINT kPrevious = 30106;
constexpr UINT kNext = 30107;
constexpr UINT kUp = 30108;
constexpr UINT kDown = 30109;
constexpr UINT kPageUp = 30110;
constexpr UINT kPageDown = 30111;
constexpr UINT kFirst = 30129;
constexpr UINT kLast = 30130;
constexpr UINT kPreviousImage = 30465;
constexpr UINT kNextImage = 30466;
constexpr UINT kScrollUp = 30467;
constexpr UINT kScrollDown = 30468;
constexpr UINT kScrollLeft = 30469;
constexpr UINT kScrollRight = 30470;
// Layouts and the slide show.
constexpr UINT kSlide = 30113;
constexpr UINT kScrollVertical = 30400;
constexpr UINT kScrollHorizontal = 30402;
constexpr UINT kVerticalImageView = 30395;
constexpr UINT kHorizontalImageView = 30396;
constexpr UINT kStartPlay = 30118;
constexpr UINT kStopPlay = 30133;
constexpr UINT kFaster = 30121;
constexpr UINT kSlower = 30122;
// Zoom of the current image.
constexpr UINT kZoomOut = 30115;
constexpr UINT kZoomIn = 30116;
constexpr UINT kActualSize = 30123;
constexpr UINT kZoom25 = 30269;
constexpr UINT kZoom50 = 30270;
constexpr UINT kZoom75 = 30271;
constexpr UINT kZoom125 = 30272;
constexpr UINT kZoom10 = 30273;
constexpr UINT kZoom150 = 30274;
constexpr UINT kZoom200 = 30275;
constexpr UINT kZoom400 = 30276;
constexpr UINT kZoom100 = 30280;
constexpr UINT kCustomZoom = 30253;
constexpr UINT kFitPicture = 30117;
constexpr UINT kFillView = 30492;
constexpr UINT kFitWidth = 30368;
constexpr UINT kFitHeight = 30369;
constexpr UINT kFitView = 30238;
constexpr UINT kLimitWidth = 30498;
constexpr UINT kLimitHeight = 30499;
// Zoom of all images.
constexpr UINT kZoomInAll = 30126;
constexpr UINT kZoomOutAll = 30127;
constexpr UINT kActualSizeAll = 30125;
constexpr UINT kFitPictureAll = 30124;
constexpr UINT kFillViewAll = 30493;
constexpr UINT kFitWidthAll = 30370;
constexpr UINT kFitHeightAll = 30371;
constexpr UINT kFitViewAll = 30239;
constexpr UINT kLimitWidthAll = 30500;
constexpr UINT kLimitHeightAll = 30501;
constexpr UINT kCycleZoom = 30389;
constexpr UINT kZoomLock = 30484;
// Finding, refreshing, output and opening.
constexpr UINT kFind = 30140;
constexpr UINT kFindNext = 30142;
constexpr UINT kGoTo = 30164;
constexpr UINT kRefresh = 30143;
constexpr UINT kPrint = 30168;
constexpr UINT kCopyView = 30428;
constexpr UINT kEnter = 30387;
constexpr UINT kOpen = 30505;
// What the context menu puts above the view's own entries.
constexpr UINT kExit = 30202;
constexpr UINT kBack = 30359;
constexpr UINT kSimpleScreen = 30460;
constexpr UINT kFullScreen = 30119;
} // namespace view_command
