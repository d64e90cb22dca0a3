#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <functional>
#include <vector>

class CModule;
class CToolBarImageMgr;

// The tool-bar pictures of the main window: ten strips of square images, one
// image per command, built into the program at four sizes or joined into one
// skin bitmap of 54 images, plus the icons of plug-in editors and processors
// that have a command of their own.

inline constexpr int kToolBarStripCount = 10;
inline constexpr int kToolBarSizeCount = 4;
inline constexpr int kSkinImageCount = 54;
inline constexpr int kSkinMinHeight = 16;
inline constexpr int kSkinMaxHeight = 48;
// Commands of plug-ins: this plus the plug-in's command index.
inline constexpr UINT kFirstProcessorCommand = 47201;
inline constexpr UINT kFirstEditorCommand = 47251;

// 16, 24, 32 and 48 pixels for the indices 0 to 3; 24 for any other.
SIZE GetToolBarImageSize(int sizeIndex);
// The command ids of a strip (0 to 9) in image order; null outside.
const UINT_PTR* GetToolBarStripIds(int strip, int* count);
// The bitmap resource of a strip at a size index; 0 outside the tables.
UINT GetToolBarStripResource(int sizeIndex, int strip);

// A plug-in editor or processor as the bars see it.
struct CPluginCommand
{
    int commandIndex = 0;
    // 0: no command; 1: offered in the customize dialog; 2: also on the
    // default bar.
    int commandStyle = 0;
    // The plug-in's icon at a size; it stays the plug-in's.
    std::function<HICON(int size)> icon;
    CString name;
};

struct CPluginCommands
{
    std::vector<CPluginCommand> processors;
    std::vector<CPluginCommand> editors;
};

// Whether a skin bitmap of these dimensions holds the 54 images.
bool IsSkinSizeAccepted(int width, int height);
// Creates the manager for the size and fills it from the skin file; false
// (manager untouched) when the file is missing, unreadable or of the wrong
// proportions.
bool LoadSkinImages(CToolBarImageMgr& manager, int sizeIndex, const wchar_t* path);
// Creates the manager for the size and fills it from the built-in strips of
// the module; false when any strip is missing.
bool LoadStripImages(CToolBarImageMgr& manager, int sizeIndex, HMODULE module);
// Normal and grey copies of the plug-in icons under their command ids.
void AddPluginImages(CToolBarImageMgr& manager, const CPluginCommands& plugins);
// The whole load: releases what the manager held, then the skin (when a path
// is given and accepted) or the built-in strips, then the plug-in icons.
bool LoadToolBarImages(CToolBarImageMgr& manager, int sizeIndex, const wchar_t* skinPath, HMODULE module,
                       const CPluginCommands* plugins);
// Whether the manager holds any normal image.
bool HasToolBarImages(const CToolBarImageMgr& manager);
