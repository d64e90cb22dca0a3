#pragma once

#include "base/text/String.h"

// Hands out the pieces of a name that something matched, by index. The
// renaming templates read the groups of an old file name only through this,
// so they do not depend on how the name was matched.
class CGroupReferencer
{
public:
    // Copies group index (0 is the first) into text and answers true when
    // the group exists; otherwise text is left alone.
    virtual bool GetGroup(int index, CString& text) const = 0;

protected:
    // Never deleted through this interface.
    ~CGroupReferencer() = default;
};
