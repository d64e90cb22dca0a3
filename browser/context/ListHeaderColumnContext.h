#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

// One column of the details list as stored in the settings: which column,
// where it stands, how wide it is and whether it shows.
class CListHeaderColumnContext
{
public:
    int GetId() const { return m_id; }
    void SetId(int value) { m_id = value; }
    int GetOrder() const { return m_order; }
    void SetOrder(int value) { m_order = value; }
    int GetWidth() const { return m_width; }
    void SetWidth(int value) { m_width = value; }
    int GetVisible() const { return m_visible; }
    void SetVisible(int value) { m_visible = value; }

private:
    int m_id = 0;
    int m_order = 0;
    int m_width = 0;
    int m_visible = 0;
};

// The details list's columns in order; the list owns them.
using CListHeaderColumnList = std::vector<std::unique_ptr<CListHeaderColumnContext>>;
