// Runs the wallpaper slider in a process of its own until told to end, so
// the slider tests can see a slider that another process runs: it starts the
// slider, sets the event named by its first argument, waits for the event
// named by its second and stops again. Exit code 0, or 2 when the slider did
// not start.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderSystem.h"

namespace {

// No settings, files, services or hot keys: only the slider's mutex and
// thread matter here.
class CBareSystem : public CWallpaperSliderSystem
{
public:
    CAppContext* GetSettings() override { return nullptr; }
    IServiceManager* GetServiceManager() override { return nullptr; }
    CMessageService* GetMessageService() override { return nullptr; }
    CString GetListPath() override { return CString(); }
    bool GetPreparedWallpaperPath(CString& path) override { return false; }
    int SetWallpaper(const CString& path, int style) override { return -1; }
    bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT key) override { return true; }
    bool UnregisterHotKey(HWND window, int id) override { return true; }
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 3;
    CBareSystem system;
    SetWallpaperSliderSystem(&system);
    CKernelHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]));
    CKernelHandle quit(OpenEventW(SYNCHRONIZE, FALSE, argv[2]));
    CWallpaperSlider* slider = GetWallpaperSlider();
    if (!ready || !quit || slider == nullptr || slider->Start() != 0)
        return 2;
    SetEvent(ready);
    // Bounded, so a test that failed before telling it to end leaves no
    // process behind for long.
    WaitForSingleObject(quit, 60000);
    const int stopped = slider->Stop();
    DeleteWallpaperSlider();
    SetWallpaperSliderSystem(nullptr);
    return stopped == 0 ? 0 : 4;
}
