#pragma once

#include "base/core/Platform.h"

// The main frame's fixed command ids (the menus, bars, accelerators and the
// notification-area menu carry them in WM_COMMAND) and the first and last id
// of each generated range. An id minus its range's first id is the entry's
// index in the range's list.
namespace frame_command {
// File
constexpr UINT kOpen = 30104;
constexpr UINT kTrayExit = 30105;
constexpr UINT kClose = 30134;
constexpr UINT kStopSearch = 30139;
constexpr UINT kPrint = 30168;
constexpr UINT kPrintPreview = 30184;
constexpr UINT kPrintSetup = 30167;
constexpr UINT kSave = 30245;
constexpr UINT kSaveAll = 30246;
constexpr UINT kNewWindow = 30181;
constexpr UINT kChooseProgram = 30285;
constexpr UINT kExit = 30202;
// Edit
constexpr UINT kCopy = 30165;
constexpr UINT kCut = 30214;
constexpr UINT kCopyAddress = 30386;
constexpr UINT kUndo = 30417;
constexpr UINT kRedo = 30418;
constexpr UINT kUndoAll = 30242;
constexpr UINT kBasicProperties = 30284;
constexpr UINT kAdvancedProperties = 30241;
constexpr UINT kRotateLeft = 30146;
constexpr UINT kRotateRight = 30147;
constexpr UINT kRotate180 = 30148;
constexpr UINT kFlipVertical = 30153;
constexpr UINT kFlipHorizontal = 30152;
// Set as wallpaper
constexpr UINT kWallpaperCenter = 30195;
constexpr UINT kWallpaperStretch = 30196;
constexpr UINT kWallpaperTile = 30197;
constexpr UINT kWallpaperFitPicture = 30227;
constexpr UINT kWallpaperFitDesktop = 30288;
constexpr UINT kWallpaperRestore = 30243;
// View
constexpr UINT kAutoLanguage = 30289;
constexpr UINT kClassicStyle = 30444;
constexpr UINT kModernStyle = 30445;
constexpr UINT kMenuBar = 30160;
constexpr UINT kToolBar = 30207;
constexpr UINT kAddressBar = 30254;
constexpr UINT kStatusBar = 30186;
constexpr UINT kSmallIcon = 30431;
constexpr UINT kMediumIcon = 30504;
constexpr UINT kLargeIcon = 30432;
constexpr UINT kExtraLargeIcon = 30478;
constexpr UINT kCustomize = 30372;
constexpr UINT kExplorerPane = 30206;
constexpr UINT kImagePane = 30256;
constexpr UINT kThumbnailPane = 30175;
constexpr UINT kPropertiesPane = 30443;
constexpr UINT kStyleImage = 30277;
constexpr UINT kStyleThumbnail = 30278;
constexpr UINT kStyleExplorerThumbnail = 30281;
constexpr UINT kStyleExplorerImage = 30282;
constexpr UINT kStyleImageClassic = 30356;
constexpr UINT kStyleWidescreenClassic = 30357;
constexpr UINT kStyleThumbnailClassic = 30358;
constexpr UINT kThumbnailViewLeft = 30209;
constexpr UINT kThumbnailViewTop = 30210;
constexpr UINT kThumbnailViewRight = 30211;
constexpr UINT kThumbnailViewBottom = 30212;
constexpr UINT kExplorerViewBottom = 30351;
constexpr UINT kExplorerViewTop = 30352;
constexpr UINT kExplorerViewLeft = 30353;
constexpr UINT kExplorerViewRight = 30354;
constexpr UINT kListThumbnails = 30223;
constexpr UINT kListLargeIcons = 30224;
constexpr UINT kListSmallIcons = 30225;
constexpr UINT kListDetails = 30247;
constexpr UINT kListTiles = 30258;
constexpr UINT kAutoRebuild = 30408;
constexpr UINT kSearchImageMode = 30381;
constexpr UINT kOrganizeImageMode = 30382;
constexpr UINT kVerticalThumbnailScroll = 30397;
constexpr UINT kHorizontalThumbnailScroll = 30398;
constexpr UINT kAutoSort = 30404;
constexpr UINT kRandomSort = 30235;
constexpr UINT kFullScreen = 30119;
constexpr UINT kSimpleScreen = 30460;
constexpr UINT kStayOnTop = 30409;
constexpr UINT kOptimizedLoading = 30434;
constexpr UINT kShowCheckerboard = 30433;
constexpr UINT kSelectAll = 30180;
// Go
constexpr UINT kBack = 30373;
constexpr UINT kForward = 30374;
constexpr UINT kUp = 30377;
// Favorites
constexpr UINT kAddToFavorites = 30170;
constexpr UINT kOrganizeFavorites = 30171;
// Tools
constexpr UINT kWallpaperSlider = 30199;
constexpr UINT kUpdateWallpaperList = 30287;
constexpr UINT kEditWallpaperList = 30365;
constexpr UINT kClearWallpaperList = 30286;
constexpr UINT kOpenWallpaperList = 30204;
constexpr UINT kBatchConvert = 30217;
constexpr UINT kBatchRename = 30222;
constexpr UINT kBatchPrint = 30218;
constexpr UINT kSearchByImageSize = 30503;
constexpr UINT kBatchEncrypt = 30488;
constexpr UINT kBatchDecrypt = 30489;
constexpr UINT kTransitions = 30290;
constexpr UINT kCreateScreenSaver = 30233;
constexpr UINT kCreatePackage = 30231;
constexpr UINT kExportList = 30205;
constexpr UINT kExportNames = 30490;
constexpr UINT kExportSettings = 30419;
constexpr UINT kUninstall = 30378;
constexpr UINT kOptions = 30185;
// Help
constexpr UINT kShowHelp = 30141;
constexpr UINT kHomePage = 30323;
constexpr UINT kCheckUpdates = 30430;
constexpr UINT kAbout = 30178;
// Outside the main menu
constexpr UINT kTrayMainWindow = 30200;
constexpr UINT kTrayPause = 30219;
constexpr UINT kTrayResume = 30220;
constexpr UINT kWallpaperSliderList = 30221;
constexpr UINT kLaunchAtStartup = 30349;
constexpr UINT kStopWallpaperSlider = 30350;
constexpr UINT kBasicSettings = 30441;
constexpr UINT kViewSettings = 30442;
constexpr UINT kSwitchStyle = 30451;
constexpr UINT kSwitchScreen = 30452;
constexpr UINT kLockStatusBar = 30458;
constexpr UINT kLockToolBar = 30473;
constexpr UINT kLockProperties = 30475;
constexpr UINT kAutoHideStatusBar = 30459;
constexpr UINT kAutoHideToolBar = 30474;
constexpr UINT kAutoHideProperties = 30476;
constexpr UINT kHistogramBrightness = 30461;
constexpr UINT kHistogramRed = 30462;
constexpr UINT kHistogramGreen = 30463;
constexpr UINT kHistogramBlue = 30464;
constexpr UINT kShrinkToolBar = 30481;
constexpr UINT kShrinkCarousel = 30482;
constexpr UINT kSwitchInteraction = 30485;
constexpr UINT kInteractive = 30486;
constexpr UINT kDontDisturb = 30487;
constexpr UINT kSwitchPane = 30446;
constexpr UINT kStartMenu = 30447;
constexpr UINT kAddressGo = 30251;
constexpr UINT kFitWindowToImage = 30234;
constexpr UINT kEscape = 30295;
constexpr UINT kBackToWindow = 30359;

// Generated ranges, first and last id.
constexpr UINT kFirstProcessor = 40001;
constexpr UINT kLastProcessor = 41000;
constexpr UINT kFirstEditor = 41001;
constexpr UINT kLastEditor = 42000;
constexpr UINT kFirstFavorite = 42001;
constexpr UINT kLastFavorite = 44000;
constexpr UINT kFirstExplorer = 44001;
constexpr UINT kLastSavingExplorer = 44800;
constexpr UINT kLastExplorer = 46000;
constexpr UINT kFirstOffSiteViewer = 46001;
constexpr UINT kLastOffSiteViewer = 46200;
constexpr UINT kFirstOpenWith = 46201;
constexpr UINT kLastOpenWith = 46400;
constexpr UINT kFirstLanguage = 46401;
constexpr UINT kLastLanguage = 46600;
constexpr UINT kFirstTransitionTheme = 46601;
constexpr UINT kLastTransitionTheme = 46800;
constexpr UINT kFirstSortKey = 47001;
constexpr UINT kLastSortKey = 47100;
constexpr UINT kFirstThumbnailSize = 47101;
constexpr UINT kLastThumbnailSize = 47200;
constexpr UINT kFirstProcessorByIndex = 47201;
constexpr UINT kLastProcessorByIndex = 47250;
constexpr UINT kFirstEditorByIndex = 47251;
constexpr UINT kLastEditorByIndex = 47300;
} // namespace frame_command
