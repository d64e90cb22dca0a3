#pragma once

#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

// Holds the controller's data lock while an item's image is read and drawn,
// so a loader that replaces the image cannot free it under the view. Null
// holds nothing.
class CDataLockScope
{
public:
    explicit CDataLockScope(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->EnterDataLock();
    }
    ~CDataLockScope()
    {
        if (m_controller != nullptr)
            m_controller->LeaveDataLock();
    }
    CDataLockScope(const CDataLockScope&) = delete;
    CDataLockScope& operator=(const CDataLockScope&) = delete;

private:
    CImageController* m_controller;
};
