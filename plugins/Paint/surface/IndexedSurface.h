#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

namespace paint {

// A surface with two numbers the brush and tool code keep beside it in
// their lists: an index (-1 until set) and a value of the owner's choosing.
// Unlike a plain surface it copies: the copy gets the pixels (when the
// source has any) and both numbers.
class CIndexedSurface : public CSurface
{
public:
    CIndexedSurface() = default;
    ~CIndexedSurface() override = default;
    CIndexedSurface(const CIndexedSurface& other);
    CIndexedSurface& operator=(const CIndexedSurface& other);

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }

private:
    int m_index = -1;
    int m_value = 0;
};

} // namespace paint
