#include "base/core/Platform.h"

#include "mainwindow/frame/BackgroundLink.h"

#include "base/net/Url.h"
#include "base/shell/SystemUtilities.h"

bool OpenBackgroundLink(HWND owner, const wchar_t* link)
{
    if (!IsWebLink(link))
        return false;
    return ShellOpen(owner, link, nullptr);
}
