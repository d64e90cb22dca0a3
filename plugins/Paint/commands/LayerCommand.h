#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/Command.h"

namespace paint {

class CImageSurface;

// A command on one layer of the document, named by its index (0 = bottom).
class CLayerCommand : public CCommand
{
public:
    int GetLayerIndex() const { return m_layer; }
    // That layer of the editor's document, or null.
    CImageSurface* GetLayerImage() const;

protected:
    void SetLayerIndex(int index) { m_layer = index; }

private:
    int m_layer = 0;
};

} // namespace paint
