#pragma once

#include "base/core/Platform.h"

#include <memory>

// The in-memory description of a tool bar: the size of one image and the
// command ids of its buttons in order, 0 standing for a separator. Owns its
// id array.
struct CToolBarTemplate
{
    WORD m_width = 0;
    WORD m_height = 0;
    WORD m_count = 0;
    std::unique_ptr<WORD[]> m_ids;
};
