#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

// What a list view tells its subscribers, on the window thread.
class CImageListViewObserver : public CObserver
{
public:
    // The current item was activated (double click, Enter, a browse that
    // opened on it).
    virtual void OnItemActivated(int index) {}
    virtual void OnSelectionCountChanged(int count) {}

protected:
    ~CImageListViewObserver() = default;
};
