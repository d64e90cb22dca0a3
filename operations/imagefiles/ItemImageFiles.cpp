#include "base/core/Platform.h"

#include "operations/imagefiles/ItemImageFiles.h"

#include "operations/geometry/ScreenGeometry.h"
#include "browser/accessors/ItemAccessors.h"
#include "appcore/settings/AppContext.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "appcore/wallpaper/WallpaperReg.h"
#include "browser/controller/ImageController.h"
#include "base/core/KnownPtr.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "services/imaging/EncodeRoutines.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/WaitCursor.h"

#include <new>

namespace {

IServiceManager* g_manager = nullptr;
CAppContext* g_settings = nullptr;

IServiceManager* Manager()
{
    return g_manager != nullptr ? g_manager : CServiceMgr::GetInstance();
}

} // namespace

IServiceManager* SetImageFileManager(IServiceManager* manager)
{
    IServiceManager* previous = g_manager;
    g_manager = manager;
    return previous;
}

CAppContext* SetImageFileSettings(CAppContext* settings)
{
    CAppContext* previous = g_settings;
    g_settings = settings;
    return previous;
}

int EncodeImageToFile(CImage& picture, const wchar_t* path, int transform)
{
    if (path == nullptr || *path == 0 || !picture.IsValid())
        return -1;
    CWaitCursor wait;
    int result = 0;
    if (transform == kWriteFitDesktop)
        result = ResizeToDesktop(picture);
    else if (transform == kWriteFillDesktop)
        result = FillDesktop(picture);
    if (result < 0)
        return result;
    // A borrowing wrapper: the picture stays the caller's.
    CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
    if (!wrapper)
        return -20;
    wrapper->AttachImage(&picture);
    result = SaveImageToFile(Manager(), wrapper.Get(), path, path);
    wrapper->AttachImage(nullptr);
    return result;
}

int WriteImageToFile(IImage* image, const wchar_t* path, int transform)
{
    if (image == nullptr || path == nullptr || *path == 0)
        return -1;
    CWaitCursor wait;
    if (transform == kWriteFitDesktop || transform == kWriteFillDesktop) {
        CImage copy;
        const int copied = CopyImageToCImage(image, copy);
        if (copied < 0)
            return copied;
        return EncodeImageToFile(copy, path, transform);
    }
    return SaveImageToFile(Manager(), image, path, path);
}

int WriteItemImageToFile(CImageController& controller, int index, const wchar_t* path, int transform)
{
    IImage* image = index >= 0 ? controller.GetImage(index) : nullptr;
    if (image == nullptr)
        return -1;
    return WriteImageToFile(image, path, transform);
}

int SetItemAsWallpaper(CImageController& controller, int index, int commandStyle)
{
    if (commandStyle < 0 || commandStyle > 4)
        return -1;
    CString path;
    if (!GetOwnWallpaperPath(path))
        return -1;
    int style = commandStyle;
    int transform = kWriteAsIs;
    if (commandStyle == 4) {
        style = kWallpaperCentered;
        transform = kWriteFitDesktop;
    } else if (commandStyle == 3) {
        style = kWallpaperCentered;
        transform = kWriteFillDesktop;
    }
    const int written = WriteItemImageToFile(controller, index, path.GetText(), transform);
    if (written < 0)
        return written;
    CAppContext* settings = g_settings != nullptr ? g_settings : GetAppContext();
    if (settings == nullptr)
        return -1;
    return settings->SetWallpaperKeepingRestore(CWallpaperReg(path.GetText(), 0, style), style) ? 0 : -1;
}

int CImageController::WriteItemImageToFile(int index, const wchar_t* path, int transform)
{
    return ::WriteItemImageToFile(*this, index, path, transform);
}

int CImageController::SetItemAsWallpaper(int index, int commandStyle)
{
    return ::SetItemAsWallpaper(*this, index, commandStyle);
}
