#pragma once

// Recording doubles of the paint editor's observer and tool interfaces. Each
// one appends a line per call, with its arguments, to its own `calls` and,
// when the test hands one in, to a shared log under a prefix, so a test can
// check the order of calls across several recorders. Lines are plain text:
//   document: "ImageSizeChanged 640x480", "LayersReplaced", "LayerInserted 1",
//             "LayerDeleted 1", "LayersSwapped 0 2", "LayerChanged 0",
//             "LayerVisibilityChanged 1 0", "LayerNameChanged 1 Sky",
//             "LayerOpacityChanged 1 128"
//   editor:   "ActiveLayerChanged -1 0"
//   tool:     "CanActivate", "Activate", "Deactivate", "CancelEdit",
//             "LButtonDown 3,4", "LButtonUp 3,4", "RButtonDown 3,4",
//             "RButtonUp 3,4", "LButtonDblClk 3,4", "MouseMove 3,4",
//             "KeyDown 65 0", "Timer 3,4 7"
// Window thread only, like the objects they watch.
#include "base/core/Platform.h"

#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The part every recorder shares: its own lines and the optional shared log.
class CPaintCallLog
{
public:
    explicit CPaintCallLog(std::vector<std::wstring>* shared = nullptr, std::wstring prefix = std::wstring())
        : m_shared(shared), m_prefix(std::move(prefix))
    {}

    std::vector<std::wstring> calls;

    void Clear() { calls.clear(); }

protected:
    void Log(std::wstring line)
    {
        if (m_shared != nullptr)
            m_shared->push_back(m_prefix + line);
        calls.push_back(std::move(line));
    }

    static std::wstring Point(POINT point)
    {
        return std::to_wstring(point.x) + L"," + std::to_wstring(point.y);
    }

private:
    std::vector<std::wstring>* m_shared;
    std::wstring m_prefix;
};

class CRecordingPaintDocumentObserver : public paint::CPaintDocumentObserver, public CPaintCallLog
{
public:
    using CPaintCallLog::CPaintCallLog;

    void OnImageSizeChanged(SIZE size) override
    {
        Log(L"ImageSizeChanged " + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy));
    }
    void OnLayersReplaced() override { Log(L"LayersReplaced"); }
    void OnLayerInserted(int index) override { Log(L"LayerInserted " + std::to_wstring(index)); }
    void OnLayerDeleted(int index) override { Log(L"LayerDeleted " + std::to_wstring(index)); }
    void OnLayersSwapped(int first, int second) override
    {
        Log(L"LayersSwapped " + std::to_wstring(first) + L" " + std::to_wstring(second));
    }
    void OnLayerChanged(int index) override { Log(L"LayerChanged " + std::to_wstring(index)); }
    void OnLayerVisibilityChanged(int index, bool visible) override
    {
        Log(L"LayerVisibilityChanged " + std::to_wstring(index) + (visible ? L" 1" : L" 0"));
    }
    void OnLayerNameChanged(int index, const std::wstring& name) override
    {
        Log(L"LayerNameChanged " + std::to_wstring(index) + L" " + name);
    }
    void OnLayerOpacityChanged(int index, uint8_t opacity) override
    {
        Log(L"LayerOpacityChanged " + std::to_wstring(index) + L" " + std::to_wstring(opacity));
    }
};

class CRecordingPaintEditorObserver : public paint::CPaintEditorObserver, public CPaintCallLog
{
public:
    using CPaintCallLog::CPaintCallLog;

    void OnActiveLayerChanged(int oldIndex, int newIndex) override
    {
        Log(L"ActiveLayerChanged " + std::to_wstring(oldIndex) + L" " + std::to_wstring(newIndex));
    }
};

// A tool whose answers the test sets. It is current between OnActivate and
// OnDeactivate; CancelEdit drops the pending edit and answers cancelResult.
class CRecordingTool : public paint::CTool, public CPaintCallLog
{
public:
    using CPaintCallLog::CPaintCallLog;

    std::wstring name = L"RecordingTool";
    bool canActivate = true;
    bool pendingEdit = false;
    bool cancelResult = true;
    bool current = false;
    int shortcutKey = -1;
    void* config = nullptr;

    const wchar_t* GetName() const override { return name.c_str(); }
    const wchar_t* GetDisplayName() const override { return name.c_str(); }
    HICON GetIcon() const override { return nullptr; }
    void* GetConfig() override { return config; }
    bool IsCurrent() const override { return current; }
    bool CanActivate() override
    {
        Log(L"CanActivate");
        return canActivate;
    }
    void OnActivate() override
    {
        Log(L"Activate");
        current = true;
    }
    void OnDeactivate() override
    {
        Log(L"Deactivate");
        current = false;
    }
    bool HasPendingEdit() const override { return pendingEdit; }
    bool CancelEdit() override
    {
        Log(L"CancelEdit");
        pendingEdit = false;
        return cancelResult;
    }
    int OnLButtonDown(paint::CCanvas*, POINT point) override { return Input(L"LButtonDown ", point); }
    int OnLButtonUp(paint::CCanvas*, POINT point) override { return Input(L"LButtonUp ", point); }
    int OnRButtonDown(paint::CCanvas*, POINT point) override { return Input(L"RButtonDown ", point); }
    int OnRButtonUp(paint::CCanvas*, POINT point) override { return Input(L"RButtonUp ", point); }
    int OnLButtonDblClk(paint::CCanvas*, POINT point) override { return Input(L"LButtonDblClk ", point); }
    int OnMouseMove(paint::CCanvas*, POINT point) override { return Input(L"MouseMove ", point); }
    int OnKeyDown(paint::CCanvas*, UINT key, UINT flags) override
    {
        Log(L"KeyDown " + std::to_wstring(key) + L" " + std::to_wstring(flags));
        return 0;
    }
    HCURSOR GetCursor(paint::CCanvas*, POINT) override { return nullptr; }
    bool HasShortcutKey() const override { return shortcutKey >= 0; }
    int GetShortcutKey() const override { return shortcutKey; }
    int OnTimer(paint::CCanvas*, POINT point, UINT_PTR timerId) override
    {
        Log(L"Timer " + Point(point) + L" " + std::to_wstring(timerId));
        return 0;
    }

private:
    int Input(const wchar_t* what, POINT point)
    {
        Log(what + Point(point));
        return 0;
    }
};

} // namespace test
