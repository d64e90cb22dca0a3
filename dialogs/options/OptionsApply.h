#pragma once

#include "base/core/Platform.h"

#include <functional>

class CAppContext;
class CDialogPageFileType;

// What the options sheet's owner does with the File Types and Setting Mode
// pages after OK, over the steps it is handed, so that the order can be
// followed without windows. An empty step counts as done.
struct COptionsApplySteps
{
    // Writes every association of the File Types page's choices (and saves
    // them); false when the shell refused.
    std::function<bool()> apply;
    // Saves the choices without touching the shell.
    std::function<bool()> saveChoices;
    // Removes every association of the program.
    std::function<bool()> unregisterAll;
    // Switches the store to the mode; false when it failed, the old store
    // staying.
    std::function<bool(int mode)> setSettingMode;
    // After a successful switch to portable mode: the wallpaper slider off.
    std::function<void()> switchSliderOff;
};

struct COptionsApplyResult
{
    bool associationsFailed = false;
    bool settingModeFailed = false;
};

// current: the store's mode before; chosen: the Setting Mode page's;
// fileTypesChanged: the File Types page's changed flag. Modes: 0 registry,
// 1 local, 2 portable.
COptionsApplyResult ApplyOptionsChoices(int current, int chosen, bool fileTypesChanged,
                                        const COptionsApplySteps& steps);

// The steps over the File Types page's engine (a page never shown loads its
// list when first asked) and the settings facade's mode switch, with the
// slider step as given.
COptionsApplySteps MakeOptionsApplySteps(CDialogPageFileType& fileTypes, CAppContext& settings,
                                         std::function<void()> switchSliderOff);
