#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/tools/ToolConfig.h"

namespace paint {

class CAbstractTool;
class CToolConfigWindow;

// The option object of one tool and one option box, which the derived
// configuration owns (GetConfigWindow). The box's window exists only while
// the tool's options are shown: the tool's settings are loaded just before
// it is created and saved just before it is destroyed.
//
// Window thread only.
class CAbstractToolConfig : public CToolConfig
{
public:
    CAbstractToolConfig() = default;
    CAbstractToolConfig(const CAbstractToolConfig&) = delete;
    CAbstractToolConfig& operator=(const CAbstractToolConfig&) = delete;

    // The tool's LoadSettings, then the box window at rect. False, with
    // nothing loaded, when the box window already exists (the values shown
    // would be overwritten by stored ones) or there is no box.
    bool Create(CToolConfigBox* host, const RECT& rect, int margin) override;
    // The tool's SaveSettings, then the box window destroyed. Nothing is
    // saved when the window does not exist: values never loaded must not
    // overwrite the stored ones. False without a window.
    bool Destroy() override;
    HWND GetWindow() const override;
    CTool* GetTool() const override;

    virtual ~CAbstractToolConfig();
    // Stores the tool (and, in derived objects, hands it to the box).
    virtual bool SetTool(CAbstractTool* tool);

    CAbstractTool* GetConfigTool() const { return m_tool; }

protected:
    // The option box this object shows; null when it has none.
    virtual CToolConfigWindow* GetConfigWindow() = 0;
    const CToolConfigWindow* GetConfigWindow() const
    {
        return const_cast<CAbstractToolConfig*>(this)->GetConfigWindow();
    }

private:
    CAbstractTool* m_tool = nullptr;
};

} // namespace paint
