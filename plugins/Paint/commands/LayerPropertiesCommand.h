#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/LayerCommand.h"

#include <cstdint>
#include <string>

namespace paint {

// A layer's name and opacity. Each Execute exchanges the pair held here
// with the layer's, through the document so that its observers hear.
//
// Stream: nothing; the state stays in memory.
class CLayerPropertiesCommand : public CLayerCommand
{
public:
    // False for a missing paper or an index that names no layer.
    bool Init(CPaintPaper* paper, int index, const std::wstring& name, uint8_t opacity);

    bool Execute() override;

    const std::wstring& GetName() const { return m_name; }
    uint8_t GetOpacity() const { return m_opacity; }

private:
    std::wstring m_name;
    uint8_t m_opacity = 255;
};

} // namespace paint
