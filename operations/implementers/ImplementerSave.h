#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "operations/implementers/ImplementerBase.h"

#include <vector>

class CImageController;
class IImage;
class IServiceManager;

// Saves the edited images at a set of positions: mode 0 writes each image
// back over its own item, mode 1 writes copies into a target folder with the
// conflict action. The images are copied from the items when the operation
// is made (main thread), so the worker never reads the controller.
class CImplementerSave : public CImplementerBase
{
public:
    static constexpr int kModeInPlace = 0;
    static constexpr int kModeToFolder = 1;

    // Null manager: the program's.
    CImplementerSave(CImageController* controller, const CPositionSet& positions, int mode,
                     const CString& folder, int conflictAction, bool withProgress,
                     IServiceManager* manager = nullptr);
    ~CImplementerSave() override;

    int GetMode() const { return m_mode; }
    const CString& GetFolder() const { return m_folder; }
    bool HasProgress() const { return m_withProgress; }

protected:
    int Execute() override;

private:
    struct CEntry;
    std::vector<CEntry> m_entries;
    int m_mode;
    CString m_folder;
    int m_conflictAction;
    bool m_withProgress;
    IServiceManager* m_manager;
};
