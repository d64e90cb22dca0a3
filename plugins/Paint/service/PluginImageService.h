#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/editor/ImageService.h"

#include <vector>

class IProcessor;
class IServiceManager;

namespace paint {

class CServiceManagerProvider;

// The host's file dialogs, codecs and processors as the paint editor reaches
// them: every call asks the worker (through CServiceManagerProvider) for the
// host's service manager, and does nothing when there is none.
//
// The open dialog lists every service's open filters, then "All Files"; the
// save dialog every service's save filters. Images go to and from the host
// as one-frame containers of the program's own format. Saving encodes into
// memory first and replaces the target only with a complete file, so a
// failed encode leaves the old file as it was.
//
// The processors are gathered once, on the first GetProcessors; they belong
// to their providers, which the host keeps loaded while any plug-in runs.
//
// Embedded in a worker, which outlives it; main thread only.
class CPluginImageService final : public CImageService
{
public:
    explicit CPluginImageService(CServiceManagerProvider* provider) : m_provider(provider) {}

    CPluginImageService(const CPluginImageService&) = delete;
    CPluginImageService& operator=(const CPluginImageService&) = delete;

    // True when a non-empty path was chosen; the dialog starts in the path's
    // folder with its file name.
    bool ShowOpenDialog(HWND owner, CString& path) override;
    bool ShowSaveDialog(HWND owner, CString& path) override;
    // False for a path without extension, no manager, or an image the host
    // cannot load or that cannot be copied.
    bool LoadImage(const wchar_t* path, CImage& image) override;
    // Encodes through the host's default settings for the extension; true
    // only when the whole file was written in the target's place.
    bool SaveImage(const wchar_t* path, const CImage& image, const wchar_t* extension) override;
    // 0; -1 without a manager; the host's negative result as it is; -20 when
    // the decoded image cannot be copied.
    int DecodeImageData(IImageData* data, const wchar_t* extension, CImage& image) override;
    // Every processor of every processor provider of every registered
    // service, in order, null entries (separators) included.
    const std::vector<IProcessor*>& GetProcessors() override;
    // Whether the processor's provider and its service are both enabled.
    bool IsProcessorUsable(IProcessor* processor) override;

    IServiceManager* GetServiceManager() const;

    // The joined open or save filters of every service that has them, each
    // entry ending with "|".
    static CString CollectFilters(IServiceManager* manager, bool open);

private:
    CServiceManagerProvider* m_provider;
    std::vector<IProcessor*> m_processors;
    bool m_processorsGathered = false;
};

} // namespace paint
