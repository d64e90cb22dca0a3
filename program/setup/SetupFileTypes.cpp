#include "base/core/Platform.h"

#include "program/setup/SetupFileTypes.h"

#include "appcore/settings/AppContext.h"

void CSetupFileTypes::SetDesktopVerbChoice(CAppContext& settings, int choice)
{
    settings.WriteInt(nullptr, L"DesktopContextMenu", choice);
}
