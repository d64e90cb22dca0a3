#pragma once

#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

// Suspends the controller's source monitor for its lifetime (when active),
// so that an operation's own file changes do not come back as updates.
class CMonitorSuspension
{
public:
    CMonitorSuspension(CImageController* controller, bool active)
        : m_controller(active ? controller : nullptr)
    {
        if (m_controller != nullptr)
            m_controller->SuspendMonitor();
    }
    ~CMonitorSuspension()
    {
        if (m_controller != nullptr)
            m_controller->ResumeMonitor();
    }
    CMonitorSuspension(const CMonitorSuspension&) = delete;
    CMonitorSuspension& operator=(const CMonitorSuspension&) = delete;

private:
    CImageController* m_controller;
};
