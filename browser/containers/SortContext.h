#pragma once

#include "base/core/Platform.h"

// A sort choice as the list view and the main frame's saved state carry it:
// the kind selected, the kind the list was last sorted by through the view,
// the metadata attribute id and the order.
class CSortContext
{
public:
    CSortContext() = default;
    CSortContext(const CSortContext& other) = default;
    CSortContext& operator=(const CSortContext& other) = default;
    virtual ~CSortContext() = default;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    int GetSortedKind() const { return m_sortedKind; }
    void SetSortedKind(int kind) { m_sortedKind = kind; }
    int GetAttribute() const { return m_attribute; }
    void SetAttribute(int attribute) { m_attribute = attribute; }
    bool IsAscending() const { return m_ascending != 0; }
    void SetAscending(bool ascending) { m_ascending = ascending ? 1 : 0; }

private:
    int m_kind = 0;
    int m_sortedKind = 0;
    int m_attribute = 0;
    int m_ascending = 1;
};
