#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <functional>

class CModule;

// What the application hands the first-run setup: where its texts, pages and
// licence come from, the switches that change the run, and the identity it
// stamps into the new store.
struct CSetupRequest
{
    // The selected language module; the pages and texts are read from it.
    CModule* module = nullptr;
    // "/d": every default, no window.
    bool takeDefaults = false;
    // "/l": no message; the store is committed at exit instead.
    bool silent = false;
    CString appPath;
    // The running version, four dot-separated numbers.
    CString versionText;
    // The application's start-up shortcut check, run after the wallpaper
    // slider choice is stored.
    std::function<void()> syncRunAtStartup;
};
