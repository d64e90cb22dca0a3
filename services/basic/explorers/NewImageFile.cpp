#include "base/core/Platform.h"

#include "services/basic/explorers/NewImageFile.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "services/basic/BasicText.h"
#include "services/basic/explorers/ExplorerPrompter.h"
#include "services/basic/dialogs/NewImageOptions.h"
#include "services/imaging/EncodeRoutines.h"
#include "services/model/ServiceManager.h"
#include "window/dialogs/FileDialog.h"

#include <new>

namespace {

constexpr UINT kNoEncoderTextId = 1130;
constexpr UINT kCreateFailedTextId = 1376;
constexpr UINT kSaveFailedTextId = 1377;

void ShowErrorText(UINT id, const wchar_t* argument)
{
    CString text;
    LoadBasicText(id, text);
    if (argument != nullptr) {
        CString format = text;
        text.Format(format, argument);
    }
    GetExplorerPrompter().ShowError(nullptr, text);
}

} // namespace

bool CreateBlankImage(const CNewImageOptions& options, CImage& image)
{
    const int bits = options.bitsPerPixel;
    if (options.width <= 0 || options.height <= 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    if (!image.CreateZeroed(static_cast<uint32_t>(options.width), static_cast<uint32_t>(options.height),
                            static_cast<uint32_t>(bits)))
        return false;
    image.SetTransparentIndex(-1);
    if (bits <= 8) {
        // 1 bit: entry 0 black, entry 1 white; 4 and 8 bits: the standard
        // colours.
        image.SetStandardPalette();
    }
    const uint32_t color = options.backgroundColor;
    if (!image.FillRect(0, 0, options.width, options.height, color))
        return false;
    if (bits <= 8 && (color >> 24) != 255)
        image.SetTransparentIndex(image.GetNearestIndex(color | 0xFF000000u));
    return true;
}

int CreateNewImageFile(IServiceManager* manager, const wchar_t* path, const CNewImageOptions& options)
{
    if (manager == nullptr || path == nullptr || *path == 0)
        return 0;
    CString folder, title, extension;
    if (!SplitFilePath(CString(path), folder, title, extension) || !manager->HasEncodeProvider(extension)) {
        ShowErrorText(kNoEncoderTextId, nullptr);
        return 0;
    }
    CImage picture;
    if (!CreateBlankImage(options, picture)) {
        ShowErrorText(kCreateFailedTextId, nullptr);
        return 0;
    }
    // A borrowing wrapper: the picture stays here.
    CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
    int result = -20;
    if (wrapper) {
        wrapper->AttachImage(&picture);
        result = SaveImageToFile(manager, wrapper.Get(), path, path);
        wrapper->AttachImage(nullptr);
    }
    if (result < 0) {
        ShowErrorText(kSaveFailedTextId, path);
        return 0;
    }
    return 1;
}
