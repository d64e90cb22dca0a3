#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <vector>

class CImage;
class IImageData;
class IProcessor;

namespace paint {

// The host's image helpers as the paint editor reaches them: the open and
// save dialogs with every service's filters, and decoding and encoding
// through the host's codecs. The paint service implements it around the
// host's service manager; the editor never owns it.
class CImageService
{
public:
    // True when a non-empty path was chosen; path holds it.
    virtual bool ShowOpenDialog(HWND owner, CString& path) = 0;
    virtual bool ShowSaveDialog(HWND owner, CString& path) = 0;
    virtual bool LoadImage(const wchar_t* path, CImage& image) = 0;
    virtual bool SaveImage(const wchar_t* path, const CImage& image, const wchar_t* extension) = 0;
    // 0, or a negative result code.
    virtual int DecodeImageData(IImageData* data, const wchar_t* extension, CImage& image) = 0;
    // The host's image processors for the Filters menu, gathered once; a
    // null entry marks a separator. The service keeps them alive as long as
    // it lives.
    virtual const std::vector<IProcessor*>& GetProcessors()
    {
        static const std::vector<IProcessor*> none;
        return none;
    }
    // Whether the processor's provider and that provider's service are both
    // enabled, so that its menu item may show.
    virtual bool IsProcessorUsable(IProcessor* /*processor*/) { return false; }
    virtual ~CImageService() = default;
};

} // namespace paint
