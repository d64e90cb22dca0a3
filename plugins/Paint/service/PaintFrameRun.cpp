#include "base/core/Platform.h"

#include "plugins/Paint/service/PaintFrameRun.h"

#include "image/raster/ImageArray.h"
#include "plugins/Paint/service/LayerData.h"
#include "services/bases/SessionWindowLoop.h"

namespace paint {

bool CPaintFrameRun::RunFrame(const SFrameRun& run, bool& ended)
{
    ended = false;
    if (!m_gdiPlus)
        m_gdiPlus.emplace();
    const wchar_t* name = run.name != nullptr ? run.name : L"";
    m_frame.SetWindowController(run.controller);
    m_frame.SetImageService(&m_imageService);
    m_frame.SetColorManaged(run.colorManaged);
    m_frame.SetFlatStyle(run.flatStyle);
    m_frame.SetSettingsPrefix(run.settingsPrefix);
    m_frame.SetObserver(this);

    bool opened = false;
    {
        // The document takes the layers over; what is left here is empty.
        CImageArray layers;
        if (ReadLayers(run.input, layers) && m_frame.Create(run.owner, nullptr, 0, nullptr, name, run.viewer))
            opened = m_frame.OpenImages(name, layers, run.viewer);
    }
    if (!opened) {
        if (!m_frame.IsWindowAlive()) {
            m_frame.SetObserver(nullptr);
            return false;
        }
        PostMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
    }

    ended = RunSessionWindowLoop(*this, m_frame);
    m_frame.SetObserver(nullptr);
    return opened;
}

} // namespace paint
