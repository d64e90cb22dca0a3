#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Kit/Document.h"

namespace pupilite {

// The image the red-eye editor works on: the working image, which the view
// shows and the correction changes, and the image as opened, the baseline
// that Undo All returns to. Saving makes the working image the new baseline.
// Owned by the editor's frame; main thread.
class CPupiliteDocument : public kit::CDocument
{
public:
    CPupiliteDocument() = default;

    // The working image becomes the baseline, then the base's save.
    int OnSaveDocument(const wchar_t* pathName) override;
    // Frees both images, then the base's close.
    void OnCloseDocument() override;

    // The baseline takes image over (pixels and extra block; image is left
    // empty) and the working image becomes a full copy of it; then the
    // document is open at path, unmodified. 0, with the document as it was
    // opened before, when image is empty or the copy fails.
    virtual int OpenWithImage(const wchar_t* path, CImage& image);
    // The working image back to the baseline; 0 without a baseline. The
    // modified flag is the caller's.
    int Revert();

    // Null while the image holds no pixels.
    CImage* GetWorkingImage();
    CImage* GetOpenedImage();

private:
    CImage m_opened;
    CImage m_working;
};

} // namespace pupilite
