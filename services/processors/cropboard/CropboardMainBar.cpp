#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardMainBar.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"
#include "services/processors/cropboard/CropboardCommands.h"
#include "services/processors/cropboard/CropboardText.h"

#include <commctrl.h>

namespace {

constexpr WORD kToolIds[CCropboardMainBar::kToolButtonCount] = {kCropCommandOk,
                                                                kCropCommandOkAndSave,
                                                                kCropCommandCrop,
                                                                0,
                                                                kCropCommandCropMode,
                                                                kCropCommandCropSize,
                                                                0,
                                                                kCropCommandZoomOut,
                                                                kCropCommandZoomIn,
                                                                0,
                                                                kCropCommandActualSize,
                                                                kCropCommandFitPicture};

const struct
{
    UINT command;
    UINT text;
} kTips[] = {
    {kCropCommandOk, 1688},       {kCropCommandOkAndSave, 2071},  {kCropCommandCropMode, 2048},
    {kCropCommandCropSize, 1689}, {kCropCommandCrop, 1687},       {kCropCommandZoomOut, 1165},
    {kCropCommandZoomIn, 1164},   {kCropCommandFitPicture, 1166}, {kCropCommandActualSize, 1167},
};

} // namespace

const WORD* CCropboardMainBar::GetToolButtonIds()
{
    return kToolIds;
}

bool CCropboardMainBar::LoadMenu()
{
    const CModule* module = m_module != nullptr ? m_module : GetAppTextModule();
    HMENU menu = module != nullptr ? module->LoadMenu(kCropboardMenuId) : nullptr;
    if (menu == nullptr)
        menu = ::LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kCropboardMenuId));
    if (menu == nullptr)
        return false;
    return GetMenuBar().SetMenu(menu);
}

bool CCropboardMainBar::LoadToolBar()
{
    CToolBarEx& tools = GetToolBar();
    if (!LoadToolBarFromIds(tools, kToolIds, kToolButtonCount, kCropboardToolBitmapId,
                            GetModuleHandleW(nullptr))) {
        // Without the picture strip the buttons still work, as text-less
        // buttons.
        int ids[kToolButtonCount];
        for (int index = 0; index < kToolButtonCount; ++index)
            ids[index] = kToolIds[index];
        if (!tools.SetButtons(ids, kToolButtonCount))
            return false;
        SendMessageW(tools, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    }
    for (const UINT dropDown : {kCropCommandCropMode, kCropCommandCropSize}) {
        TBBUTTONINFOW info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STYLE;
        if (SendMessageW(tools, TB_GETBUTTONINFOW, dropDown, reinterpret_cast<LPARAM>(&info)) < 0)
            continue;
        info.fsStyle = static_cast<BYTE>(info.fsStyle | BTNS_WHOLEDROPDOWN);
        SendMessageW(tools, TB_SETBUTTONINFOW, dropDown, reinterpret_cast<LPARAM>(&info));
    }
    tools.UpdateBandSize(false);
    return true;
}

bool CCropboardMainBar::GetToolTipText(UINT id, CString& text)
{
    for (const auto& tip : kTips)
        if (tip.command == id)
            return LoadCropboardText(tip.text, text);
    return false;
}

HMENU CCropboardMainBar::FindSubMenu(UINT id) const
{
    return FindSubMenuIn(const_cast<CCropboardMainBar*>(this)->GetMenuBar().GetMenu(), id);
}

HMENU CCropboardMainBar::FindSubMenuIn(HMENU menu, UINT id)
{
    if (menu == nullptr)
        return nullptr;
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        HMENU sub = GetSubMenu(menu, index);
        if (sub == nullptr)
            continue;
        const int items = GetMenuItemCount(sub);
        for (int item = 0; item < items; ++item)
            if (GetSubMenu(sub, item) == nullptr && GetMenuItemID(sub, item) == id)
                return sub;
        if (HMENU deeper = FindSubMenuIn(sub, id))
            return deeper;
    }
    return nullptr;
}
