#include "base/core/Platform.h"

#include "services/bases/SessionWindowLoop.h"

#include "window/core/MessageDispatcher.h"
#include "window/core/Window.h"

bool RunSessionWindowLoop(CMessageDispatcher& loop, CWindow& window)
{
    loop.SetMainWindow(&window);
    if (::IsWindow(window.GetHandle()))
        loop.Run();
    loop.SetMainWindow(nullptr);
    if (!::IsWindow(window.GetHandle()))
        return true;
    window.DestroyWindow();
    return false;
}
