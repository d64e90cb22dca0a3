#pragma once

#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

// Holds the controller's lock count for one scope, so that a dialog's nested
// message loop cannot reset the browse under the items it works on; the
// count is given back on every way out. A null controller holds nothing.
class CControllerLockScope
{
public:
    explicit CControllerLockScope(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->Lock();
    }
    ~CControllerLockScope()
    {
        if (m_controller != nullptr)
            m_controller->Unlock();
    }
    CControllerLockScope(const CControllerLockScope&) = delete;
    CControllerLockScope& operator=(const CControllerLockScope&) = delete;

private:
    CImageController* m_controller;
};
