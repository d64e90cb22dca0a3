#include "base/core/Platform.h"

#include "app/setup/SetupFileTypes.h"

#include "app/settings/AppContext.h"

void CSetupFileTypes::SetDesktopVerbChoice(CAppContext& settings, int choice)
{
    settings.WriteInt(nullptr, L"DesktopContextMenu", choice);
}
