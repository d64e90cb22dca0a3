#include "base/core/Platform.h"

#include "dialogs/settings/ConflictActionList.h"

int IndexToConflictAction(int index)
{
    switch (index) {
    case 1:
        return 1;
    case 2:
        return 0;
    case 3:
        return 2;
    default:
        return 3;
    }
}

int ConflictActionToIndex(int action)
{
    switch (action) {
    case 0:
        return 2;
    case 1:
        return 1;
    case 2:
        return 3;
    default:
        return 0;
    }
}
