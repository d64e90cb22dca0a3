#pragma once

#include "base/core/Platform.h"

class CAppContext;
class CMainBar;
class CVisualManager;
struct CPluginCommands;

// What the switch bar asks of the main frame: the states its owner-drawn
// buttons follow. The frame answers it; until there is one, a caller or a
// test supplies its own.
class CScreenFrameState
{
public:
    // The image window is shown in the image layout.
    virtual bool IsImageMode() = 0;
    virtual bool IsModernStyle() = 0;
    virtual bool IsFullScreen() = 0;
    // The frame context's "ToolShrinked".
    virtual bool AreToolButtonsHidden() = 0;
    // The frame context's "InteractionMode".
    virtual int GetInteractionMode() = 0;

protected:
    ~CScreenFrameState() = default;
};

// What the screen bars work with; everything is lent and must outlive the
// bars. Any member may be null: the bar then does without (no skin, no
// texts, no images, no menus).
struct CScreenBarEnvironment
{
    // Images of the plain bars and every bar's tool-tip texts.
    CMainBar* mainBar = nullptr;
    CVisualManager* visual = nullptr;
    CAppContext* settings = nullptr;
    // The language module: the drop-down menu, string 2104 and the strips of
    // the two image bars.
    HMODULE resources = nullptr;
    UINT menuId = 109;
    // Owner of the drop-down menus and receiver of their commands.
    HWND owner = nullptr;
    const CPluginCommands* plugins = nullptr;
    CScreenFrameState* frame = nullptr;
};
