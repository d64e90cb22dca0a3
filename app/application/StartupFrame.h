#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "window/core/Frame.h"

// The main window until the real one exists: a plain frame captioned with
// the product name whose client area lists the registered service keys
// (built-in ones, then plug-ins) and the locations start-up asked to open.
// The list is the text of one static control filling the client area, so
// other programs (the start-up tests) can read it. Closing the frame ends
// the message loop.
//
// Threading: made, shown and destroyed on the main thread; the application
// owns the object.
class CStartupFrame : public CFrame
{
public:
    CStartupFrame() = default;
    ~CStartupFrame() override;

    // Creates the window; shown unless show is false. False when the window
    // cannot be made.
    bool CreateFrame(const CString& caption, bool show);
    void SetServiceKeys(const CStringArray& builtIn, const CStringArray& plugins);
    // The main window's open function; the stand-in only lists them.
    void OpenItems(const CStringArray& items, bool keepOutOfHistory);
    void OpenAddress(const CString& address);
    // Reopening the last address at start; listed as a location as well.
    void ScheduleOpenLast(const CString& lastAddress);
    // Destroys the window without ending the message loop (a failed start
    // or the teardown, where nobody closed it).
    void DestroyQuietly();

    const CStringArray& GetLocations() const { return m_locations; }
    // The lines the client area shows, top to bottom.
    void GetLines(CStringArray& lines) const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The control's identifier.
    static constexpr int kListId = 100;

private:
    void UpdateList();
    void OnSize(int width, int height);
    void OnDestroy();

    CStringArray m_builtIn;
    CStringArray m_plugins;
    CStringArray m_locations;
    HWND m_list = nullptr;
    bool m_quiet = false;
};
